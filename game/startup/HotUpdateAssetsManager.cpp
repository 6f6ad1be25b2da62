/*
 * Updates asset packages one after another and gives access to the assets inside them. Requests
 * enter through AddUpdateQueue or CheckHotUpdateAssetsVersion, wait in updateQueue, and are taken
 * out by ProcessUpdateQueue, which starts the UpdatePackage coroutine. InitHotUpdateServer must
 * succeed before the queue moves, although requests may be queued earlier. hotUpdatePackageConfig
 * describes the package taken last and is read by the URL builder and the log lines, so two
 * updates must not overlap; updating guards that.
 */
#include "game/startup/HotUpdateAssetsManager.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/DebugLog.h"
#include "game/framework/LogTools.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/PackageDecryptionServices.h"

namespace game {

namespace {

constexpr const char* kTag = "热更新日志: ";

// Keeps the refusal of a content host to one warning, however often InitHotUpdateServer is tried
// again.
bool& RefusedHostSaid() {
    static bool said = false;
    return said;
}

void Info(const std::string& line) { DebugLog::Log(line); }

}  // namespace

const HotUpdateAssetsConfig* HotUpdateAssetsManager::Settings() {
    const GameServiceConfig* c = GameServiceConfig::Current();
    return c && c->hotUpdateAssetsConfig ? &*c->hotUpdateAssetsConfig : nullptr;
}

int HotUpdateAssetsManager::RequestTimeoutSeconds() {
    const HotUpdateAssetsConfig* s = Settings();
    return s && s->requestTimeoutSeconds > 0 ? s->requestTimeoutSeconds : 60;
}

EPlayMode HotUpdateAssetsManager::PlayMode() const {
    const HotUpdateAssetsConfig* s = Settings();
    return s ? s->PlayMode : EPlayMode::OfflinePlayMode;
}

// Starts the package system, then hands over the manifest key, the TLS trust file and the timeout.
// The settings are copied, so the pointer need not outlive the call; null keeps the package
// system's defaults, and so does a timeout of 0 or less for that one value.
void HotUpdateAssetsManager::InitAssetPackages(const HotUpdateAssetsConfig* settings) {
    engine::AssetPackages::Initialize();
    engine::AssetPackageSettings s;
    if (settings) {
        s.publicKey = settings->manifestPublicKey;
        s.caFile = settings->caFile;
        if (settings->requestTimeoutSeconds > 0) s.fileTimeoutSeconds = settings->requestTimeoutSeconds;
    }
    engine::AssetPackages::Configure(std::move(s));
    // The level-change table of "DefaultPackage" arrives through here.
    ConfigRegistry::SetPackageTextLoader(
        [](const std::string& package, const std::string& path, ConfigRegistry::TextCallback done) {
            auto found = FindPackageOrLog(package);
            // An unknown package is answered inside this call, a found one later through the
            // main-thread post; in both cases a missing text arrives as nullopt.
            if (!found) return done(std::nullopt);
            auto text = found->LoadAssetSync<engine::TextAsset>(path);
            if (text)
                Info(engine::Format("{0}{1} {2}: {3} bytes from the package", kTag, package, path,
                                    static_cast<int64_t>(text->text().size())));
            engine::MainThread::Post([text, done = std::move(done)] {
                done(text ? std::optional<std::string>(text->text()) : std::nullopt);
            });
        });
}

std::string HotUpdateAssetsManager::PlatformFolder() {
#if defined(__ANDROID__)
    return "/CDN/Android/";
#elif defined(__APPLE__) && defined(BUBBLE_IOS)
    return "/CDN/iOS/";
#elif defined(__EMSCRIPTEN__)
    return "/CDN/WebGL/";
#else
    return "/CDN/PC/";
#endif
}

// Valid once ProcessUpdateQueue has set hotUpdatePackageConfig. For package "DefaultPackage" with
// version "1.2" on Android, "/CDN/Android/DefaultPackage/1.2" is added to hostServerIP, so a slash
// at the end of the host would be doubled.
std::string HotUpdateAssetsManager::GetHostServerURL() const {
    return hostServerIP + PlatformFolder() + hotUpdatePackageConfig.packageName + "/" + hotUpdatePackageConfig.version;
}

// Starts the update service once. A refused host returns before isInitFlag is set, so a later call
// with a good address can still succeed. An empty host is logged as an error, but outside
// HostPlayMode the start goes on.
void HotUpdateAssetsManager::InitHotUpdateServer(const std::string& host) {
    if (isInitFlag) return;
    const HotUpdateAssetsConfig* s = Settings();
    if (!s || !s->useHotUpdateHostServer) return;
    if (host.empty())
        engine::Log::Error(" 热更新请求地址为空,需要在热更新服务启动之前设置地址,请检查配置! hostServerIP: " +
                           hostServerIP);
    // Packages come from the content host over verified TLS only.
    if (s->PlayMode == EPlayMode::HostPlayMode && !engine::PackagePaths::IsHttps(host)) {
        if (!RefusedHostSaid())
            engine::Log::Warning(std::string(kTag) + "the content host \"" + host +
                                 "\" is not an https:// address; the hot update stays off");
        RefusedHostSaid() = true;
        return;
    }
    hostServerIP = host;
    engine::AssetPackages::SetOperationSystemMaxTimeSlice(kTimeSliceMs);
    Run();
    // Set last: the queue stays closed while Run calls OnUpdateBeforeCallBack, so that handler can
    // queue packages but cannot start one.
    isInitFlag = true;
}

void HotUpdateAssetsManager::Run() {
    if (_isRun) {
        Info("热更新日志: 补丁更新已经正在进行中");
        return;
    }
    _isRun = true;
    if (OnUpdateBeforeCallBack) OnUpdateBeforeCallBack();
    Info("热更新日志: 开启补丁更新流程...");
}

void HotUpdateAssetsManager::AddUpdateQueue(const std::string& packageName, const std::string& version) {
    const HotUpdateAssetsConfig* s = Settings();
    if (!s || !s->useHotUpdateHostServer) return;
    // The name and version become a folder on the host and in the cache.
    if (!engine::PackagePaths::IsSafeName(packageName) || !engine::PackagePaths::IsSafeName(version)) {
        engine::Log::Warning(
            engine::Format("{0}package \"{1}\" version \"{2}\" refused: a name or version must be 1 "
                           "to 64 of A-Z a-z 0-9 . _ -",
                           kTag, packageName, version));
        return;
    }
    // Despite its name, finishUpdatePackages is filled when a package is queued, not when it is
    // finished. A second request for the same package is therefore dropped even if it asks for
    // another version; CheckHotUpdateAssetsVersion removes the name when a different version has
    // to come in.
    if (std::find(finishUpdatePackages.begin(), finishUpdatePackages.end(), packageName) != finishUpdatePackages.end())
        return;
    finishUpdatePackages.push_back(packageName);
    updateQueue.push_back(HotUpdatePackageConfig{packageName, "", version});
}

// Takes one package per call, and none while an update is running. updating is raised before the
// coroutine starts and UpdatePackage lowers it on each way out; a new exit that forgot this would
// stop the queue.
void HotUpdateAssetsManager::ProcessUpdateQueue() {
    if (updateQueue.empty() || updating || !isInitFlag) return;
    HotUpdatePackageConfig config = updateQueue.front();
    updateQueue.pop_front();
    updating = true;
    Info(std::string(kTag) + "StartUpdating 开始更新 " + config.ToString() + " ...");
    hotUpdatePackageConfig = config;
    packageVersion = config.version;
    StartCoroutine(UpdatePackage(std::move(config)));
}

// Runs one update as a chain of steps: initialise, version, manifest, download, clean up. The
// waits go frame by frame, and a failure up to the download ends the chain. config is taken by
// value because the coroutine lives on after ProcessUpdateQueue has returned and its local copy is
// gone.
engine::Coroutine HotUpdateAssetsManager::UpdatePackage(HotUpdatePackageConfig config) {
    const std::string text = config.ToString();
    const int timeout = RequestTimeoutSeconds();

    // Initialise.
    co_await engine::NextFrame();
    auto package = engine::AssetPackages::GetPackage(config.packageName);
    if (!package) package = engine::AssetPackages::CreatePackage(config.packageName);
    if (!package) {
        engine::Log::Error(" package is null !");
        updating = false;
        co_return;
    }
    engine::AssetPackages::SetDefaultPackage(package);
    engine::InitializeParameters params;
    params.playMode = PlayMode();
    switch (params.playMode) {
        case EPlayMode::HostPlayMode:
            params.decryptionServices = std::make_shared<PackageDecryptionServices>();
            params.queryServices = std::make_shared<StreamingAssetsQueryServices>();
            params.defaultHostServer = GetHostServerURL();
            params.fallbackHostServer = params.defaultHostServer;
            Info(std::string(kTag) + text + " 当前运行模式为: 联机运行模式");
            break;
        case EPlayMode::OfflinePlayMode:
            params.decryptionServices = std::make_shared<PackageDecryptionServices>();
            Info("热更新日志:  " + text + " 当前运行模式为: 离线运行模式");
            break;
        case EPlayMode::EditorSimulateMode:
            Info(std::string(kTag) + text + " 当前运行模式为: 编辑器下的模拟模式");
            break;
        default:
            engine::Log::Error(engine::Format("{0}{1} unknown run mode {2}; the package is not updated", kTag, text,
                                              static_cast<int>(params.playMode)));
            updating = false;
            co_return;
    }
    auto init = package->InitializeAsync(std::move(params));
    while (!init->IsDone()) co_await engine::NextFrame();
    if (init->Status != engine::EOperationStatus::Succeed) {
        Info("热更新日志:   " + text + " 初始化失败  " + init->Error);
        updating = false;
        co_return;
    }
    if (OnEachPackageInitializationSuccessCallBack) OnEachPackageInitializationSuccessCallBack(config);
    LogTools::LogGreen(std::string(kTag) + text + " 包 初始化成功 !");
    Info("热更新日志:  " + text + " 获取最新的资源版本 !");

    // The version on the host.
    co_await engine::NextFrame();
    // Until now this held the queued version; it stays empty until the host has answered, and also
    // after a failed query.
    packageVersion.clear();
    auto version = package->RequestPackageVersionAsync(true, timeout);
    while (!version->IsDone()) co_await engine::NextFrame();
    if (version->Status != engine::EOperationStatus::Succeed) {
        // Lowered before the handler runs, so a handler that calls ProcessUpdateQueue finds the
        // queue free.
        updating = false;
        if (OnGetStaticVersionErrorCallBack) OnGetStaticVersionErrorCallBack(config, *version);
        Info(std::string(kTag) + "GetStaticVersion " + text + " " + version->Error);
        co_return;
    }
    packageVersion = version->PackageVersion;

    // The manifest of that version.
    co_await engine::NextFrame();
    // The manifest follows the version just reported, which may differ from the queued
    // config.version that GetHostServerURL puts into the address.
    auto manifest = package->UpdatePackageManifestAsync(packageVersion, timeout);
    while (!manifest->IsDone()) co_await engine::NextFrame();
    if (manifest->Status != engine::EOperationStatus::Succeed) {
        updating = false;
        Info(" UpdateManifest 热更新日志: " + text + " " + manifest->Error);
        if (OnRequestUpdateManifestErrorCallBack) OnRequestUpdateManifestErrorCallBack(config, *manifest);
        co_return;
    }

    // The files it lacks.
    co_await engine::NextFrame();
    Downloader = package->CreateResourceDownloader(kDownloadingMaxNumber, kFailedTryAgain);
    if (Downloader->TotalDownloadCount == 0) {
        Info(std::string(kTag) + text + " 没有发现需要更新的文件 直接进入游戏");
    } else {
        Info(engine::Format("热更新日志: {0} 总共发现{1}个文件需要下载", text, Downloader->TotalDownloadCount));
        // 1048576 is 1024 * 1024, so 3670016 bytes are shown as 3.5.
        Info(engine::Format("热更新日志: {0} 总共需要下载{1}个文件 总共需要下载{2}mb ", text,
                            Downloader->TotalDownloadCount,
                            static_cast<double>(Downloader->TotalDownloadBytes) / 1048576.0));
        package->SetDownloadCompleted(false);

        // The downloader may outlast this object, so its callbacks go through a reference that
        // turns null instead of a bare pointer.
        engine::Ref<HotUpdateAssetsManager> self(this);
        Downloader->OnDownloadErrorCallback = [self](const std::string& file, const std::string& error) {
            if (auto* m = self.get()) m->OnDownloadError(file, error);
        };
        Downloader->OnDownloadProgressCallback = [self](int32_t total, int32_t current, int64_t totalBytes,
                                                        int64_t currentBytes) {
            if (auto* m = self.get()) m->OnDownloadProgress(total, current, totalBytes, currentBytes);
        };
        // The local copy keeps the loop on this download even if a callback changes the Downloader
        // member.
        auto downloader = Downloader;
        downloader->BeginDownload();
        while (!downloader->IsDone()) co_await engine::NextFrame();
        if (downloader->Status != engine::EOperationStatus::Succeed) {
            updating = false;
            co_return;
        }
    }

    // Finish.
    co_await engine::NextFrame();
    package->SetDownloadCompleted(true);
    auto clear = package->ClearUnusedCacheFilesAsync();
    while (!clear->IsDone()) co_await engine::NextFrame();
    // Lowered before the success handlers, which may then start the next package from inside their
    // call.
    updating = false;
    Info(std::string(kTag) + text + " 全部加载完毕 进入游戏");
    NotifyUpdateSuccess(config);
}

// Walks a snapshot so that handlers may join or leave during the calls; Alive is asked just before
// a handler runs because an earlier one may have removed it.
void HotUpdateAssetsManager::NotifyUpdateSuccess(const HotUpdatePackageConfig& config) {
    for (auto& slot : OnEachPackageUpdateSuccessCallBack.Snapshot()) {
        if (!slot->Alive()) continue;
        try {
            slot->handler(config);
        } catch (const std::exception& e) {
            // As a failing multicast call: the handlers after it are skipped.
            engine::Log::Error(std::string(kTag) + "an update handler failed: " + e.what());
            return;
        }
    }
}

void HotUpdateAssetsManager::OnDownloadProgress(int32_t totalCount, int32_t currentCount, int64_t totalBytes,
                                                int64_t currentBytes) {
    if (OnDownloadProgressCallBack) OnDownloadProgressCallBack(totalCount, currentCount, totalBytes, currentBytes);
    if (engine::Time::frameCount() % kProgressLogFrames == 0)
        Info(engine::Format("热更新日志: {0} 当前下载进度 {1}/{2}  {3}/{4}", hotUpdatePackageConfig.ToString(),
                            currentCount, totalCount, currentBytes, totalBytes));
}

void HotUpdateAssetsManager::OnDownloadError(const std::string& fileName, const std::string& error) {
    Info(std::string(kTag) + hotUpdatePackageConfig.ToString() + " 下载错误 " + fileName + "  " + error);
    if (OnDownloadFailCallBack) OnDownloadFailCallBack(fileName, error);
}

// True means the package is initialised, fully downloaded and at exactly this version; false means
// not now, so callers ask again later. With "1.0" installed and "1.1" wanted, the old package is
// destroyed, its name is released and "1.1" is queued; the call returns true once the installed
// version reads "1.1". Versions are compared as text for equality, so an older wanted version also
// replaces the installed one.
bool HotUpdateAssetsManager::CheckHotUpdateAssetsVersion(const std::string& packageName, const std::string& version) {
    auto package = engine::AssetPackages::GetPackage(packageName);
    if (!package || package->InitializeStatus() != engine::EOperationStatus::Succeed) {
        AddUpdateQueue(packageName, version);
        return false;
    }
    // UpdatePackage holds this false while files are being fetched, so a version is not reported
    // as ready before its files are there.
    if (!package->DownloadCompleted()) return false;
    const std::string installed = package->GetPackageVersion();
    if (installed == version) return true;
    LogTools::LogCyan(" " + ClassName() + " CheckHotUpdateAssetsVersion " + packageName + " 本地版本号 " + installed +
                      " 服务器版本号 " + version + " 不一致 开始更新...");
    // The running coroutine still uses this package, so it must not be destroyed under it.
    if (updating && hotUpdatePackageConfig.packageName == packageName) {
        Info("热更新日志 当前 包名: " + packageName + " 正在更新中 .. ");
        return false;
    }
    engine::AssetPackages::DestroyPackage(packageName);
    // Without this, AddUpdateQueue would take the package for already queued and drop the request.
    finishUpdatePackages.erase(std::remove(finishUpdatePackages.begin(), finishUpdatePackages.end(), packageName),
                               finishUpdatePackages.end());
    AddUpdateQueue(packageName, version);
    return false;
}

std::shared_ptr<engine::AssetPackage> HotUpdateAssetsManager::FindPackageOrLog(const std::string& packageName) {
    auto package = engine::AssetPackages::GetPackage(packageName);
    if (!package) engine::Log::Error("GetAssetsPackage:" + packageName + " is null");
    return package;
}

// loaded and the returned pointer agree: both say no for an unknown package, a missing asset and a
// prefab without a template root.
std::shared_ptr<engine::Prefab> HotUpdateAssetsManager::LoadObjectTemplateSync(const std::string& packageName,
                                                                               const std::string& path, bool& loaded) {
    loaded = false;
    auto package = engine::AssetPackages::GetPackage(packageName);
    if (!package) {
        Info("GetAssetsPackage:" + packageName + " is null,loadPath:" + path);
        return nullptr;
    }
    auto prefab = package->LoadAssetSync<engine::Prefab>(path);
    loaded = prefab && prefab->templateRoot();
    return loaded ? prefab : nullptr;
}

std::vector<engine::PackageAssetInfo> HotUpdateAssetsManager::GetAssetInfos(const std::string& packageName,
                                                                            const std::string& tag, bool& found) {
    auto package = engine::AssetPackages::GetPackage(packageName);
    auto infos = package ? package->GetAssetInfos(tag) : std::vector<engine::PackageAssetInfo>{};
    found = !infos.empty();
    return infos;
}

// Returns true as soon as the tag has assets, even when none of them loads as a sprite and the map
// stays empty. Earlier contents of sprites are dropped on both outcomes.
bool HotUpdateAssetsManager::GetTagAllSprite(const std::string& packageName, const std::string& tag,
                                             std::map<std::string, std::shared_ptr<engine::Sprite>>& sprites) {
    sprites.clear();
    bool found = false;
    auto infos = GetAssetInfos(packageName, tag, found);
    if (!found) return false;
    auto package = engine::AssetPackages::GetPackage(packageName);
    for (auto& info : infos) {
        auto sprite = package->LoadAssetSync<engine::Sprite>(info.assetPath);
        if (!sprite) continue;
        const size_t slash = info.assetPath.rfind('/');
        // The key is the file name with its extension: "Assets/UI/star.png" becomes "star.png",
        // and a path without a slash is used whole.
        const std::string name = slash == std::string::npos ? info.assetPath : info.assetPath.substr(slash + 1);
        // Two sprites of one name under a tag: the first stays.
        if (!sprites.emplace(name, sprite).second)
            engine::Log::Error(
                engine::Format("GetTagAllSprite: package {0} tag {1} holds two sprites named {2}; "
                               "{3} is left out",
                               packageName, tag, name, info.assetPath));
    }
    return true;
}

void HotUpdateAssetsManager::ResetForTests() {
    OnUpdateBeforeCallBack = nullptr;
    OnEachPackageInitializationSuccessCallBack = nullptr;
    OnGetStaticVersionErrorCallBack = nullptr;
    OnRequestUpdateManifestErrorCallBack = nullptr;
    OnDownloadProgressCallBack = nullptr;
    OnDownloadFailCallBack = nullptr;
    OnEachPackageUpdateSuccessCallBack.Clear();
    // This flag is a function-local static outside the singleton, so it is cleared by hand;
    // otherwise a later test would miss the warning.
    RefusedHostSaid() = false;
    MonoSingleton<HotUpdateAssetsManager>::ResetForTests();
}

}  // namespace game
