/*
 * Turns JSON node trees into template GameObjects and copies those templates on request.
 * Prefab::FromJson runs one PrefabBuilder over the root node; Build recurses through the children,
 * the prefab's object list owns the nodes it creates, and m_root only points at the top. A node
 * that names another prefab loads it through Resources, which can come back into FromJson on the
 * same thread, so a thread-local counter bounds that nesting. A scene is a list of such prefabs. A
 * structural error gives up the whole tree, while unknown layers, component types and override
 * targets are only logged.
 */
#include "engine/assets/Prefab.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Property.h"

namespace engine {

using nlohmann::json;

// Serves a single FromJson call and refers to that call's prefab. The "where" texts its methods
// pass along are trails of node names for the log.
struct PrefabBuilder {
    Prefab& prefab;
    std::string path;
    // How many FromJson calls were already running on this thread when this one began: 0 for a
    // prefab loaded on its own.
    int depth = 0;
    // Stays set once set. Build tests it on entry and before returning, so a half-built tree never
    // leaves FromJson.
    bool failed = false;

    // Logs the first failure only. It returns void so that the void methods can leave with "return
    // Fail(...)"; Build must return null itself.
    void Fail(const std::string& where, const std::string& why) {
        if (!failed) Log::Error(Format("Prefab \"{0}\" is malformed at {1}: {2}", path, where, why));
        failed = true;
    }

    // Build calls this after the components or overrides, so the node's own "transform" is read
    // last and wins over a Transform entry in "components". On a nested prefab it renames or moves
    // the clone. Absent keys leave the object as it is.
    void ApplyCommon(GameObject* go, const json& node, const std::string& where) {
        if (auto it = node.find("name"); it != node.end()) {
            if (it->is_string()) go->SetName(it->get<std::string>());
            else Fail(where, "\"name\" is not a text");
        }
        if (auto it = node.find("active"); it != node.end()) {
            if (it->is_boolean()) go->SetActive(it->get<bool>());
            else Fail(where, "\"active\" is not a bool");
        }
        if (auto it = node.find("tag"); it != node.end() && it->is_string()) go->SetTag(it->get<std::string>());
        if (auto it = node.find("layer"); it != node.end()) {
            // A number is taken as the layer itself, a text is looked up by name. An unknown name
            // leaves the layer unchanged and does not fail the prefab.
            if (auto layer = JsonInt(*it)) {
                go->SetLayer(*layer);
            } else if (it->is_string()) {
                int l = Layers::NameToLayer(it->get<std::string>());
                if (l < 0)
                    Log::Warning(
                        Format("Prefab \"{0}\" at {1}: unknown layer \"{2}\"", path, where, it->get<std::string>()));
                else go->SetLayer(l);
            }
        }
        if (auto it = node.find("transform"); it != node.end()) {
            if (!it->is_object()) return Fail(where, "\"transform\" is not an object");
            JsonReadVisitor v(*it, path + " " + where + " transform");
            go->transform()->Serialize(v);
        }
    }

    void AddComponents(GameObject* go, const json& node, const std::string& where) {
        auto it = node.find("components");
        if (it == node.end()) return;
        if (!it->is_array()) return Fail(where, "\"components\" is not a list");
        for (auto& cj : *it) {
            if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
                return Fail(where, "a component without a \"type\"");
            std::string type = cj["type"].get<std::string>();
            // These entries fill the transform the object already has instead of going through the
            // registry; only a missing RectTransform is added first.
            if (type == "Transform" || type == "RectTransform") {
                if (type == "RectTransform" && !go->rectTransform()) go->AddComponentByName("RectTransform");
                JsonReadVisitor v(cj, path + " " + where + " " + type);
                go->transform()->Serialize(v);
                continue;
            }
            auto c = ComponentRegistry::Create(type);
            // An unknown type costs just that component; the rest of the node is still built.
            if (!c) {
                Log::Error(Format("Prefab \"{0}\" at {1}: unknown component type \"{2}\" skipped", path, where, type));
                continue;
            }
            JsonReadVisitor v(cj, path + " " + where + " " + type);
            // The values and the enabled flag are set before AddComponent, so the object receives
            // a component that is already configured.
            c->Serialize(v);
            if (auto en = cj.find("enabled"); en != cj.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
            go->AddComponent(std::move(c));
        }
    }

    void ApplyOverrides(GameObject* go, const json& node, const std::string& where) {
        auto it = node.find("overrides");
        if (it == node.end()) return;
        if (!it->is_object()) return Fail(where, "\"overrides\" is not an object");
        for (auto& [type, props] : it->items()) {
            // Only the clone's root is searched, by type name. A component it lacks is not
            // created.
            Component* c = go->GetComponentByName(type);
            if (!c) {
                Log::Warning(
                    Format("Prefab \"{0}\" at {1}: override for missing component \"{2}\"", path, where, type));
                continue;
            }
            JsonReadVisitor v(props, path + " " + where + " " + type);
            c->Serialize(v);
            if (auto en = props.find("enabled"); en != props.end() && en->is_boolean()) c->SetEnabled(en->get<bool>());
        }
    }

    // Makes the node's object, then its children under it, depth first. Null means that something
    // in this subtree failed, and each caller up the recursion passes that on.
    GameObject* Build(const json& node, Transform* parent, const std::string& where) {
        if (failed) return nullptr;
        if (!node.is_object()) {
            Fail(where, "a node is not an object");
            return nullptr;
        }
        GameObject* go = nullptr;
        if (auto ref = node.find("prefab"); ref != node.end()) {
            if (!ref->is_string()) {
                Fail(where, "\"prefab\" is not a text");
                return nullptr;
            }
            // Bounds prefabs that refer to each other in a circle. A builder of depth 16 may still
            // load one more prefab; that one has depth 17 and fails if it holds a reference
            // itself.
            if (depth > 16) {
                Fail(where, "nested prefabs too deep (a prefab that contains itself?)");
                return nullptr;
            }
            // Resources caches a prefab only after its loader returns, so one that contains itself
            // is not found there and starts another FromJson each time, until the depth check
            // stops it.
            auto nested = Resources::Load<Prefab>(ref->get<std::string>());
            if (!nested || !nested->templateRoot()) {
                Fail(where, "nested prefab \"" + ref->get<std::string>() + "\" cannot be loaded");
                return nullptr;
            }
            // The loaded template is shared through the cache. Working on a clone keeps the
            // overrides and extra children of this node out of it.
            go = Engine::Get().CloneTemplate(nested->templateRoot(), parent, prefab.m_objects);
            ApplyOverrides(go, node, where);
        } else {
            // The parent's kind is the default, a boolean "rect" replaces it, and UI-only
            // transform keys have the last word: { "rect": false, "transform": { "sizeDelta": [10,
            // 20] } } still gets a RectTransform.
            bool rect = parent && parent->gameObject()->rectTransform();
            if (auto r = node.find("rect"); r != node.end() && r->is_boolean()) rect = r->get<bool>();
            if (auto t = node.find("transform");
                t != node.end() && t->is_object() &&
                (t->contains("anchorMin") || t->contains("sizeDelta") || t->contains("anchoredPosition")))
                rect = true;
            auto owned = GameObject::NewTemplate("GameObject", rect);
            go = owned.get();
            // The raw pointer stays valid: moving the unique_ptr, or growing the list later, does
            // not move the object itself.
            prefab.m_objects.push_back(std::move(owned));
            if (parent) go->transform()->SetParent(parent, false);
            AddComponents(go, node, where);
        }
        ApplyCommon(go, node, where);
        if (auto kids = node.find("children"); kids != node.end()) {
            if (!kids->is_array()) {
                Fail(where, "\"children\" is not a list");
                return nullptr;
            }
            for (size_t i = 0; i < kids->size(); ++i) {
                const nlohmann::json& kid = (*kids)[i];
                // Appended piece by piece: GCC 12 at -O3 warns (-Wrestrict) on "#" + std::to_string(i).
                std::string childWhere = where;
                childWhere += '/';
                // Unnamed children are told apart by index: the third child of "Frame/Panel"
                // without a name becomes "Frame/Panel/#2".
                if (kid.is_object() && kid.contains("name") && kid["name"].is_string()) {
                    childWhere += kid["name"].get<std::string>();
                } else {
                    childWhere += '#';
                    childWhere += std::to_string(i);
                }
                if (!Build(kid, go->transform(), childWhere)) return nullptr;
            }
        }
        return failed ? nullptr : go;
    }
};

// Defined here because the header only forward-declares GameObject, and destroying the owned
// objects needs the full type.
Prefab::~Prefab() = default;

std::shared_ptr<Prefab> Prefab::FromJson(const json& root, const std::string& path) {
    // The constructor is private, so make_shared cannot be used.
    std::shared_ptr<Prefab> p(new Prefab());
    PrefabBuilder b{*p, path};
    // Shared by the nested builders of one thread, which reach each other only through
    // Resources::Load. It is back at its old value after Build, so sibling prefabs do not add up.
    static thread_local int nesting = 0;
    b.depth = nesting;
    ++nesting;
    std::string rootName = root.is_object() && root.contains("name") && root["name"].is_string()
                               ? root["name"].get<std::string>()
                               : "root";
    GameObject* r = b.Build(root, nullptr, rootName);
    --nesting;
    if (!r) return nullptr;
    p->m_root = r;
    p->SetPath(path);
    return p;
}

GameObject* Prefab::Instantiate(Transform* parent, bool worldPositionStays) const {
    if (!m_root) return nullptr;
    return Engine::Get().CloneTree(m_root, parent, worldPositionStays, true);
}

namespace {
std::shared_ptr<Asset> LoadPrefabFile(const std::string& file, const std::string& path) {
    auto j = ReadJsonFile(file, path);
    return j ? Prefab::FromJson(*j, path) : nullptr;
}

std::shared_ptr<Asset> LoadSceneFile(const std::string& file, const std::string& path) {
    auto j = ReadJsonFile(file, path);
    return j ? SceneAsset::FromJson(*j, path) : nullptr;
}
}  // namespace

void Prefab::RegisterLoader() { Resources::RegisterLoader<Prefab>({".prefab.json", ".prefab"}, LoadPrefabFile); }

std::shared_ptr<SceneAsset> SceneAsset::FromJson(const json& root, const std::string& path) {
    // The order matters: "objects" may only be looked up once the root is known to be an object.
    if (!root.is_object() || !root.contains("objects") || !root["objects"].is_array()) {
        Log::Error(Format("Scene \"{0}\" is malformed: expected an object with an \"objects\" list", path));
        return nullptr;
    }
    auto s = std::make_shared<SceneAsset>();
    for (auto& node : root["objects"]) {
        // Every object becomes a prefab of its own carrying the scene's path. One malformed object
        // discards the whole scene.
        auto p = Prefab::FromJson(node, path);
        if (!p) return nullptr;  // the builder logged where
        s->m_roots.push_back(std::move(p));
    }
    return s;
}

void SceneAsset::RegisterLoader() { Resources::RegisterLoader<SceneAsset>({".scene.json"}, LoadSceneFile); }

}  // namespace engine
