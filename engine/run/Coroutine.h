#pragma once
// Waiting routines (C++20 coroutines) run by the engine on a component:
//
//   Coroutine Blink(Ref<Image> img) {
//       while (img) { co_await WaitForSeconds(0.5f); ... }
//   }
//   StartCoroutine(Blink(img));
//
// A routine runs at once until its first wait, then resumes in the frame phase
// its wait belongs to. It stops when stopped, when its owner is destroyed or its
// owner's object is deactivated. Routines may await other routines.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class Coroutine;

namespace detail {
enum class WaitKind { None, Seconds, RealSeconds, NextFrame, EndOfFrame, FixedUpdate, Until, Nested, Routine };
struct CoroutineRecord;
struct WaitState {
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    std::function<bool()> predicate;  // Until: resume when true
    void* nested = nullptr;           // Nested: child coroutine frame address
    std::shared_ptr<CoroutineRecord> routine;
};
}  // namespace detail

class [[nodiscard]] Coroutine {
public:
    struct promise_type {
        detail::WaitState wait;
        std::exception_ptr error;
        Coroutine get_return_object() { return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Coroutine() = default;
    explicit Coroutine(Handle h) : m_h(h) {}
    Coroutine(Coroutine&& o) noexcept : m_h(std::exchange(o.m_h, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = std::exchange(o.m_h, {});
        }
        return *this;
    }
    Coroutine(const Coroutine&) = delete;
    ~Coroutine() {
        if (m_h) m_h.destroy();
    }
    Handle release() { return std::exchange(m_h, {}); }
    explicit operator bool() const { return static_cast<bool>(m_h); }

    // `co_await Child();` runs the child routine to its end within this one.
    struct NestedAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        void await_suspend(Handle parent) noexcept {
            parent.promise().wait.kind = detail::WaitKind::Nested;
            parent.promise().wait.nested = child.address();
        }
        void await_resume() const noexcept {}
    };
    NestedAwaiter operator co_await() && { return NestedAwaiter{release()}; }

private:
    Handle m_h;
};

// A running routine, used to stop it or to wait for it.
struct CoroutineHandle {
    std::shared_ptr<detail::CoroutineRecord> record;
    explicit operator bool() const { return static_cast<bool>(record); }
    bool IsRunning() const;
    bool await_ready() const noexcept { return !IsRunning(); }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait.kind = detail::WaitKind::Routine;
        h.promise().wait.routine = record;
    }
    void await_resume() const noexcept {}
};

namespace detail {
struct SimpleWait {
    WaitKind kind;
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Coroutine::Handle h) const noexcept {
        h.promise().wait.kind = kind;
        h.promise().wait.seconds = seconds;
    }
    void await_resume() const noexcept {}
};
struct PredicateWait {
    std::function<bool()> until;
    bool await_ready() const { return until(); }
    void await_suspend(Coroutine::Handle h) noexcept {
        h.promise().wait.kind = WaitKind::Until;
        h.promise().wait.predicate = std::move(until);
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Scaled game time.
inline detail::SimpleWait WaitForSeconds(float s) { return {detail::WaitKind::Seconds, s}; }
inline detail::SimpleWait WaitForSecondsRealtime(float s) { return {detail::WaitKind::RealSeconds, s}; }
// Resume in the next frame (the engine's `yield return null`).
inline detail::SimpleWait NextFrame() { return {detail::WaitKind::NextFrame, 0}; }
inline detail::SimpleWait WaitForEndOfFrame() { return {detail::WaitKind::EndOfFrame, 0}; }
inline detail::SimpleWait WaitForFixedUpdate() { return {detail::WaitKind::FixedUpdate, 0}; }
// Checked once per frame, after Update. Name the predicate before waiting on it:
//     auto ready = [this] { return m_loaded; };
//     co_await WaitUntil(ready);
// GCC 12 destroys a lambda written inside the co_await expression twice, which
// frees what it captured, so a temporary callable is refused at compile time.
template <typename F> detail::PredicateWait WaitUntil(F&& cond) {
    static_assert(std::is_lvalue_reference_v<F>, "WaitUntil: pass a named callable, not a temporary (see above)");
    return detail::PredicateWait{std::function<bool()>(cond)};
}
template <typename F> detail::PredicateWait WaitWhile(F&& cond) {
    static_assert(std::is_lvalue_reference_v<F>, "WaitWhile: pass a named callable, not a temporary (see above)");
    std::function<bool()> c(cond);
    return detail::PredicateWait{[c = std::move(c)] { return !c(); }};
}

// The engine's routine runner (one per runtime).
class CoroutineRunner {
public:
    CoroutineRunner();
    ~CoroutineRunner();
    CoroutineHandle Start(Component* owner, Coroutine routine);
    void Stop(const CoroutineHandle& h);
    void StopAll(const Component* owner);
    void StopAllOn(const class GameObject* go);
    void StopEverything();
    // Frame phases.
    void RunFixed();
    void RunFrame();  // after Update: seconds, next frame, predicates
    void RunEndOfFrame();
    size_t RunningCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
};

}  // namespace engine
