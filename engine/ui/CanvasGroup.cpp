/*
 * Combines the canvas groups at and above a transform into one answer about alpha, interaction or
 * raycasts. The answers aren't cached: each query walks up the parents again. Widgets are told
 * only of changes that can affect interaction.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"
#include "engine/ui/Selectable.h"

namespace engine {

namespace {
// Calls f on active groups from the transform upward until f returns false. A group that ignores
// its parents still counts itself before ending the walk; an inactive one is skipped and can't end
// it.
template <typename F> void ForGroups(const Transform* t, F&& f) {
    for (; t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->isActiveAndEnabled()) continue;
            if (!f(g)) return;
            if (g->ignoreParentGroups()) return;
        }
    }
}
}  // namespace

void CanvasGroup::SetAlpha(float a) { VisibleChanges::Set(m_alpha, std::isfinite(a) ? Mathf::Clamp01(a) : 1.0f); }

void CanvasGroup::SetInteractable(bool on) {
    if (on == m_interactable) return;
    m_interactable = on;
    NotifyWidgets();
}

void CanvasGroup::SetIgnoreParentGroups(bool on) {
    if (on == m_ignoreParentGroups) return;
    m_ignoreParentGroups = on;
    NotifyWidgets();
}

bool CanvasGroup::AllowsInteraction(const Transform* t) {
    bool ok = true;
    // The assignment both stores the answer and returns it, so the first group that refuses stops
    // the walk. With no groups the answer stays true.
    ForGroups(t, [&](CanvasGroup* g) { return ok = g->m_interactable; });
    return ok;
}

bool CanvasGroup::AllowsRaycasts(const Transform* t) {
    bool ok = true;
    ForGroups(t, [&](CanvasGroup* g) { return ok = g->m_blocksRaycasts; });
    return ok;
}

float CanvasGroup::Alpha(const Transform* t) {
    float a = 1;
    ForGroups(t, [&](CanvasGroup* g) {
        // Two nested groups at 0.5 each give 0.25.
        a *= g->m_alpha;
        return true;
    });
    return a;
}

void CanvasGroup::NotifyWidgets() {
    if (!gameObject() || gameObject()->isTemplate()) return;
    for (auto* s : gameObject()->GetComponentsInChildren<Selectable>(true)) s->OnCanvasGroupChanged();
}

void CanvasGroup::Serialize(PropertyVisitor& v) {
    v.Field("alpha", m_alpha);
    v.Field("interactable", m_interactable);
    v.Field("blocksRaycasts", m_blocksRaycasts);
    v.Field("ignoreParentGroups", m_ignoreParentGroups);
    // Sends the loaded value through the setter, which clamps it to 0..1 and turns a non-finite
    // one into 1.
    if (v.IsReading()) SetAlpha(m_alpha);
}

}  // namespace engine
