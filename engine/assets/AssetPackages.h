#pragma once
// The asset-package system: packages by name, the settings they share, the
// per-frame time slice of their main-thread work and one background thread
// for the heavy part of installs (hashing files). Main thread only, except
// RunInBackground's jobs.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/PackageDownloader.h"
#include "engine/assets/PackageOperations.h"

namespace engine {

struct AssetPackageSettings {
    std::string cacheRoot;  // empty: the player data folder + "/Packages"
    std::string builtinFolderName =
        "BuiltinPackages";  // under a resource root: the files of the packages the app ships
    std::string simulateFolderName = "PackageSources";  // under a resource root: sources for the editor mode
    std::string publicKey;                              // Base64 Ed25519 key that signs downloaded manifests
    std::string caFile;                                 // TLS trust for the content host; empty: the system store
    int fileTimeoutSeconds = 60;                        // per file download
};

class AssetPackages {
public:
    // Hooks the per-frame work into the engine (once).
    static void Initialize();
    static void Configure(AssetPackageSettings settings);
    static const AssetPackageSettings& Settings();
    static std::string CacheRoot();

    // The package of that name, made when there is none; nothing for an unusable name.
    static std::shared_ptr<AssetPackage> CreatePackage(const std::string& name);
    static std::shared_ptr<AssetPackage> GetPackage(const std::string& name);
    static void SetDefaultPackage(const std::shared_ptr<AssetPackage>& package);
    static std::shared_ptr<AssetPackage> GetDefaultPackage();
    // Ends the package's operations and downloads, unmounts it and forgets it.
    static void DestroyPackage(const std::string& name);
    static std::vector<std::string> PackageNames();

    // Main-thread work of the operations is stopped for the frame once this
    // much time went into it (the first step of a frame always runs).
    static void SetOperationSystemMaxTimeSlice(int milliseconds);
    static int OperationSystemMaxTimeSlice();

    // Used by packages and downloaders.
    static void StartOperation(const std::shared_ptr<AsyncOperationBase>& op, const std::string& packageName);
    static void RunInBackground(std::function<void()> job);
    // A file of the app's copy of the packages, by its name in the built-in folder.
    static std::optional<std::string> FindBuiltIn(const std::string& relative);
    static std::optional<std::string> FindSimulateFolder(const std::string& packageName);

    // One frame's work (the engine calls it after the frame's updates).
    static void Update();

    // Tests only: destroys every package and restores the default settings.
    static void ResetForTests();
};

}  // namespace engine
