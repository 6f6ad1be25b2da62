/*
 * Finds assets by relative path and type in an ordered list of roots, loads them and caches the
 * result. A root is a disk folder or a mounted AssetSource; both give file names of the form
 * root/path.ext, which ReadFileText later leads back to the mount or the disk. LoadTyped asks the
 * cache first, then the roots from front to back, then the type's fallback. All state sits in one
 * ResState behind a recursive mutex, because loaders such as the prefab loader call back into
 * Resources while it is held. Changing the roots empties the cache.
 */
#include "engine/assets/Resources.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/run/MainThread.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Extensions are tried in list order, so the first one that exists in a root wins there.
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader loader;
};

// Asked when no root has the file. The probe answers Exists without loading anything.
struct FallbackEntry {
    Resources::Fallback load;
    Resources::FallbackProbe probe;
};

// The registries, the search path and the cache. The cache key includes the type, so one path
// loaded as text and as JSON gives two entries.
struct ResState {
    // Recursive because public methods call each other with it held, and a loader may load further
    // assets from inside LoadTyped.
    std::recursive_mutex mu;
    std::vector<std::string> roots;
    // Keyed by root name. A root listed here is served by its source alone, never by a disk folder
    // of the same name.
    std::map<std::string, std::shared_ptr<AssetSource>> mounts;
    std::map<std::type_index, LoaderEntry> loaders;
    std::map<std::type_index, FallbackEntry> fallbacks;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    // Paths whose failure was already logged. Changing roots or unloading does not empty it;
    // ResetForTests does.
    std::set<std::string> reported;
    bool builtinsRegistered = false;
};

// Created on first use and never destroyed, so code running during program exit can still reach
// it.
ResState& S() {
    static ResState* s = new ResState();
    return *s;
}

std::shared_ptr<Asset> LoadTextFile(const std::string& file, const std::string&) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    return std::make_shared<TextAsset>(std::move(*text));
}

std::shared_ptr<Asset> LoadJsonFile(const std::string& file, const std::string& path) {
    auto j = ReadJsonFile(file, path);
    return j ? std::make_shared<JsonAsset>(std::move(*j)) : nullptr;
}

void EnsureBuiltins() {
    auto& s = S();
    if (s.builtinsRegistered) return;
    // Set before the registrations below, since they can come back through RegisterLoader into
    // this method; setting it last would recurse without end.
    s.builtinsRegistered = true;
    s.loaders[std::type_index(typeid(TextAsset))] = {{".txt", ".json", ".bytes", ".csv", ""}, LoadTextFile};
    s.loaders[std::type_index(typeid(JsonAsset))] = {{".json"}, LoadJsonFile};
    Prefab::RegisterLoader();
    SceneAsset::RegisterLoader();
    Sprite::RegisterLoaders();
}

// Asset paths never leave their root: no absolute paths, no "..".
bool SafeRelative(const std::string& path) {
    // Backslashes are refused outright because Windows takes them as separators, which would let a
    // part slip past a check on "/".
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // Compares whole parts: "ui/../x" is refused, "ui/a..b" passes.
    for (auto& part : fs::path(path)) {
        if (part == "..") return false;
    }
    return true;
}

// The mount a file name of Resolve belongs to, with the name inside it.
std::shared_ptr<AssetSource> MountOf(const std::string& file, std::string& inner) {
    for (auto& [root, source] : S().mounts) {
        // The slash after the root must match too: root "packs/a" owns "packs/a/ui/x.png" (inner
        // name "ui/x.png") but not "packs/ab/x.png". Testing the size first keeps the index in
        // range.
        if (file.size() > root.size() && file.compare(0, root.size(), root) == 0 && file[root.size()] == '/') {
            inner = file.substr(root.size() + 1);
            return source;
        }
    }
    return nullptr;
}

std::optional<std::string> FindIn(const std::string& root, const std::string& path, const LoaderEntry& loader) {
    auto mount = S().mounts.find(root);
    for (auto& ext : loader.extensions) {
        // For a mounted root the source alone decides, and the disk is not looked at.
        if (mount != S().mounts.end()) {
            if (mount->second->HasFile(path + ext)) return root + "/" + path + ext;
            continue;
        }
        std::string file = root + "/" + path + ext;
        std::error_code ec;
        // The error_code form turns an unreadable location into "not found" instead of an
        // exception.
        if (fs::is_regular_file(file, ec)) return file;
    }
    return std::nullopt;
}

// Runs the loader on a resolved file; nothing (reported) on failure.
std::shared_ptr<Asset> RunLoader(const LoaderEntry& loader, const std::string& file, const std::string& path) {
    std::shared_ptr<Asset> asset;
    // Loaders may throw or return null; both end as a reported null, so callers only test the
    // pointer.
    try {
        asset = loader.loader(file, path);
    } catch (const std::exception& e) {
        Resources::ReportFailure(path, std::string("load failed: ") + e.what());
        return nullptr;
    }
    if (!asset) {
        // If the loader already reported a more exact reason under this path, as ReadJsonFile
        // does, ReportFailure drops this general one.
        Resources::ReportFailure(path, "unreadable file " + file);
        return nullptr;
    }
    asset->SetPath(path);
    return asset;
}

}  // namespace

std::optional<std::string> ReadFileText(const std::string& file) {
    {
        // The lock covers the lookup and the read from the mount. This block gives it up before a
        // plain disk read, though a caller like LoadTyped may still hold it.
        std::lock_guard lk(S().mu);
        std::string inner;
        if (auto source = MountOf(file, inner)) {
            std::string error;
            auto bytes = source->ReadFile(inner, error);
            if (!bytes) Log::Error(Format("Resources: cannot read \"{0}\": {1}", file, error));
            // A failed read inside a mount is final; the disk is not tried under the same name.
            return bytes;
        }
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    // An empty file yields an empty text, not nothing: copying no characters sets the fail bit on
    // ss, while the test above looks at the input stream.
    return ss.str();
}

std::optional<nlohmann::json> ReadJsonFile(const std::string& file, const std::string& assetPath) {
    auto text = ReadFileText(file);
    if (!text) {
        Resources::ReportFailure(assetPath, "cannot read " + file);
        return std::nullopt;
    }
    std::string error;
    auto j = ParseJsonBounded(*text, &error);
    if (!j) Resources::ReportFailure(assetPath, error + " in " + file);
    return j;
}

// Bounding the depth also bounds code that walks the result by recursion, such as
// PrefabBuilder::Build. The error pointer may be null.
std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, std::string* error) {
    struct TooDeep {};
    // Called by the parser during parsing, so text that is too deep is abandoned on the way down
    // rather than after the whole tree is built. Returning true keeps the value.
    auto guard = [](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        if (depth > kMaxJsonDepth && (event == nlohmann::json::parse_event_t::object_start ||
                                      event == nlohmann::json::parse_event_t::array_start))
            throw TooDeep{};
        return true;
    };
    try {
        // With exceptions turned off, malformed text comes back as a discarded value. TooDeep is
        // thrown by the guard itself and still passes through the parser.
        auto j = nlohmann::json::parse(text, guard, false);
        if (j.is_discarded()) {
            if (error) *error = "malformed JSON";
            return std::nullopt;
        }
        return j;
    } catch (const TooDeep&) {
        if (error) *error = Format("JSON nested deeper than {0} levels", kMaxJsonDepth);
    }
    return std::nullopt;
}

// Writes a temporary file next to the target and renames it over the target, so a failed write
// leaves the old content in place.
bool WriteFileText(const std::string& file, const std::string& text) {
    std::error_code ec;
    fs::path p(file);
    // An error here is not tested; opening the file below then fails and gives false.
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    std::string tmp = file + ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out << text;
        // Forces buffered data out so that the next test sees a late write error. The stream
        // closes at the end of the block, before the rename.
        out.flush();
        if (!out) return false;
    }
    fs::rename(tmp, file, ec);
    return !ec;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    std::lock_guard lk(S().mu);
    // The built-in loaders go in first; otherwise their later registration would overwrite this
    // one.
    EnsureBuiltins();
    S().loaders[type] = {std::move(extensions), std::move(loader)};
}

void Resources::RegisterFallback(std::type_index type, Fallback load, FallbackProbe probe) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    S().fallbacks[type] = {std::move(load), std::move(probe)};
}

void Resources::SetRoots(std::vector<std::string> roots) {
    std::lock_guard lk(S().mu);
    S().roots = std::move(roots);
    // A source left out of the new roots is no longer mounted.
    for (auto it = S().mounts.begin(); it != S().mounts.end();) {
        if (std::find(S().roots.begin(), S().roots.end(), it->first) == S().roots.end()) it = S().mounts.erase(it);
        else ++it;
    }
    // The same path may now lead to another file. Assets still held by callers live on through
    // their shared_ptr.
    S().cache.clear();
}

void Resources::AddRootFront(const std::string& root) {
    std::lock_guard lk(S().mu);
    auto& r = S().roots;
    // Removing the root first means that adding it again moves it to the front instead of listing
    // it twice.
    r.erase(std::remove(r.begin(), r.end(), root), r.end());
    r.insert(r.begin(), root);
    S().cache.clear();
}

void Resources::RemoveRoot(const std::string& root) {
    std::lock_guard lk(S().mu);
    auto& r = S().roots;
    r.erase(std::remove(r.begin(), r.end(), root), r.end());
    S().mounts.erase(root);
    S().cache.clear();
}

const std::vector<std::string>& Resources::Roots() { return S().roots; }

void Resources::MountFront(const std::string& root, std::shared_ptr<AssetSource> source) {
    std::lock_guard lk(S().mu);
    // The source is entered before the root becomes searchable, so the root is not taken for a
    // disk folder. A source already mounted under this name is replaced, and AddRootFront drops
    // what was cached from it.
    S().mounts[root] = std::move(source);
    AddRootFront(root);
}

void Resources::Unmount(const std::string& root) {
    std::lock_guard lk(S().mu);
    // Only mounted roots are removed; a plain folder root of that name stays.
    if (S().mounts.count(root) > 0) RemoveRoot(root);
}

bool Resources::IsMounted(const std::string& root) {
    std::lock_guard lk(S().mu);
    return S().mounts.count(root) > 0;
}

std::optional<std::string> Resources::ResolveInRoot(const std::string& root, const std::string& path,
                                                    std::type_index type) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    if (!SafeRelative(path)) return std::nullopt;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return std::nullopt;
    // The root is used as given and need not be on the search path.
    return FindIn(root, path, it->second);
}

std::shared_ptr<Asset> Resources::LoadTypedFromRoot(std::type_index type, const std::string& root,
                                                    const std::string& path) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    // A name no search-path load can have: the root's own copy of the path.
    auto key = std::make_pair(type, std::string(1, '\0') + root + "/" + path);
    if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
    auto file = ResolveInRoot(root, path, type);
    // A missing file gives a silent null here and no fallback is asked, unlike in LoadTyped; a
    // loader that fails is still reported.
    if (!file) return nullptr;
    auto asset = RunLoader(S().loaders.at(type), *file, path);
    if (asset) S().cache[key] = asset;
    return asset;
}

std::optional<std::string> Resources::Resolve(const std::string& path, std::type_index type) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    if (!SafeRelative(path)) return std::nullopt;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end()) return std::nullopt;
    // Root order outranks extension order: a ".prefab" in the first root beats a ".prefab.json" in
    // the second.
    for (auto& root : S().roots) {
        if (auto file = FindIn(root, path, it->second)) return file;
    }
    return std::nullopt;
}

bool Resources::Exists(const std::string& path, std::type_index type) {
    if (Resolve(path, type)) return true;
    std::lock_guard lk(S().mu);
    auto it = S().fallbacks.find(type);
    // A fallback registered without a probe counts as "does not exist", even if loading might
    // succeed.
    return it != S().fallbacks.end() && SafeRelative(path) && it->second.probe && it->second.probe(path);
}

void Resources::ReportFailure(const std::string& path, const std::string& why) {
    std::lock_guard lk(S().mu);
    // One log line per path, whatever the type or reason, so a load repeated every frame does not
    // flood the log.
    if (!S().reported.insert(path).second) return;
    Log::Error(Format("Resources: cannot load \"{0}\": {1}", path, why));
}

std::shared_ptr<Asset> Resources::LoadTyped(std::type_index type, const std::string& path) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    auto key = std::make_pair(type, path);
    // Only successes are cached; a failed path is tried afresh on the next call.
    if (auto it = S().cache.find(key); it != S().cache.end()) return it->second;
    auto lit = S().loaders.find(type);
    if (lit == S().loaders.end()) {
        ReportFailure(path, "no loader for this asset type");
        return nullptr;
    }
    if (!SafeRelative(path)) {
        ReportFailure(path, "not a relative asset path");
        return nullptr;
    }
    auto file = Resolve(path, type);
    if (!file) {
        std::shared_ptr<Asset> found;
        // Reached only when no root has the file, so files in the roots take precedence. An empty
        // result is reported as a missing asset.
        if (auto fb = S().fallbacks.find(type); fb != S().fallbacks.end() && fb->second.load) {
            try {
                found = fb->second.load(path);
            } catch (const std::exception& e) {
                ReportFailure(path, std::string("load failed: ") + e.what());
                return nullptr;
            }
        }
        if (!found) {
            ReportFailure(path, "no such asset");
            return nullptr;
        }
        found->SetPath(path);
        S().cache[key] = found;
        return found;
    }
    auto asset = RunLoader(lit->second, *file, path);
    // Stored after the loader has finished, so loads nested inside it cannot see this asset yet.
    if (asset) S().cache[key] = asset;
    return asset;
}

void Resources::LoadAsyncTyped(std::type_index type, const std::string& path,
                               std::function<void(std::shared_ptr<Asset>)> done) {
    // Loads are quick local reads: do the work now, report in the next frame.
    auto asset = LoadTyped(type, path);
    // The callback is posted even when the load gave null, so it must test its argument. The
    // lambda holds a reference that keeps the asset alive until then.
    MainThread::Post([asset, done = std::move(done)] {
        if (done) done(asset);
    });
}

std::vector<std::string> Resources::ListFolder(const std::string& folder, std::type_index type) {
    std::lock_guard lk(S().mu);
    EnsureBuiltins();
    // A set, because several roots may hold the same name; it also makes the result sorted.
    std::set<std::string> out;
    auto it = S().loaders.find(type);
    if (it == S().loaders.end() || (!folder.empty() && !SafeRelative(folder))) return {};
    auto add = [&](const std::string& fname) {
        // Cuts the first matching extension, so "Button.prefab.json" in "ui" is listed as
        // "ui/Button" for prefabs, the form that loads expect.
        for (auto& ext : it->second.extensions) {
            if (ext.empty() || !EndsWith(fname, ext)) continue;
            std::string stem = fname.substr(0, fname.size() - ext.size());
            out.insert(folder.empty() ? stem : folder + "/" + stem);
            break;
        }
    };
    for (auto& root : S().roots) {
        if (auto mount = S().mounts.find(root); mount != S().mounts.end()) {
            for (auto& name : mount->second->FilesIn(folder)) add(name);
            continue;
        }
        std::error_code ec;
        fs::path dir = fs::path(root) / folder;
        // A root without this folder is normal and is passed over. Subfolders are not entered.
        if (!fs::is_directory(dir, ec)) continue;
        for (auto& entry : fs::directory_iterator(dir, ec)) {
            if (entry.is_regular_file()) add(entry.path().filename().string());
        }
    }
    return {out.begin(), out.end()};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto a = Load<TextAsset>(path);
    if (!a) return std::nullopt;
    return a->text();
}

GameObject* Resources::Instantiate(const std::string& prefabPath, Transform* parent) {
    auto p = Load<Prefab>(prefabPath);
    return p ? p->Instantiate(parent) : nullptr;
}

void Resources::Unload(const std::string& path) {
    std::lock_guard lk(S().mu);
    // The type comes first in the key, so entries of one path are scattered over the map and all
    // of it is scanned. Every type cached under this path goes.
    for (auto it = S().cache.begin(); it != S().cache.end();) {
        if (it->first.second == path) it = S().cache.erase(it);
        else ++it;
    }
}

void Resources::UnloadAll() {
    std::lock_guard lk(S().mu);
    S().cache.clear();
}

void Resources::ResetForTests() {
    std::lock_guard lk(S().mu);
    S().cache.clear();
    // Lets a failure that was already logged be logged again. Roots, mounts and loaders stay.
    S().reported.clear();
}

}  // namespace engine
