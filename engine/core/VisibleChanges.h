#pragma once
// Whether the screen may look different from the last drawn frame. Whatever
// changes what is drawn (a transform, the look of a renderer or graphic, a
// camera, an object's or component's active state, a running animation, input)
// marks it as it happens; the render system draws a frame only when something
// is marked and clears the mark once the frame is drawn. Nothing walks the
// scene to find changes, so an unchanged frame costs nothing to skip.
//
// A renderer that draws from state of its own marks when that state changes.

#include <atomic>
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class VisibleChanges {
public:
    static void Mark() { s_marked.store(true, std::memory_order_relaxed); }
    static bool marked() { return s_marked.load(std::memory_order_relaxed); }
    static void Clear() { s_marked.store(false, std::memory_order_relaxed); }

    // What decides the draw order changed: something that draws may have come in
    // (activated, enabled, added, attached while active), moved among its siblings,
    // or changed its sorting layer or order; or an object is being destroyed. The
    // render system keeps its ordered list until this count moves, and skips the
    // entries that went inactive or disabled since.
    static void MarkOrder() {
        s_order.fetch_add(1, std::memory_order_relaxed);
        Mark();
    }
    static uint64_t orderChanges() { return s_order.load(std::memory_order_relaxed); }

    // Assigns and marks when the value differs (exactly: a tiny step still counts).
    template <typename T, typename U> static void Set(T& field, U&& value) {
        if (Same(field, value)) return;
        field = static_cast<U&&>(value);
        Mark();
    }

private:
    template <typename T, typename U> static bool Same(const T& a, const U& b) { return a == b; }
    static bool Same(const Vector2& a, const Vector2& b) { return a.x == b.x && a.y == b.y; }
    static bool Same(const Vector3& a, const Vector3& b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
    static inline std::atomic<bool> s_marked{true};
    static inline std::atomic<uint64_t> s_order{0};
};

}  // namespace engine
