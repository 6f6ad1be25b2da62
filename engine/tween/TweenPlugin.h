#pragma once
// What a tween animates: the plugin reads the start value, writes the value for
// an eased fraction and knows whether its target still exists. Plugins live in
// the pooled tween record itself when they fit, so a recycled tween allocates nothing.

#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/tween/Ease.h"

namespace engine::detail {

class TweenPlugin {
public:
    virtual ~TweenPlugin() = default;
    // False once the object written to is gone.
    virtual bool Alive() const { return true; }
    // Reads the start value (unless From fixed it) and applies relative; returns
    // the distance covered, which speed-based tweens turn into their duration.
    virtual float Startup(bool relative) = 0;
    // Writes the value at an eased fraction; `cycle` is the number of finished
    // loops of an incremental tween (0 otherwise).
    virtual void Apply(float eased, int64_t cycle) = 0;
    // The tween's linear time fraction and ease; plugins made of several swings
    // ease each swing instead of the whole.
    virtual void ApplyFraction(float fraction, Ease ease, float overshoot, float period, int64_t cycle) {
        Apply(Evaluate(ease, fraction, overshoot, period), cycle);
    }
    // From: `value` (count components) or nullptr for the tween's own end value.
    // Sets the start value at once. False when the kind has no From.
    virtual bool SetFrom(const float* value, int count, bool relative) { return false; }
    virtual bool SetPathClosed(bool closed) { return false; }
    virtual bool SetLookAhead(float lookAhead, int axis) { return false; }
};

// Inline storage for one plugin, with a heap fallback for large ones.
class PluginSlot {
public:
    PluginSlot() = default;
    PluginSlot(const PluginSlot&) = delete;
    PluginSlot& operator=(const PluginSlot&) = delete;
    ~PluginSlot() { Reset(); }

    template <typename P, typename... A> P* Emplace(A&&... args) {
        static_assert(std::is_base_of_v<TweenPlugin, P>);
        Reset();
        P* p;
        if constexpr (sizeof(P) <= kInline && alignof(P) <= alignof(std::max_align_t)) {
            p = new (m_buffer) P(std::forward<A>(args)...);
            m_inline = true;
        } else {
            p = new P(std::forward<A>(args)...);
            m_inline = false;
        }
        m_plugin = p;
        return p;
    }
    void Reset() {
        if (!m_plugin) return;
        if (m_inline) m_plugin->~TweenPlugin();
        else delete m_plugin;
        m_plugin = nullptr;
    }
    TweenPlugin* get() const { return m_plugin; }

private:
    static constexpr size_t kInline = 192;
    TweenPlugin* m_plugin = nullptr;
    bool m_inline = false;
    alignas(std::max_align_t) unsigned char m_buffer[kInline];
};

}  // namespace engine::detail
