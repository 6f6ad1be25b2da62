#pragma once
// A callable with an identity, so a listener added to a bus can be taken off
// again. Two delegates are equal when one is a copy of the other, when both
// wrap the same free function, or when both bind the same member function to
// the same object. A delegate bound to an engine object also carries that
// object's life token: the buses drop it once the object is destroyed.

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/core/Object.h"

namespace game {

template <typename... Args> class Delegate {
public:
    using Function = std::function<void(Args...)>;
    using FreeFunction = void (*)(Args...);

    Delegate() = default;
    Delegate(std::nullptr_t) {}  // NOLINT: reads like assigning no listener

    // Lambdas and other callables get a fresh identity that their copies share.
    // Free functions compare by address.
    template <typename F, std::enable_if_t<!std::is_same_v<std::decay_t<F>, Delegate> &&
                                               !std::is_same_v<std::decay_t<F>, std::nullptr_t> &&
                                               std::is_invocable_v<std::decay_t<F>&, Args...>,
                                           int> = 0>
    Delegate(F&& f) {  // NOLINT: implicit like the engine's delegates
        using D = std::decay_t<F>;
        if constexpr (std::is_same_v<D, FreeFunction>) {
            FreeFunction fp = f;
            if (IsNull(fp)) return;
            m_key = std::make_shared<FreeKey>(fp);
        } else if constexpr (std::is_same_v<D, Function>) {
            if (!f) return;
            m_key = std::make_shared<UniqueKey>();
        } else {
            m_key = std::make_shared<UniqueKey>();
        }
        m_fn = std::forward<F>(f);
    }

    // obj->method(args...); equal to every other binding of the same pair.
    template <typename C> static Delegate Bind(C* obj, void (C::*method)(Args...)) { return BindImpl(obj, method); }
    template <typename C> static Delegate Bind(const C* obj, void (C::*method)(Args...) const) {
        return BindImpl(obj, method);
    }

    explicit operator bool() const { return static_cast<bool>(m_fn); }
    void operator()(Args... args) const { m_fn(std::forward<Args>(args)...); }

    bool operator==(const Delegate& o) const {
        if (!m_key || !o.m_key) return !m_key && !o.m_key;
        return m_key->Equals(*o.m_key);
    }
    bool operator!=(const Delegate& o) const { return !(*this == o); }

    // Life token of the bound engine object; empty for other callables.
    const std::shared_ptr<engine::LifeToken>& owner() const { return m_owner; }

private:
    struct Key {
        virtual ~Key() = default;
        virtual bool Equals(const Key& o) const = 0;
    };
    struct UniqueKey final : Key {
        bool Equals(const Key& o) const override { return this == &o; }
    };
    struct FreeKey final : Key {
        explicit FreeKey(FreeFunction f) : fn(f) {}
        FreeFunction fn;
        bool Equals(const Key& o) const override {
            auto* k = dynamic_cast<const FreeKey*>(&o);
            return k && k->fn == fn;
        }
    };
    template <typename C, typename M> struct MemberKey final : Key {
        MemberKey(C* o, M m) : obj(o), method(m) {}
        C* obj;
        M method;
        bool Equals(const Key& o) const override {
            auto* k = dynamic_cast<const MemberKey*>(&o);
            return k && k->obj == obj && k->method == method;
        }
    };

    static bool IsNull(FreeFunction fp) { return fp == nullptr; }

    template <typename C, typename M> static Delegate BindImpl(C* obj, M method) {
        Delegate d;
        if (!obj || !method) return d;
        d.m_fn = [obj, method](Args... args) { (obj->*method)(std::forward<Args>(args)...); };
        d.m_key = std::make_shared<MemberKey<C, M>>(obj, method);
        if constexpr (std::is_base_of_v<engine::Object, std::remove_cv_t<C>>)
            d.m_owner = static_cast<const engine::Object*>(obj)->lifeToken();
        return d;
    }

    Function m_fn;
    std::shared_ptr<const Key> m_key;
    std::shared_ptr<engine::LifeToken> m_owner;
};

}  // namespace game
