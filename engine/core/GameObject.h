/*
 * Gives a scene node its identity, activity flags and owned components, plus typed searches over
 * them. Lookups on one object scan the component list in order; the InChildren forms recurse
 * through the transform's children and the InParent form climbs towards the root. The FindObject
 * templates run the same lookups over ForEachObject. Transform is merely forward-declared at the
 * top, so templates that use its members are defined after Transform.h is included near the end.
 */
#pragma once
// Game objects: a named node in a scene with a transform and components.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/ObjectCast.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class Scene;
class Transform;
class RectTransform;

class GameObject : public Object {
public:
    // A new, active object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");
    // Same, with a RectTransform (UI objects).
    static GameObject* CreateUI(const std::string& name = "GameObject");
    // Engine-style global find: the first active object with this name, or a
    // path "A/B/C" from a root object. Nothing when none.
    static GameObject* Find(const std::string& nameOrPath);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    static GameObject* FindWithTag(const std::string& tag);

    // A prefab template node: owned by its prefab, never alive in a scene.
    static std::unique_ptr<GameObject> NewTemplate(const std::string& name, bool rect);

    ~GameObject() override;

    const std::string& name() const { return m_name; }
    void SetName(std::string n) { m_name = std::move(n); }
    const std::string& tag() const { return m_tag; }
    void SetTag(std::string t) { m_tag = std::move(t); }
    bool CompareTag(const std::string& t) const { return m_tag == t; }
    int layer() const { return m_layer; }
    void SetLayer(int l) { VisibleChanges::Set(m_layer, l); }

    Transform* transform() const { return m_transform; }
    RectTransform* rectTransform() const;

    bool activeSelf() const { return m_activeSelf; }
    bool activeInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool on);

    Scene* scene() const { return m_scene; }
    // Objects held by a prefab as its template: never alive in a scene.
    bool isTemplate() const { return m_isTemplate; }

    // Asking for a plain Transform returns the one already present, as an object keeps a single
    // transform.
    template <typename T> T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponent(std::unique_ptr<Component>(new T())));
    }
    Component* AddComponent(std::unique_ptr<Component> c);
    // By registered type name; nothing (and a log line) when the name is unknown.
    Component* AddComponentByName(const std::string& typeName);

    // The first match in list order wins. A component being destroyed is treated as gone, even
    // while it is still in the list.
    template <typename T> T* GetComponent() const {
        for (auto& c : m_components)
            if (auto* t = ObjectCast<T>(c.get()); t && !c->IsDestroying()) return t;
        return nullptr;
    }
    template <typename T> std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = ObjectCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
        return out;
    }
    // A T that is being destroyed does not count, so AddComponent can run while the old one is
    // still in the list.
    template <typename T> T* GetOrAddComponent() {
        if (auto* t = GetComponent<T>()) return t;
        return AddComponent<T>();
    }
    Component* GetComponentByName(const std::string& typeName) const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    // Depth first, this object first, into out.
    template <typename T> void AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return m_components; }

private:
    friend class Engine;
    friend class Transform;
    friend class SceneManager;
    friend class Component;
    // Sets just the name. Whoever calls it must fill m_transform and slot 0 of m_components before
    // the object is used, since methods such as rectTransform() follow m_transform without a null
    // test.
    explicit GameObject(std::string name);
    void RemoveComponentNow(Component* c);

    std::string m_name;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    // Stored rather than worked out from the parents on each read. It starts false although
    // m_activeSelf starts true, so a template fresh from NewTemplate yields nothing from child
    // searches unless includeInactive is set.
    bool m_activeInHierarchy = false;
    bool m_isTemplate = false;
    bool m_dontDestroyOnLoad = false;
    Scene* m_scene = nullptr;
    // Not owning: points at the object in m_components[0], and the two must change together.
    Transform* m_transform = nullptr;
    std::vector<std::unique_ptr<Component>> m_components;
    // Starts at a value that no real index takes.
    size_t m_ownerIndex = SIZE_MAX;
};

// Engine-style free functions.
void Destroy(Object* obj, float delaySeconds = 0.0f);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(Object* obj);
// Copy of a live object tree (or a template's tree) under a parent (nullptr = scene root).
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr, bool worldPositionStays = false);
// Clones the whole object that holds the component, not the component alone, and returns the first
// T found on the copy. original must not be null.
template <typename T> T* Instantiate(const T* original, Transform* parent = nullptr) {
    GameObject* copy = Instantiate(original->gameObject(), parent, false);
    return copy ? copy->GetComponent<T>() : nullptr;
}

// Walks every live object in hierarchy order (active scene first); stops when fn returns false.
void ForEachObject(const std::function<bool(GameObject*)>& fn, bool includeInactive);

// Tests the first T on each object and stops at the first that passes. With includeInactive set,
// neither the object's activity nor the component's enabled flag matters; T must offer enabled()
// either way, as the call is compiled in.
template <typename T> T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    ForEachObject(
        [&](GameObject* go) {
            if (auto* t = go->GetComponent<T>()) {
                if (includeInactive || (go->activeInHierarchy() && t->enabled())) {
                    found = t;
                    return false;
                }
            }
            return true;
        },
        includeInactive);
    return found;
}
// Tests each T on an object separately, so a disabled component does not hide an enabled one
// beside it.
template <typename T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    ForEachObject(
        [&](GameObject* go) {
            for (T* t : go->GetComponents<T>())
                if (includeInactive || (go->activeInHierarchy() && t->enabled())) out.push_back(t);
            return true;
        },
        includeInactive);
    return out;
}

}  // namespace engine

#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

// Searches this object itself before its children, and finishes one child's branch before the
// next. An inactive object hides everything below it unless includeInactive is set.
template <typename T> T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (int i = 0; i < m_transform->childCount(); ++i) {
        GameObject* child = m_transform->GetChild(i)->gameObject();
        if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
}

// Adds to out without clearing it, which lets the recursion share one vector instead of joining
// temporary ones.
template <typename T> void GameObject::AppendComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !m_activeInHierarchy) return;
    for (auto& c : m_components)
        if (auto* t = ObjectCast<T>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    for (int i = 0; i < m_transform->childCount(); ++i)
        m_transform->GetChild(i)->gameObject()->AppendComponentsInChildren(out, includeInactive);
}

template <typename T> std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    AppendComponentsInChildren(out, includeInactive);
    return out;
}

// Starts at this object, so its own T wins over one higher up. Activity is not checked, and the
// climb ends when parent() returns null.
template <typename T> T* GameObject::GetComponentInParent() const {
    for (Transform* t = m_transform; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

// These forwards use m_gameObject without a test, so the component must already be attached to an
// object.
template <typename T> T* Component::GetComponent() const { return m_gameObject->GetComponent<T>(); }
template <typename T> T* Component::GetComponentInChildren(bool inc) const {
    return m_gameObject->GetComponentInChildren<T>(inc);
}
template <typename T> T* Component::GetComponentInParent() const { return m_gameObject->GetComponentInParent<T>(); }
template <typename T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
    return m_gameObject->GetComponentsInChildren<T>(inc);
}
template <typename T> T* Component::AddComponent() { return m_gameObject->AddComponent<T>(); }

}  // namespace engine
