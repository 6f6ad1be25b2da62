#pragma once
// Components: behaviour attached to a game object, with the engine's lifecycle
// (Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Property.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class Coroutine;
struct CoroutineHandle;
struct TimerHandle;

// Old object -> new object, for components whose handles point inside a copied tree.
using CloneMap = std::unordered_map<const Object*, Object*>;

namespace detail {
std::unique_ptr<Component> CloneBySerialize(const Component& src);
enum TickBits : uint32_t { TickUpdate = 1, TickFixed = 2, TickLate = 4 };
}  // namespace detail

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);  // copies `enabled` only; identity and owner are fresh
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject* gameObject() const { return m_gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return m_enabled; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <typename T> T* GetComponent() const;
    template <typename T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <typename T> T* GetComponentInParent() const;
    template <typename T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T> T* AddComponent();

    // Waiting routines and delayed calls owned by this component. They stop when
    // the component is destroyed or its object is deactivated (routines).
    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(const CoroutineHandle& handle);
    void StopAllCoroutines();
    TimerHandle Invoke(std::function<void()> fn, float seconds);
    TimerHandle InvokeRepeating(std::function<void()> fn, float firstDelay, float interval);
    void CancelInvoke();

    // Lifecycle hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    // The object's parent changed (used by layout and canvases).
    virtual void OnTransformParentChanged() {}
    // The size or pivot of the object's RectTransform rect changed (UI layout).
    virtual void OnRectTransformDimensionsChange() {}
    // A direct child was added, removed, reordered, activated or deactivated.
    virtual void OnTransformChildrenChanged() {}

    // Data fields (see Property.h). Prefab/scene properties are read through it.
    virtual void Serialize(PropertyVisitor& v) {}
    // After a copy of a live tree: fix handles that point inside the copied tree.
    virtual void OnCloned(const CloneMap& map) {}

    virtual const char* TypeName() const = 0;
    virtual uint32_t TickMask() const = 0;
    virtual std::unique_ptr<Component> CloneComponent() const = 0;
    // Components that must not be disabled (Transform) report false.
    virtual bool IsBehaviour() const { return true; }
    // Whether this is a Renderer or a SortingGroup: the render pass asks it of
    // every component each frame, where a cast would cost far more.
    virtual bool IsRenderer() const { return false; }
    virtual bool IsSortingGroup() const { return false; }

    // A component with nothing to do in its fixed steps (a ball at rest among
    // hundreds) can leave those calls out; resumed, it is called again from the
    // next fixed step on, after the components that kept running.
    void SetFixedUpdatePaused(bool paused);
    bool fixedUpdatePaused() const { return m_fixedPaused; }

    // Engine bookkeeping (read by the runtime).
    bool awakeCalled() const { return m_awakeCalled; }
    bool startCalled() const { return m_startCalled; }

private:
    friend class GameObject;
    friend class Engine;
    friend class CoroutineRunner;
    friend std::unique_ptr<Component> detail::CloneBySerialize(const Component& src);
    GameObject* m_gameObject = nullptr;
    bool m_enabled = true;
    bool m_awakeCalled = false;
    bool m_enabledCalled = false;  // OnEnable ran and OnDisable has not
    bool m_startCalled = false;
    bool m_startQueued = false;
    bool m_fixedPaused = false;
    int m_tickSlot[3] = {-1, -1, -1};
    int m_coroutineCount = 0;
};

namespace detail {
template <typename T> constexpr uint32_t TickMaskOf() {
    uint32_t m = 0;
    if (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= TickUpdate;
    if (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= TickFixed;
    if (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= TickLate;
    return m;
}
template <typename T> std::unique_ptr<Component> CloneOf(const T& src) {
    if constexpr (std::is_copy_constructible_v<T>) {
        return std::unique_ptr<Component>(new T(src));
    } else {
        return CloneBySerialize(src);
    }
}
}  // namespace detail

}  // namespace engine

// Every concrete component class starts with this line.
#define ENGINE_COMPONENT(T)                                                          \
public:                                                                              \
    static constexpr const char* StaticTypeName() { return #T; }                     \
    const char* TypeName() const override { return #T; }                             \
    uint32_t TickMask() const override { return ::engine::detail::TickMaskOf<T>(); } \
    std::unique_ptr<::engine::Component> CloneComponent() const override {           \
        return ::engine::detail::CloneOf<T>(*this);                                  \
    }                                                                                \
                                                                                     \
private:
