#pragma once
// Brings asset packages up to date one at a time from the content host: a queue
// of packages, and for each one initialise, ask the host for the current
// version, fetch the manifest, download the missing files and clear unused
// cache files, with every step logged as "热更新日志" lines and reported through
// the static callbacks (main thread). Also the loads out of packages.
//
// The host is the configured content host (https:// only) plus a folder; a
// package that fails at any step leaves the version already installed (or the
// built-in assets) in use, and the game runs on as before.

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetPackages.h"
#include "engine/assets/PackageDownloader.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Sprite.h"
#include "engine/run/Coroutine.h"
#include "engine/run/MainThread.h"
#include "game/framework/MonoSingleton.h"
#include "game/framework/MulticastDelegate.h"
#include "game/startup/HotUpdateAssetsConfig.h"
#include "game/startup/HotUpdatePackageConfig.h"

namespace game {

class HotUpdateAssetsManager : public MonoSingleton<HotUpdateAssetsManager> {
    ENGINE_COMPONENT(HotUpdateAssetsManager)
public:
    static constexpr int kDownloadingMaxNumber = 10;
    static constexpr int kFailedTryAgain = 3;
    static constexpr int kTimeSliceMs = 30;
    static constexpr int kProgressLogFrames = 30;

    // Static callbacks, all on the main thread; only the update success has a
    // subscriber in the game (the loading screen), the rest are hooks.
    static inline std::function<void()> OnUpdateBeforeCallBack;
    static inline std::function<void(const HotUpdatePackageConfig&)> OnEachPackageInitializationSuccessCallBack;
    static inline std::function<void(const HotUpdatePackageConfig&, const engine::RequestPackageVersionOperation&)>
        OnGetStaticVersionErrorCallBack;
    static inline std::function<void(const HotUpdatePackageConfig&, const engine::UpdatePackageManifestOperation&)>
        OnRequestUpdateManifestErrorCallBack;
    static inline std::function<void(int32_t totalCount, int32_t currentCount, int64_t totalBytes,
                                     int64_t currentBytes)>
        OnDownloadProgressCallBack;
    static inline std::function<void(const std::string& fileName, const std::string& error)> OnDownloadFailCallBack;
    static inline MulticastDelegate<const HotUpdatePackageConfig&> OnEachPackageUpdateSuccessCallBack;

    // Starts the service once; the first host given wins. In host mode an
    // address that is not https:// starts nothing (logged once).
    void InitHotUpdateServer(const std::string& host);
    void SetHostServerIP(const std::string& ip) { hostServerIP = ip; }
    void Run();
    // Queues a package once per run (names already queued or updated are ignored).
    void AddUpdateQueue(const std::string& packageName, const std::string& version);
    // True when the package is installed, fully downloaded and at exactly this
    // version; otherwise arranges an update and answers false.
    bool CheckHotUpdateAssetsVersion(const std::string& packageName, const std::string& version);
    EPlayMode PlayMode() const;
    // The package in progress on the content host: host, platform folder, name, version.
    std::string GetHostServerURL() const;

    void Update() override { ProcessUpdateQueue(); }
    void ProcessUpdateQueue();
    void OnDownloadProgress(int32_t totalCount, int32_t currentCount, int64_t totalBytes, int64_t currentBytes);
    void OnDownloadError(const std::string& fileName, const std::string& error);

    // The package system at start-up, with these settings (none: the defaults).
    static void InitAssetPackages(const HotUpdateAssetsConfig* settings);
    // "/CDN/Android/" on Android, "/CDN/iOS/", "/CDN/WebGL/", "/CDN/PC/" elsewhere.
    static std::string PlatformFolder();

    // Loads out of a package; each looks the package up by name. A package's
    // own file wins over the built-in asset of the same path.
    static std::shared_ptr<engine::Prefab> LoadObjectTemplateSync(const std::string& packageName,
                                                                  const std::string& path, bool& loaded);
    template <class T>
    static std::shared_ptr<T> LoadAssetSync(const std::string& packageName, const std::string& path,
                                            const std::function<void(std::shared_ptr<T>)>& callback = {}) {
        auto package = FindPackageOrLog(packageName);
        if (!package) return nullptr;
        auto asset = package->LoadAssetSync<T>(path);
        if (asset && callback) callback(asset);
        return asset;
    }
    // The callback gets the list only when every path loaded.
    template <class T> static std::vector<std::shared_ptr<T>> LoadAssetSync(
        const std::string& packageName, const std::vector<std::string>& paths,
        const std::function<void(const std::vector<std::shared_ptr<T>>&)>& callback = {}) {
        std::vector<std::shared_ptr<T>> out;
        auto package = FindPackageOrLog(packageName);
        if (!package) return out;
        bool all = true;
        for (auto& path : paths) {
            if (auto asset = package->LoadAssetSync<T>(path)) out.push_back(std::move(asset));
            else all = false;
        }
        if (all && callback) callback(out);
        return out;
    }
    // Completes in the next frame; the callback runs only for a loaded asset.
    template <class T> static void LoadAssetAsync(const std::string& packageName, const std::string& path,
                                                  std::function<void(std::shared_ptr<T>)> callback) {
        auto package = FindPackageOrLog(packageName);
        if (!package) return;
        auto asset = package->LoadAssetSync<T>(path);
        engine::MainThread::Post([asset, callback = std::move(callback)] {
            if (asset && callback) callback(asset);
        });
    }
    static std::vector<engine::PackageAssetInfo> GetAssetInfos(const std::string& packageName, const std::string& tag,
                                                               bool& found);
    // Sprite name -> sprite for the assets carrying the tag; whether any did.
    static bool GetTagAllSprite(const std::string& packageName, const std::string& tag,
                                std::map<std::string, std::shared_ptr<engine::Sprite>>& sprites);

    // State (names as the game has them).
    std::string packageVersion;
    std::shared_ptr<engine::ResourceDownloaderOperation> Downloader;
    bool _isRun = false;
    HotUpdatePackageConfig hotUpdatePackageConfig;
    std::deque<HotUpdatePackageConfig> updateQueue;
    std::vector<std::string> finishUpdatePackages;
    bool isInitFlag = false;
    bool updating = false;
    std::string hostServerIP;

    // Tests only: callbacks cleared, once-only messages again.
    static void ResetForTests();

private:
    static const HotUpdateAssetsConfig* Settings();
    static std::shared_ptr<engine::AssetPackage> FindPackageOrLog(const std::string& packageName);
    static int RequestTimeoutSeconds();
    engine::Coroutine UpdatePackage(HotUpdatePackageConfig config);
    void NotifyUpdateSuccess(const HotUpdatePackageConfig& config);
};

}  // namespace game
