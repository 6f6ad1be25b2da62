#pragma once
// One versioned asset package: its active manifest (installed from the content
// host, shipped by the app, or simulated from sources), the version waiting for
// its files, the download cache and the loads out of its bundles.
//
// Install rules: a downloaded manifest is checked (signature, package, version,
// paths) before anything is fetched; files land under temporary names and are
// checked against their size and SHA-256; the package switches to the new
// version only once every file is in, by writing its manifest last (a rename).
// A failure or a kill leaves the previous version in use. The cache holds each
// file under its hash, so versions never overwrite each other's files.
//
// An initialised package is mounted into Resources as the search root
// "package:<name>" ahead of the built-in assets.

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/assets/PackageManifest.h"
#include "engine/assets/PackageOperations.h"
#include "engine/assets/Resources.h"

namespace engine {

class ResourceDownloaderOperation;
class PackageSource;

// One version of a package as it can be read here.
struct PackageVersionFiles {
    PackageManifest manifest;
    std::string manifestText;
    std::string signature;           // raw bytes; empty for the app's copy and simulations
    std::vector<std::string> local;  // per manifest file: where it lies here (empty: not here yet)
    bool builtIn = false;            // the app's copy (not written to the cache)
    std::string simulateFolder;      // editor simulation: the source folder
};

class AssetPackage : public std::enable_shared_from_this<AssetPackage> {
public:
    explicit AssetPackage(std::string name);
    ~AssetPackage();

    const std::string& PackageName() const { return m_name; }
    EOperationStatus InitializeStatus() const { return m_initStatus; }
    // The active version; empty while there is none.
    std::string GetPackageVersion() const;
    // The game's flag: cleared before a download, set when an update finished.
    bool DownloadCompleted() const { return m_downloadCompleted; }
    void SetDownloadCompleted(bool on) { m_downloadCompleted = on; }

    std::shared_ptr<InitializationOperation> InitializeAsync(InitializeParameters params);
    std::shared_ptr<RequestPackageVersionOperation> RequestPackageVersionAsync(bool appendTimeTicks,
                                                                               int timeoutSeconds);
    // Fetches and checks the manifest of that version; it waits for its files.
    std::shared_ptr<UpdatePackageManifestOperation> UpdatePackageManifestAsync(const std::string& version,
                                                                               int timeoutSeconds);
    // The files of the waiting (else the active) version that are not here. With
    // none missing, the waiting version becomes active at once.
    std::shared_ptr<ResourceDownloaderOperation> CreateResourceDownloader(int downloadingMaxNumber, int failedTryAgain);
    // Deletes the cached files of this package that the active manifest does not list.
    std::shared_ptr<ClearUnusedCacheFilesOperation> ClearUnusedCacheFilesAsync();

    // Loads: the package's own file first, else the built-in asset of the same path.
    std::shared_ptr<Asset> LoadAssetTyped(std::type_index type, const std::string& path);
    template <typename T> std::shared_ptr<T> LoadAssetSync(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadAssetTyped(std::type_index(typeid(T)), path));
    }
    // The assets of the active version that carry the tag.
    std::vector<PackageAssetInfo> GetAssetInfos(const std::string& tag) const;

    // The search root this package is mounted as.
    std::string MountRoot() const { return "package:" + m_name; }
    // Where this package keeps its downloads and its installed manifest.
    std::string CacheFolder() const;

    // Used by the system and the downloader.
    const PackageVersionFiles* Active() const { return m_active.get(); }
    const InitializeParameters& Parameters() const { return m_params; }
    std::string CachedFileOf(const PackageFileInfo& file) const;
    std::string TempFileOf(const PackageFileInfo& file) const;
    // Where a file of the version lies here, or empty (cache first, then the app's copy).
    std::string LocateFile(const PackageFileInfo& file) const;
    // Makes the waiting version active when every file is here.
    bool ActivateWaiting(std::string& error);
    // The same in three steps, so the write can leave the main thread: the
    // waiting version with every file located (nothing when there is none or
    // it is the active one; nothing with an error when a file is not here),
    // its installed manifest written (any thread), the switch.
    std::shared_ptr<PackageVersionFiles> LocatedWaiting(std::string& error);
    static bool WriteInstalled(const std::string& cacheFolder, const PackageVersionFiles& files);
    void SwitchTo(std::shared_ptr<PackageVersionFiles> files);
    // A downloaded file took its place in the cache.
    void NoteArrived(const PackageFileInfo& file);
    void SetWaiting(std::shared_ptr<PackageVersionFiles> files) { m_pending = std::move(files); }
    // The initialisation's work; nothing on success, else why it failed.
    std::optional<std::string> RunInitialize();
    void Destroyed();
    // The cached files that the active version does not list.
    std::vector<std::string> UnusedCacheFiles() const;
    void RemoveLeftovers();

private:
    std::shared_ptr<PackageVersionFiles> ReadInstalled(std::string& why) const;
    std::shared_ptr<PackageVersionFiles> ReadBuiltIn(std::string& why) const;
    std::shared_ptr<PackageVersionFiles> Simulate(std::string& why) const;
    void Mount();

    std::string m_name;
    EOperationStatus m_initStatus = EOperationStatus::None;
    InitializeParameters m_params;
    std::shared_ptr<PackageVersionFiles> m_active;
    std::shared_ptr<PackageVersionFiles> m_pending;
    bool m_downloadCompleted = false;
    bool m_destroyed = false;
};

}  // namespace engine
