/*
 * Turns a tween's eased progress into typed values and passes them to a callback. ValueOps
 * supplies the arithmetic for one value type, and both plugin templates work only through it.
 * Startup fixes the change from start to end, and Apply computes each value afresh from the start
 * and that change, so rounding doesn't build up between updates. SetFrom rewrites the endpoints
 * and sets m_fixed, which makes a later Startup keep them. Startup has to run after SetFrom,
 * because only Startup brings the change in line with the new endpoints.
 */
#pragma once
// Plugins for plain values: a getter/setter pair (Tweens::To) and a free value
// reported to a callback (Tweens::Value). Float, int, Vector2, Vector3 and Color.

#include <climits>
#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Math.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

// Declared without a body, so a plugin for a type that has no specialization doesn't compile.
template <typename T> struct ValueOps;

template <> struct ValueOps<float> {
    using Change = float;
    static Change Diff(float end, float start) { return end - start; }
    // The factor isn't clamped, so it may pass 1: start 2, change 3 and factor 1.5 give 6.5.
    static float At(float start, Change c, double f) { return static_cast<float>(start + c * f); }
    static float Add(float a, float b) { return a + b; }
    static float Length(Change c) { return std::fabs(c); }
    static float Unpack(const float* v, int) { return v[0]; }
};

// Works in double throughout and returns to int only through Clamp. INT_MAX - INT_MIN is
// 4294967295, which overflows an int but is exact in a double.
template <> struct ValueOps<int> {
    using Change = double;  // the difference of two ints may not fit in one
    static int Clamp(double v) {
        // NaN would pass both range checks below and reach the cast, which is undefined for it.
        if (!(v == v)) return 0;
        if (v >= static_cast<double>(INT_MAX)) return INT_MAX;
        if (v <= static_cast<double>(INT_MIN)) return INT_MIN;
        // Rounds to the nearest whole number, where a bare cast would cut 2.6 down to 2. In the
        // default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
        return static_cast<int>(std::nearbyint(v));
    }
    static Change Diff(int end, int start) { return static_cast<double>(end) - static_cast<double>(start); }
    static int At(int start, Change c, double f) { return Clamp(static_cast<double>(start) + c * f); }
    // Saturates instead of wrapping: INT_MAX plus 1 stays INT_MAX.
    static int Add(int a, int b) { return Clamp(static_cast<double>(a) + static_cast<double>(b)); }
    static float Length(Change c) { return static_cast<float>(std::fabs(c)); }
    static int Unpack(const float* v, int) { return Clamp(v[0]); }
};

template <> struct ValueOps<Vector2> {
    using Change = Vector2;
    static Change Diff(Vector2 end, Vector2 start) { return end - start; }
    static Vector2 At(Vector2 start, Change c, double f) {
        return {static_cast<float>(start.x + c.x * f), static_cast<float>(start.y + c.y * f)};
    }
    static Vector2 Add(Vector2 a, Vector2 b) { return a + b; }
    static float Length(Change c) { return c.magnitude(); }
    // One number fills both axes; with any other count two floats are read, so the array must hold
    // them.
    static Vector2 Unpack(const float* v, int n) { return n == 1 ? Vector2{v[0], v[0]} : Vector2{v[0], v[1]}; }
};

template <> struct ValueOps<Vector3> {
    using Change = Vector3;
    static Change Diff(Vector3 end, Vector3 start) { return end - start; }
    static Vector3 At(Vector3 start, Change c, double f) {
        return {static_cast<float>(start.x + c.x * f), static_cast<float>(start.y + c.y * f),
                static_cast<float>(start.z + c.z * f)};
    }
    static Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
    static float Length(Change c) { return c.magnitude(); }
    static Vector3 Unpack(const float* v, int n) {
        if (n == 1) return {v[0], v[0], v[0]};  // a uniform value (a scale from 0)
        // A missing z becomes 0: the two numbers 4, 5 give (4, 5, 0).
        return {v[0], v[1], n >= 3 ? v[2] : 0.0f};
    }
};

template <> struct ValueOps<Color> {
    using Change = Color;
    static Change Diff(Color end, Color start) { return end - start; }
    static Color At(Color start, Change c, double f) {
        return {static_cast<float>(start.r + c.r * f), static_cast<float>(start.g + c.g * f),
                static_cast<float>(start.b + c.b * f), static_cast<float>(start.a + c.a * f)};
    }
    static Color Add(Color a, Color b) { return a + b; }
    // Alpha counts like the other channels, so a pure fade from 0 to 1 has length 1.
    static float Length(Change c) { return std::sqrt(c.r * c.r + c.g * c.g + c.b * c.b + c.a * c.a); }
    static Color Unpack(const float* v, int n) {
        // A single number fills alpha as well, so 0 means fully transparent black, while three
        // numbers leave alpha at 1.
        if (n == 1) return {v[0], v[0], v[0], v[0]};
        return {v[0], v[1], n >= 3 ? v[2] : 0.0f, n >= 4 ? v[3] : 1.0f};
    }
};

// Reads and writes through a getter and a setter.
template <typename T> class ValuePlugin final : public TweenPlugin {
    using Ops = ValueOps<T>;

public:
    // The getter isn't called here; m_start is a placeholder until Startup or SetFrom sets it.
    ValuePlugin(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_start(end), m_end(end) {}

    // Reads the start as late as possible, so the tween begins from the value the getter gives
    // now. A relative end is an offset until this point: with a current value of 10 and an end of
    // 5, the end becomes 15 and the returned length is 5.
    float Startup(bool relative) override {
        if (!m_fixed) {
            m_start = m_getter();
            if (relative) m_end = Ops::Add(m_start, m_end);
        }
        m_change = Ops::Diff(m_end, m_start);
        return Ops::Length(m_change);
    }
    // Each completed cycle adds one whole change: start 10, change 5, cycle 2 and eased 0.5 give
    // 10 + 5 * 2.5 = 22.5.
    void Apply(float eased, int64_t cycle) override {
        m_setter(Ops::At(m_start, m_change, static_cast<double>(cycle) + eased));
    }
    // With a current value of 10 and an end of 30, a given 4 plays from 4 to 30, or from 14 to 30
    // when relative. With no value it plays from 30 to 10.
    bool SetFrom(const float* value, int count, bool relative) override {
        // Without a value the tween plays back from its end value to the current one.
        T current = m_getter();
        T start = value ? Ops::Unpack(value, count) : m_end;
        if (relative) start = Ops::Add(current, start);
        // Must follow the choice of start above, which still needs the old end.
        if (!value) m_end = current;
        m_start = start;
        m_fixed = true;
        // Shows the start value at once, without waiting for the first Apply. The current value
        // was read before this, as the setter may change what the getter returns.
        m_setter(m_start);
        return true;
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_start;
    T m_end;
    typename Ops::Change m_change{};
    // Set once SetFrom has chosen the endpoints; Startup then neither reads the getter nor adds a
    // relative offset to the end.
    bool m_fixed = false;
};

// A free value from `from` to `to`, handed to a callback on every update.
template <typename T> class VirtualPlugin final : public TweenPlugin {
    using Ops = ValueOps<T>;

public:
    VirtualPlugin(T from, T to, std::function<void(T)> onValue)
        : m_start(from), m_end(to), m_onValue(std::move(onValue)) {}

    float Startup(bool relative) override {
        // From 10 to a relative 5 runs from 10 to 15. Endpoints set by SetFrom are already
        // absolute and are left alone.
        if (relative && !m_fixed) m_end = Ops::Add(m_start, m_end);
        m_change = Ops::Diff(m_end, m_start);
        return Ops::Length(m_change);
    }
    void Apply(float eased, int64_t cycle) override {
        // Calling an empty std::function throws, so a missing callback is skipped.
        if (m_onValue) m_onValue(Ops::At(m_start, m_change, static_cast<double>(cycle) + eased));
    }
    // There is no current value to read, so a relative start is measured from the end: for a tween
    // from 0 to 10, a given 3 plays from 3 to 10, or from 13 to 10 when relative. With no value
    // the endpoints swap, through locals so that neither is lost.
    bool SetFrom(const float* value, int count, bool relative) override {
        T start = value ? Ops::Unpack(value, count) : m_end;
        T end = value ? m_end : m_start;
        if (relative) start = Ops::Add(end, start);
        m_start = start;
        m_end = end;
        m_fixed = true;
        if (m_onValue) m_onValue(m_start);
        return true;
    }

private:
    T m_start;
    T m_end;
    std::function<void(T)> m_onValue;
    typename Ops::Change m_change{};
    bool m_fixed = false;
};

}  // namespace engine::detail
