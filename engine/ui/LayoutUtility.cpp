/*
 * Answers size queries by scanning the components of a rect's object through Property, which picks
 * one value by priority. The public methods choose the getter for the axis, 0 for width and any
 * other value for height. Nothing is cached, so each call reads what the components report at that
 * moment.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UITypeRoles.h"

namespace engine {

namespace {
// Runs one getter over the enabled layout elements. Values 50 and 80 at priority 0 give 80; adding
// 30 at priority 1 gives 30, because a higher priority wins even with a smaller value.
template <typename F> float Property(const RectTransform* rect, F&& get, float fallback) {
    if (!rect) return fallback;
    float value = fallback;
    // Starts far below ordinary priorities, so that the first element with an opinion replaces the
    // fallback.
    int priority = -1000000;
    for (auto& c : rect->gameObject()->components()) {
        auto* e = detail::AsLayoutElement(c.get());
        if (!e || (c->IsBehaviour() && !c->isActiveAndEnabled())) continue;
        float v = get(e);
        // Skipped before the priority is looked at, so a high-priority element without an opinion
        // does not hide a lower one that has one.
        if (v < 0 || !std::isfinite(v)) continue;
        int p = e->layoutPriority();
        if (p > priority) {
            priority = p;
            value = v;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](ILayoutElement* e) { return e->minWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement* e) { return e->minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float pref = axis == 0 ? Property(
                                 rect, [](ILayoutElement* e) { return e->preferredWidth(); }, 0)
                           : Property(
                                 rect, [](ILayoutElement* e) { return e->preferredHeight(); }, 0);
    // The preferred size is not allowed below the minimum: minimum 100 and preferred 60 give 100.
    return std::max(GetMinSize(rect, axis), pref);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Property(
                           rect, [](ILayoutElement* e) { return e->flexibleWidth(); }, 0)
                     : Property(
                           rect, [](ILayoutElement* e) { return e->flexibleHeight(); }, 0);
}

// A missing rect counts as ignored, so callers can pass the result of a failed rect lookup. A
// disabled ignorer has no effect.
bool LayoutUtility::IgnoresLayout(const RectTransform* rect) {
    if (!rect) return true;
    for (auto& c : rect->gameObject()->components()) {
        auto* i = detail::AsLayoutIgnorer(c.get());
        if (i && c->isActiveAndEnabled() && i->ignoreLayout()) return true;
    }
    return false;
}

}  // namespace engine
