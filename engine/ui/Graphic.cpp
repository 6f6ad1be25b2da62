/*
 * Keeps a graphic's colour and fade tint, and reports changes to the redraw and layout systems.
 * CrossFadeColor sets up a fade and registers it with UISystem, StepFade then moves the tint until
 * it returns false, and DrawColor combines colour, tint and group alpha.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The fade members keep their defaults: a copy made in mid-fade stays at the tint of that moment.
// Copying m_fading would make CrossFadeColor skip RegisterFade for an object that was never
// registered.
Graphic::Graphic(const Graphic& o)
    : Component(o),
      m_color(o.m_color),
      m_raycastTarget(o.m_raycastTarget),
      m_material(o.m_material),
      m_tint(o.m_tint) {}

void Graphic::SetColor(Color c) { VisibleChanges::Set(m_color, c); }

bool Graphic::isGray() const { return !m_material.empty() && EndsWith(m_material, "UIGray"); }

RectTransform* Graphic::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

Canvas* Graphic::canvas() const { return Canvas::Of(transform()); }

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_tint.a;
    // Written as a negation so that a NaN duration also jumps to the target.
    if (!(duration > 0) || !isActiveAndEnabled()) {
        VisibleChanges::Set(m_tint, target);
        m_fading = false;
        return;
    }
    // Starts from the tint shown now, so a new target in mid-fade causes no jump.
    m_fadeFrom = m_tint;
    m_fadeTo = target;
    m_fadeTime = 0;
    m_fadeDuration = duration;
    m_fadeUnscaled = ignoreTimeScale;
    if (!m_fading) {
        m_fading = true;
        UISystem::Get().RegisterFade(this);
    }
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    CrossFadeColor(m_tint.WithAlpha(alpha), duration, ignoreTimeScale, true);
}

bool Graphic::StepFade(float scaledDt, float unscaledDt) {
    if (!m_fading) return false;
    m_fadeTime += m_fadeUnscaled ? unscaledDt : scaledDt;
    float t = m_fadeDuration > 0 ? Mathf::Clamp01(m_fadeTime / m_fadeDuration) : 1.0f;
    // With a duration of 0.2, steps of 0.05 give t = 0.25, 0.5, 0.75 and 1; the last one returns
    // false.
    VisibleChanges::Set(m_tint, Color::Lerp(m_fadeFrom, m_fadeTo, t));
    if (t >= 1.0f) m_fading = false;
    return m_fading;
}

Color Graphic::DrawColor() const {
    Color c = m_color * m_tint;
    c.a *= CanvasGroup::Alpha(transform());
    return c;
}

void Graphic::SetLayoutDirty() {
    VisibleChanges::Mark();  // what sizes the graphic changes how it looks too
    if (!gameObject() || gameObject()->isTemplate() || !gameObject()->activeInHierarchy()) return;
    UISystem::Get().MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnEnable() { SetLayoutDirty(); }

void Graphic::OnDisable() {
    // Leaving the layout changes the parent's; finish a running fade at its end.
    if (m_fading) {
        VisibleChanges::Set(m_tint, m_fadeTo);
        m_fading = false;
    }
    // Asked for directly, because SetLayoutDirty ignores objects that are not active in the
    // hierarchy.
    if (gameObject() && !gameObject()->isTemplate()) UISystem::Get().MarkLayoutForRebuild(rectTransform());
}

void Graphic::OnTransformParentChanged() { SetLayoutDirty(); }

void Graphic::Serialize(PropertyVisitor& v) {
    v.Field("color", m_color);
    v.Field("raycastTarget", m_raycastTarget);
    v.Field("material", m_material);
}

}  // namespace engine
