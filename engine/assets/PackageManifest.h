#pragma once
// The manifest of one version of an asset package (JSON):
//   { "package": "DefaultPackage", "version": "2",
//     "files":  [ { "path": "Configs.bundle", "size": 812, "sha256": "<64 hex>", "packing": "stream" } ],
//     "assets": [ { "path": "Assets/Resources/Configs/LevelChange", "name": "Assets/Resources/Configs/LevelChange.csv",
//                   "file": 0, "tags": ["Configs"] } ] }
// A file is one bundle on the content host (path relative to the package's
// version folder); an asset is one entry of a bundle, named by its asset path
// plus extension. A signed manifest travels with a detached Ed25519 signature
// over its exact bytes.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/AssetBundle.h"

namespace engine {

struct PackageFileInfo {
    std::string path;
    int64_t size = 0;
    std::string sha256;  // lower-case hex
    BundlePacking packing = BundlePacking::Offset;
};

struct PackageAssetInfo {
    std::string assetPath;  // what loads ask for
    std::string name;       // the entry inside the bundle (asset path plus extension)
    size_t file = 0;        // index into files
    std::vector<std::string> tags;
};

struct PackageManifest {
    static constexpr size_t kMaxBytes = 1 << 20;

    std::string package;
    std::string version;
    std::vector<PackageFileInfo> files;
    std::vector<PackageAssetInfo> assets;

    // Parses and checks a manifest; nothing with the reason for anything wrong:
    // more than 1 MiB, not JSON, an empty or unusable package name or version,
    // a path that leaves the package folder, a bad size or hash, an asset in no file.
    static std::optional<PackageManifest> Parse(const std::string& text, std::string& error);
    std::string ToJson() const;

    const PackageAssetInfo* FindAsset(const std::string& name) const;
};

namespace PackagePaths {
// A relative path inside a package: parts of [A-Za-z0-9._~-] joined by single
// "/", none empty, "." or ".."; no scheme, no leading "/".
bool IsSafeRelative(const std::string& path);
// A package name or version: 1 to 64 of [A-Za-z0-9._-], not "." or "..".
bool IsSafeName(const std::string& name);
// Packages travel over verified TLS only.
bool IsHttps(const std::string& url);
// host + "/" + file, whatever slashes the host ends with.
std::string JoinUrl(const std::string& host, const std::string& file);
}  // namespace PackagePaths

}  // namespace engine
