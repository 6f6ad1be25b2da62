#pragma once
// Base of every engine object (game objects and components) and the Ref<T>
// handle that reads as empty once its object is destroyed.

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/VisibleChanges.h"

namespace engine {

class Object;

// Shared between an object and every handle to it; cleared when the object dies.
struct LifeToken {
    Object* object = nullptr;
};

// Objects that have died so far (from 1): while it stands still, a handle found
// alive is still alive.
uint64_t ObjectDeathCount();

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return m_instanceId; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return m_life; }
    // True once Destroy was asked for (the object lives until the end of the frame).
    bool IsDestroying() const { return m_destroying; }

protected:
    // Components copy user fields with their copy constructor; identity is fresh.
    struct CopyTag {};
    explicit Object(CopyTag) : Object() {}
    void MarkDestroying() {
        m_destroying = true;
        VisibleChanges::MarkOrder();
    }
    friend class Engine;
    friend class GameObject;

private:
    std::shared_ptr<LifeToken> m_life;
    int m_instanceId;
    bool m_destroying = false;
};

// A handle to an engine object. It never keeps the object alive and reads as
// empty (false, nullptr) after the object is destroyed.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}                                                                                // NOLINT
    Ref(T* obj) : m_life(obj ? static_cast<const Object*>(obj)->lifeToken() : nullptr), m_cached(obj) {}  // NOLINT
    template <typename U, std::enable_if_t<std::is_convertible_v<U*, T*>, int> = 0> Ref(const Ref<U>& o)
        : m_life(o.token()), m_cached(o.get()) {}  // NOLINT

    T* get() const {
        if (!m_life || !m_life->object) return nullptr;
        return m_cached;
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads like the engine's implicit null checks
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* o) const { return get() == o; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() {
        m_life.reset();
        m_cached = nullptr;
    }
    const std::shared_ptr<LifeToken>& token() const { return m_life; }
    // The raw pointer even after death (never dereference it); for map keys.
    const void* identity() const { return m_cached; }

private:
    std::shared_ptr<LifeToken> m_life;
    T* m_cached = nullptr;
};

// True when the object exists and is not destroyed (engine-style null check).
template <typename T> inline bool IsAlive(const Ref<T>& r) { return static_cast<bool>(r); }

}  // namespace engine
