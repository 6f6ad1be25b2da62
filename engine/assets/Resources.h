#pragma once
// Resource loading by asset path ("Configs/Levels", "Prefabs/Panel/LoadingUIPanel").
// A path names a file under one of the search roots without its extension; roots
// added later (hot-updated packages) are searched first. A root is a folder or a
// mounted source (an installed package) whose files loaders read through
// ReadFileText. Loaded assets are cached by type and path. A missing or
// malformed asset logs one line naming the path and yields nothing.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Transform;

class Asset {
public:
    virtual ~Asset() = default;
    const std::string& path() const { return m_path; }
    void SetPath(std::string p) { m_path = std::move(p); }

private:
    std::string m_path;
};

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : m_text(std::move(text)) {}
    const std::string& text() const { return m_text; }
    const std::string& bytes() const { return m_text; }

private:
    std::string m_text;
};

class JsonAsset : public Asset {
public:
    explicit JsonAsset(nlohmann::json j) : m_json(std::move(j)) {}
    const nlohmann::json& json() const { return m_json; }

private:
    nlohmann::json m_json;
};

// An asynchronous load; completes in a later frame.
template <typename T> struct ResourceRequest {
    bool isDone = false;
    float progress = 0;
    std::shared_ptr<T> asset;
};

// A search root that is not a folder: answers for files by their relative names
// (asset path plus extension). Called on the thread that loads.
class AssetSource {
public:
    virtual ~AssetSource() = default;
    virtual bool HasFile(const std::string& file) const = 0;
    // The file's bytes; nothing (and the reason) when they cannot be had.
    virtual std::optional<std::string> ReadFile(const std::string& file, std::string& error) const = 0;
    // Relative names of the files directly inside a folder ("" is the top).
    virtual std::vector<std::string> FilesIn(const std::string& folder) const = 0;
};

class Resources {
public:
    // A loader turns a file (full path) into an asset, or nothing on failure
    // (it logs why). Extensions are tried in order, e.g. {".png"}.
    using Loader = std::function<std::shared_ptr<Asset>(const std::string& file, const std::string& assetPath)>;
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <typename T> static void RegisterLoader(std::vector<std::string> exts, Loader loader) {
        RegisterLoader(std::type_index(typeid(T)), std::move(exts), std::move(loader));
    }

    // Assets that no file holds by their own path (a sprite inside a sheet file
    // named by the parent folder). Asked only after the files; probe answers
    // Exists without loading.
    using Fallback = std::function<std::shared_ptr<Asset>(const std::string& assetPath)>;
    using FallbackProbe = std::function<bool(const std::string& assetPath)>;
    static void RegisterFallback(std::type_index type, Fallback load, FallbackProbe probe);

    // Search roots, first searched first.
    static void SetRoots(std::vector<std::string> roots);
    static void AddRootFront(const std::string& root);
    static void RemoveRoot(const std::string& root);
    static const std::vector<std::string>& Roots();
    // A mounted source searched first, under a root name that names no folder
    // ("package:DefaultPackage"); mounting the same name again replaces it.
    static void MountFront(const std::string& root, std::shared_ptr<AssetSource> source);
    static void Unmount(const std::string& root);
    static bool IsMounted(const std::string& root);

    // Loads from one root only (a folder or a mounted source), cached apart from
    // the search-path loads; nothing, without a log line, when that root lacks it.
    template <typename T> static std::shared_ptr<T> LoadFromRoot(const std::string& root, const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadTypedFromRoot(std::type_index(typeid(T)), root, path));
    }
    static std::shared_ptr<Asset> LoadTypedFromRoot(std::type_index type, const std::string& root,
                                                    const std::string& path);
    static std::optional<std::string> ResolveInRoot(const std::string& root, const std::string& path,
                                                    std::type_index type);

    template <typename T> static std::shared_ptr<T> Load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(LoadTyped(std::type_index(typeid(T)), path));
    }
    static std::shared_ptr<Asset> LoadTyped(std::type_index type, const std::string& path);
    // Completes in the next frame (the engine's asynchronous load).
    template <typename T>
    static std::shared_ptr<ResourceRequest<T>> LoadAsync(const std::string& path,
                                                         std::function<void(std::shared_ptr<T>)> done = {}) {
        auto req = std::make_shared<ResourceRequest<T>>();
        LoadAsyncTyped(std::type_index(typeid(T)), path, [req, done](std::shared_ptr<Asset> a) {
            req->asset = std::dynamic_pointer_cast<T>(a);
            req->progress = 1;
            req->isDone = true;
            if (done) done(req->asset);
        });
        return req;
    }
    static void LoadAsyncTyped(std::type_index type, const std::string& path,
                               std::function<void(std::shared_ptr<Asset>)> done);

    // All assets of this type directly inside a folder (sorted by name).
    template <typename T> static std::vector<std::shared_ptr<T>> LoadAll(const std::string& folder) {
        std::vector<std::shared_ptr<T>> out;
        for (auto& p : ListFolder(folder, std::type_index(typeid(T))))
            if (auto a = Load<T>(p)) out.push_back(a);
        return out;
    }
    // Asset paths (without extension) of the files in a folder that a type can load.
    static std::vector<std::string> ListFolder(const std::string& folder, std::type_index type);

    // Whether an asset of that type exists at the path (no load, no log).
    static bool Exists(const std::string& path, std::type_index type);
    template <typename T> static bool Exists(const std::string& path) {
        return Exists(path, std::type_index(typeid(T)));
    }
    // The file an asset path resolves to for a type, or nothing.
    static std::optional<std::string> Resolve(const std::string& path, std::type_index type);

    // Shortcuts.
    static std::optional<std::string> LoadText(const std::string& path);
    static GameObject* Instantiate(const std::string& prefabPath, Transform* parent = nullptr);

    static void Unload(const std::string& path);
    static void UnloadAll();
    // Clears caches and the once-per-path failure memory (tests, package switches).
    static void ResetForTests();
    static void ReportFailure(const std::string& path, const std::string& why);
};

// Reads a whole file (also a file of a mounted source); nothing when it cannot be read.
std::optional<std::string> ReadFileText(const std::string& file);
// The deepest nesting a JSON text from outside may have: deeper text is
// refused while it is read, so nothing that walks a parsed value recurses far
// and memory stays with what was accepted.
inline constexpr int kMaxJsonDepth = 200;
// Parses JSON text; nothing, with the reason, when it is malformed or nested
// deeper than kMaxJsonDepth.
std::optional<nlohmann::json> ParseJsonBounded(std::string_view text, std::string* error = nullptr);
// Reads and parses a JSON asset file for a loader; nothing when it cannot be
// read, is not JSON or is nested too deep (reported once for the asset path).
std::optional<nlohmann::json> ReadJsonFile(const std::string& file, const std::string& assetPath);
bool WriteFileText(const std::string& file, const std::string& text);

}  // namespace engine
