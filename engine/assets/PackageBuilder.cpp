/*
 * Packs a folder of source assets into bundle files and writes the manifest that describes them.
 * BuildPackage checks the options, collects and sorts the file names, groups them into bundles,
 * then writes the bundles, the manifest, an optional signature and the version file, in that
 * order. Each failure fills the error text and returns nothing; files written before it stay in
 * the output folder.
 */
#include "engine/assets/PackageBuilder.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Resources.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace PackageFiles {
std::string VersionFile(const std::string& package) { return package + ".version"; }
std::string ManifestFile(const std::string& package, const std::string& version) {
    return package + "_" + version + ".json";
}
std::string SignatureFile(const std::string& package, const std::string& version) {
    return package + "_" + version + ".sig";
}
}  // namespace PackageFiles

namespace {

constexpr const char* kSourceSettings = "package.json";

// "Assets/UI/Panel.json" gives "Assets/UI"; a file at the top gives an empty string, which
// BundleStem turns into "root".
std::string Folder(const std::string& name) {
    size_t slash = name.rfind('/');
    return slash == std::string::npos ? std::string() : name.substr(0, slash);
}

// "Assets/Modules_Res/Prefabs/Panel.prefab.json" -> "Assets/Modules_Res/Prefabs/Panel".
std::string AssetPathOf(const std::string& name) {
    size_t slash = name.rfind('/');
    // The search starts after the last slash, so dots in folder names are kept: "a.b/Panel.x.y"
    // becomes "a.b/Panel". With no dot the whole name is returned.
    size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, dot);
}

std::string BundleStem(const std::string& key) {
    if (key.empty()) return "root";
    std::string out = key;
    std::replace(out.begin(), out.end(), '/', '_');
    return out;
}

bool ReadTags(const std::string& file, std::map<std::string, std::vector<std::string>>& tags, std::string& error) {
    auto text = ReadFileText(file);
    // The settings file is optional; without it the tags stay as passed in.
    if (!text) return true;
    // Text that does not parse becomes a null value and fails the object check below.
    json j = ParseJsonBounded(*text).value_or(json());
    if (!j.is_object()) {
        error = file + " is not a JSON object";
        return false;
    }
    if (auto it = j.find("tags"); it != j.end()) {
        if (!it->is_object()) {
            error = file + ": \"tags\" is not an object";
            return false;
        }
        for (auto& [tag, list] : it->items()) {
            if (!list.is_array()) continue;
            for (auto& prefix : list)
                if (prefix.is_string()) tags[tag].push_back(prefix.get<std::string>());
        }
    }
    return true;
}

}  // namespace

std::optional<PackageBuildResult> BuildPackage(const std::string& sourceFolder, const std::string& outputFolder,
                                               const PackageBuildOptions& options, std::string& error) {
    if (!PackagePaths::IsSafeName(options.packageName) || !PackagePaths::IsSafeName(options.version)) {
        error = "the package name and version must be 1 to 64 of A-Z a-z 0-9 . _ -";
        return std::nullopt;
    }
    if (options.packing == BundlePacking::Memory) {
        error = "memory packing is not made by this tool";
        return std::nullopt;
    }
    // Checked before any output is written, like the other options.
    if (options.packing == BundlePacking::Stream && !options.scramble) {
        error = "stream packing needs the scrambling transform";
        return std::nullopt;
    }
    std::error_code ec;
    if (!fs::is_directory(sourceFolder, ec)) {
        error = "no source folder " + sourceFolder;
        return std::nullopt;
    }
    // A copy, so the prefixes from the settings file are added to those given in the options.
    auto tags = options.tags;
    if (!ReadTags((fs::path(sourceFolder) / kSourceSettings).string(), tags, error)) return std::nullopt;

    std::vector<std::string> names;
    for (auto it = fs::recursive_directory_iterator(sourceFolder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        std::string name = fs::relative(it->path(), sourceFolder, ec).generic_string();
        // Compared with the path from the source root, so a "package.json" in a subfolder is
        // packed like any asset.
        if (name == kSourceSettings) continue;
        if (!PackagePaths::IsSafeRelative(name)) {
            error = "\"" + name + "\" is not a usable asset file name (A-Z a-z 0-9 . _ ~ - and /)";
            return std::nullopt;
        }
        names.push_back(name);
    }
    // A listing error also ends the loop above, so it must be caught here or a partial list would
    // be packed.
    if (ec) {
        error = "cannot list " + sourceFolder + ": " + ec.message();
        return std::nullopt;
    }
    // Directory iteration has no fixed order; sorting gives the same sources the same entry order
    // on every machine.
    std::sort(names.begin(), names.end());

    // Bundle key -> its files, in name order.
    std::map<std::string, std::vector<std::string>> bundles;
    // Grouped by folder, "Assets/UI/A.json" and "Assets/UI/B.json" share the key "Assets/UI"; with
    // bundlePerFile each full name is its own key.
    for (auto& name : names) bundles[options.bundlePerFile ? name : Folder(name)].push_back(name);

    fs::create_directories(outputFolder, ec);
    PackageBuildResult result;
    PackageManifest& m = result.manifest;
    m.package = options.packageName;
    m.version = options.version;
    std::set<std::string> bundleNames;
    for (auto& [key, files] : bundles) {
        std::vector<std::pair<std::string, std::string>> entries;
        for (auto& name : files) {
            auto bytes = ReadFileText((fs::path(sourceFolder) / name).string());
            if (!bytes) {
                error = "cannot read " + name;
                return std::nullopt;
            }
            entries.emplace_back(name, std::move(*bytes));
        }
        const std::string file =
            AssetBundleWriter::BuildFile(AssetBundleWriter::BuildData(entries), options.packing, options.scramble);
        PackageFileInfo info;
        // Hash and size are taken from the packed bytes, after any scrambling, so a download can
        // be checked as it arrives.
        info.sha256 = Sha256::OfBytes(file);
        info.size = static_cast<int64_t>(file.size());
        info.packing = options.packing;
        // The hash in the name: a file of that name always has those bytes.
        info.path = BundleStem(key) + "." + info.sha256.substr(0, 12) + ".bundle";
        // The keys "a/b" and "a_b" share the stem "a_b" and differ only by hash, so a repeat is
        // refused. The dot, 12 hash characters and ".bundle" add 20, which leaves 180 for the
        // stem.
        if (!bundleNames.insert(info.path).second || info.path.size() > 200) {
            error = "bundle name clash or too long for " + key;
            return std::nullopt;
        }
        if (!WriteFileText((fs::path(outputFolder) / info.path).string(), file)) {
            error = "cannot write " + info.path;
            return std::nullopt;
        }
        result.written.push_back(info.path);
        for (auto& [name, bytes] : entries) {
            PackageAssetInfo a;
            a.assetPath = AssetPathOf(name);
            a.name = name;
            // The index this bundle's entry will get, since it is appended to the files only after
            // this loop. Assets of the first bundle get 0.
            a.file = m.files.size();
            // A tag applies when one of its prefixes starts the file name. This is plain text
            // matching: "Assets/UI" also covers "Assets/UIExtra/A.json", and a trailing slash
            // limits it to the folder.
            for (auto& [tag, prefixes] : tags)
                if (std::any_of(prefixes.begin(), prefixes.end(),
                                [&](const std::string& p) { return name.compare(0, p.size(), p) == 0; }))
                    a.tags.push_back(tag);
            m.assets.push_back(std::move(a));
        }
        m.files.push_back(std::move(info));
    }

    result.manifestText = m.ToJson();
    const std::string manifestFile = PackageFiles::ManifestFile(m.package, m.version);
    if (!WriteFileText((fs::path(outputFolder) / manifestFile).string(), result.manifestText)) {
        error = "cannot write " + manifestFile;
        return std::nullopt;
    }
    result.written.push_back(manifestFile);
    if (!options.privateKeyPem.empty()) {
        // Signs the very string written as the manifest; serialising it again could change bytes
        // and break the signature.
        auto sig = PackageCrypto::Sign(options.privateKeyPem, result.manifestText);
        if (!sig) {
            error = "the signing key is not an Ed25519 private key";
            return std::nullopt;
        }
        const std::string sigFile = PackageFiles::SignatureFile(m.package, m.version);
        if (!WriteFileText((fs::path(outputFolder) / sigFile).string(), PackageCrypto::Base64Encode(*sig) + "\n")) {
            error = "cannot write " + sigFile;
            return std::nullopt;
        }
        result.written.push_back(sigFile);
    }
    // Written last, so a build that fails earlier leaves an existing version file naming the
    // previous version.
    const std::string versionFile = PackageFiles::VersionFile(m.package);
    if (!WriteFileText((fs::path(outputFolder) / versionFile).string(), m.version + "\n")) {
        error = "cannot write " + versionFile;
        return std::nullopt;
    }
    result.written.push_back(versionFile);
    return result;
}

}  // namespace engine
