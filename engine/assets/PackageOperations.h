#pragma once
// What the asset-package system hands the game: run modes, the services the
// game provides (reading its bundle packings, asking what the app ships) and
// asynchronous operations that complete on the main thread.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/assets/FileStream.h"

namespace engine {

enum class EPlayMode : int32_t {
    EditorSimulateMode = 0,  // files straight from the package's source folder (development)
    OfflinePlayMode = 1,     // the copy the app ships
    HostPlayMode = 2,        // the content host, with the app's copy and the download cache
};

enum class EOperationStatus { None, Processing, Succeed, Failed };

struct DecryptFileInfo {
    std::string BundleName;    // the bundle's path in the manifest
    std::string FileLoadPath;  // the local file
};

// How the game reads its bundles; the manifest says which way each was packed.
class IDecryptionServices {
public:
    virtual ~IDecryptionServices() = default;
    // Where the bundle's data begins in the file.
    virtual uint64_t LoadFromFileOffset(const DecryptFileInfo& info) = 0;
    // The bundle's data; may throw when the game does not support it.
    virtual std::string LoadFromMemory(const DecryptFileInfo& info) = 0;
    // A stream that hands out the bundle's data from its first byte on.
    virtual std::unique_ptr<FileStream> LoadFromStream(const DecryptFileInfo& info) = 0;
    virtual uint32_t GetManagedReadBufferSize() = 0;
};

// Whether the app itself ships a file of a package (host mode: no download needed).
class IQueryServices {
public:
    virtual ~IQueryServices() = default;
    virtual bool QueryStreamingAssets(const std::string& packageName, const std::string& fileName) = 0;
};

struct InitializeParameters {
    EPlayMode playMode = EPlayMode::OfflinePlayMode;
    std::shared_ptr<IDecryptionServices> decryptionServices;
    std::shared_ptr<IQueryServices> queryServices;  // host mode
    std::string defaultHostServer;                  // host mode: the package's version folder, https only
    std::string fallbackHostServer;                 // asked when the default host fails
};

class AssetPackages;

// Ends once, on the main thread: succeeded, or failed with an error text.
class AsyncOperationBase {
public:
    virtual ~AsyncOperationBase() = default;
    EOperationStatus Status = EOperationStatus::None;
    std::string Error;
    float Progress = 0;
    bool IsDone() const { return Status == EOperationStatus::Succeed || Status == EOperationStatus::Failed; }

protected:
    friend class AssetPackages;
    // Main-thread work, called each frame while the system's time slice lasts.
    virtual void Update() {}
    virtual void Abort(const std::string& why) { Finish(false, why); }
    void Finish(bool ok, std::string error = {});
};

class InitializationOperation : public AsyncOperationBase {};

class RequestPackageVersionOperation : public AsyncOperationBase {
public:
    std::string PackageVersion;
};

class UpdatePackageManifestOperation : public AsyncOperationBase {};

class ClearUnusedCacheFilesOperation : public AsyncOperationBase {};

}  // namespace engine
