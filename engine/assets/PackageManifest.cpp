/*
 * Turns manifest JSON into a checked PackageManifest and back, and holds the path and name rules
 * that the check relies on. Parse works from the outside in: total size, JSON shape, package and
 * version, then files, then assets, which refer to files by index. It stops at the first problem
 * with a reason in error, so a caller gets a whole manifest or none.
 */
#include "engine/assets/PackageManifest.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"

namespace engine {

using nlohmann::json;

namespace {

// 1 TiB. The bound also leaves room for sums on sizes, such as the downloader's size + 1 for its
// body limit.
constexpr int64_t kMaxFileSize = int64_t(1) << 40;
constexpr size_t kMaxPathBytes = 512;

// An allow-list: slashes, backslashes, colons, percent signs, spaces and control characters all
// fail. What passes needs no escaping in a URL, which lets JoinUrl append paths as they are.
bool IsPathChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
           c == '~' || c == '-';
}

// Upper-case digits are refused because the computed hash is lower-case and the downloader
// compares the two as plain strings.
bool IsHex64(const std::string& s) {
    if (s.size() != 64) return false;
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Null means the key is absent; a key holding JSON null gives a non-null pointer and is left to
// the caller's type check. The pointer refers into j.
const json* Member(const json& j, const char* name) {
    auto it = j.find(name);
    return it == j.end() ? nullptr : &*it;
}

}  // namespace

namespace PackagePaths {

// Checks the path part by part. "ab/c.png" gives "ab" from 0 to the slash at 2, then "c.png" from
// 3. A leading, trailing or doubled slash yields an empty part and fails, as do "." and "..", so a
// path cannot climb out of its folder.
bool IsSafeRelative(const std::string& path) {
    if (path.empty() || path.size() > kMaxPathBytes) return false;
    size_t start = 0;
    for (;;) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        for (char c : part)
            if (!IsPathChar(c)) return false;
        if (slash == std::string::npos) return true;
        start = slash + 1;
    }
}

// Stricter than a path part: a name becomes part of a file name, so it may hold no slash, and '~'
// is refused as well.
bool IsSafeName(const std::string& name) {
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (char c : name)
        if (!IsPathChar(c) || c == '~') return false;
    return true;
}

bool IsHttps(const std::string& url) { return url.size() > 8 && url.compare(0, 8, "https://") == 0; }

std::string JoinUrl(const std::string& host, const std::string& file) {
    std::string base = host;
    while (!base.empty() && base.back() == '/') base.pop_back();
    // Exactly one slash joins the two: "host//" and "a/b.bin" give "host/a/b.bin".
    return base + "/" + file;
}

}  // namespace PackagePaths

std::optional<PackageManifest> PackageManifest::Parse(const std::string& text, std::string& error) {
    if (text.size() > kMaxBytes) {
        error = Format("manifest of {0} bytes is over the limit of {1}", static_cast<int64_t>(text.size()),
                       static_cast<int64_t>(kMaxBytes));
        return std::nullopt;
    }
    // Text that does not parse becomes JSON null, so the object check below handles both bad
    // syntax and a wrong top-level type.
    json j = ParseJsonBounded(text).value_or(json());
    if (!j.is_object()) {
        error = "manifest is not a JSON object (or nested too deep)";
        return std::nullopt;
    }
    PackageManifest m;
    const json* package = Member(j, "package");
    const json* version = Member(j, "version");
    if (!package || !package->is_string() || !PackagePaths::IsSafeName(package->get<std::string>())) {
        error = "manifest has no usable package name";
        return std::nullopt;
    }
    if (!version || !version->is_string() || !PackagePaths::IsSafeName(version->get<std::string>())) {
        error = "manifest has no usable version";
        return std::nullopt;
    }
    m.package = package->get<std::string>();
    m.version = version->get<std::string>();
    const json* files = Member(j, "files");
    const json* assets = Member(j, "assets");
    if (!files || !files->is_array() || (assets && !assets->is_array())) {
        error = "manifest lists no files";
        return std::nullopt;
    }
    for (size_t i = 0; i < files->size(); ++i) {
        const json& f = (*files)[i];
        PackageFileInfo info;
        const json* path = f.is_object() ? Member(f, "path") : nullptr;
        if (!path || !path->is_string() || !PackagePaths::IsSafeRelative(path->get<std::string>())) {
            error = Format("file {0}: its path leaves the package folder or is not one", static_cast<int64_t>(i));
            return std::nullopt;
        }
        info.path = path->get<std::string>();
        const json* size = Member(f, "size");
        // The type check refuses 1.0 and "1". An unsigned number too large for int64_t wraps to a
        // negative one, for example 18446744073709551615 to -1, and fails the test against 0.
        if (!size || !size->is_number_integer() || size->get<int64_t>() < 0 || size->get<int64_t>() > kMaxFileSize) {
            error = "file " + info.path + ": bad size";
            return std::nullopt;
        }
        info.size = size->get<int64_t>();
        const json* sha = Member(f, "sha256");
        if (!sha || !sha->is_string() || !IsHex64(sha->get<std::string>())) {
            error = "file " + info.path + ": bad SHA-256";
            return std::nullopt;
        }
        info.sha256 = sha->get<std::string>();
        // packing may be left out, and info then keeps its default. A value that is present but
        // not a known name fails the manifest.
        if (const json* packing = Member(f, "packing")) {
            auto p = packing->is_string() ? ParseBundlePacking(packing->get<std::string>()) : std::nullopt;
            if (!p) {
                error = "file " + info.path + ": unknown packing";
                return std::nullopt;
            }
            info.packing = *p;
        }
        for (auto& other : m.files) {
            if (other.path == info.path) {
                error = "file " + info.path + " is listed twice";
                return std::nullopt;
            }
        }
        m.files.push_back(std::move(info));
    }
    if (assets) {
        for (size_t i = 0; i < assets->size(); ++i) {
            const json& a = (*assets)[i];
            PackageAssetInfo info;
            const json* path = a.is_object() ? Member(a, "path") : nullptr;
            const json* name = a.is_object() ? Member(a, "name") : nullptr;
            const json* file = a.is_object() ? Member(a, "file") : nullptr;
            if (!path || !path->is_string() || !PackagePaths::IsSafeRelative(path->get<std::string>()) || !name ||
                !name->is_string() || !PackagePaths::IsSafeRelative(name->get<std::string>())) {
                error = Format("asset {0}: its path leaves the package folder or is not one", static_cast<int64_t>(i));
                return std::nullopt;
            }
            info.assetPath = path->get<std::string>();
            info.name = name->get<std::string>();
            // The parser stores non-negative integers as unsigned, so -1 and 1.0 fail the type
            // check. With three files the valid indexes are 0 to 2. This needs the files loop to
            // have finished first.
            if (!file || !file->is_number_unsigned() || file->get<uint64_t>() >= m.files.size()) {
                error = "asset " + info.name + " names no listed file";
                return std::nullopt;
            }
            info.file = file->get<size_t>();
            if (const json* tags = Member(a, "tags")) {
                if (!tags->is_array()) {
                    error = "asset " + info.name + ": tags are not a list";
                    return std::nullopt;
                }
                // Tags are treated more leniently than other fields: an entry that is not a string
                // is skipped and the asset is kept.
                for (auto& t : *tags)
                    if (t.is_string()) info.tags.push_back(t.get<std::string>());
            }
            m.assets.push_back(std::move(info));
        }
    }
    return m;
}

// Keys come out in sorted order, because nlohmann's default object is a sorted map, so equal
// manifests give equal text. A signature covers these exact bytes, so changing the indent or
// adding a field calls for signing again.
std::string PackageManifest::ToJson() const {
    json j;
    j["package"] = package;
    j["version"] = version;
    j["files"] = json::array();
    for (auto& f : files)
        j["files"].push_back(
            {{"path", f.path}, {"size", f.size}, {"sha256", f.sha256}, {"packing", BundlePackingName(f.packing)}});
    j["assets"] = json::array();
    for (auto& a : assets)
        j["assets"].push_back({{"path", a.assetPath}, {"name", a.name}, {"file", a.file}, {"tags", a.tags}});
    return j.dump(1);
}

// A linear search in which the first match wins, as Parse does not refuse repeated asset names.
// The pointer refers into assets and is valid only while that vector is unchanged.
const PackageAssetInfo* PackageManifest::FindAsset(const std::string& name) const {
    for (auto& a : assets)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace engine
