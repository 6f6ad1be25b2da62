#pragma once
// Small helpers of the UI kit: object paths for log lines, one-time warnings.

#include <string>

namespace engine {

class GameObject;
class Transform;

// "Root/Panel/Button" for an object (its names from the root down).
std::string ObjectPath(const GameObject* go);
// Logs a warning the first time a key is seen (per process, reset by tests).
void WarnOnce(const std::string& key, const std::string& message);
void ResetWarnOnceForTests();
// A child (or path "A/B") under t, else a child of t's parent, else none.
Transform* FindNear(const Transform* t, const std::string& path);

}  // namespace engine

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {

// A widget's handle to another object, set in code or named in data by a path
// below the widget's object ("Viewport/Content"), below its parent (a sibling)
// or from a scene root ("/Canvas/Panel"). Resolved on first use; a missing
// object is logged once with the widget's path. Copies are re-pointed into the
// copied tree.
template <typename T> class ChildRef {
public:
    T* Get(const Component* owner, const char* what) const {
        if (m_ref) return m_ref.get();
        if (m_path.empty() || !owner || !owner->gameObject() || owner->gameObject()->isTemplate()) return nullptr;
        Transform* t = nullptr;
        if (m_path[0] == '/') {
            if (GameObject* go = GameObject::Find(m_path.substr(1))) t = go->transform();
        } else {
            t = FindNear(owner->transform(), m_path);
        }
        if (t) m_ref = Pick(t);
        if (!m_ref)
            WarnOnce(std::string(what) + ":" + ObjectPath(owner->gameObject()) + ":" + m_path,
                     std::string(owner->TypeName()) + " " + ObjectPath(owner->gameObject()) + ": no " + what +
                         " at \"" + m_path + "\"");
        return m_ref.get();
    }
    void Set(T* t) {
        m_ref = t;
        if (!t) m_path.clear();
    }
    const std::string& path() const { return m_path; }
    void SetPath(std::string p) {
        m_path = std::move(p);
        m_ref.reset();
    }
    void Remap(const CloneMap& map) {
        T* cur = m_ref.get();
        if (!cur) return;
        auto it = map.find(static_cast<const Object*>(cur));
        if (it != map.end()) m_ref = dynamic_cast<T*>(it->second);
    }
    bool isSet() const { return m_ref || !m_path.empty(); }

private:
    static T* Pick(Transform* t) {
        if constexpr (std::is_same_v<T, GameObject>) return t->gameObject();
        else if constexpr (std::is_base_of_v<Transform, T>) return dynamic_cast<T*>(t);
        else return t->gameObject()->GetComponent<T>();
    }
    std::string m_path;
    mutable Ref<T> m_ref;
};

}  // namespace engine
