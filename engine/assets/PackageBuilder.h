#pragma once
// Packs a folder of assets into one version of a package, as the content host
// (or the app's built-in folder) serves it:
//   <name>.version            the version, one line
//   <name>_<version>.json     the manifest
//   <name>_<version>.sig      Base64 Ed25519 signature of the manifest's bytes
//   <bundle files>            one bundle per source folder (or per file)
// Asset paths are the files' paths under the source folder without their
// extension. An optional "package.json" in the source folder gives tags by
// folder: { "tags": { "Sprites": ["Assets/Modules_Res/Bundles/PearlRush/Sprites/"] } }.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PackageManifest.h"

namespace engine {

struct PackageBuildOptions {
    std::string packageName;
    std::string version;
    BundlePacking packing = BundlePacking::Stream;
    std::function<char(char)> scramble;  // the game's transform, for stream packing
    bool bundlePerFile = false;
    std::string privateKeyPem;                             // signs the manifest; empty: no signature file
    std::map<std::string, std::vector<std::string>> tags;  // tag -> folder prefixes, added to package.json's
};

struct PackageBuildResult {
    PackageManifest manifest;
    std::string manifestText;
    std::vector<std::string> written;  // file names in the output folder
};

// Nothing, with the reason, when the sources or the options cannot make a package.
std::optional<PackageBuildResult> BuildPackage(const std::string& sourceFolder, const std::string& outputFolder,
                                               const PackageBuildOptions& options, std::string& error);

namespace PackageFiles {
std::string VersionFile(const std::string& package);
std::string ManifestFile(const std::string& package, const std::string& version);
std::string SignatureFile(const std::string& package, const std::string& version);
}  // namespace PackageFiles

}  // namespace engine
