/*
 * Keeps a value inside its range and mirrors it in the anchors or fill amount of the fill and
 * handle. Writes through the setters meet in Set, which clamps, stores, redraws and then notifies.
 * Pointer input takes the opposite path: a screen point becomes a 0..1 position along the sliding
 * area, then a value, and then goes through the same Set.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/EventData.h"
#include "engine/ui/Image.h"

namespace engine {

// Listeners of onValueChanged and the grab offset are not copied.
Slider::Slider(const Slider& o)
    : Selectable(o),
      m_minValue(o.m_minValue),
      m_maxValue(o.m_maxValue),
      m_value(o.m_value),
      m_wholeNumbers(o.m_wholeNumbers),
      m_direction(o.m_direction),
      m_fillRect(o.m_fillRect),
      m_handleRect(o.m_handleRect) {}

void Slider::OnCloned(const CloneMap& map) {
    Selectable::OnCloned(map);
    m_fillRect.Remap(map);
    m_handleRect.Remap(map);
}

float Slider::ClampValue(float v) const {
    // NaN and infinity are replaced first, because clamping cannot be relied on to remove a NaN.
    if (!std::isfinite(v)) v = m_minValue;
    // The bounds are sorted, so a minimum above the maximum still gives a valid clamp.
    float lo = std::min(m_minValue, m_maxValue), hi = std::max(m_minValue, m_maxValue);
    v = Mathf::Clamp(v, lo, hi);
    if (m_wholeNumbers) v = std::round(v);
    return v;
}

float Slider::value() const { return m_wholeNumbers ? std::round(m_value) : m_value; }

void Slider::Set(float v, bool sendCallback) {
    v = ClampValue(v);
    // Compared after clamping: with the value at a maximum of 1, asking for 5 changes nothing and
    // sends no event.
    if (v == m_value) return;
    m_value = v;
    UpdateVisuals();
    // Sent last, so a listener already sees the stored value and the updated visuals.
    if (sendCallback) m_onValueChanged.Invoke(v);
}

void Slider::SetMinValue(float v) {
    if (!std::isfinite(v) || v == m_minValue) return;
    m_minValue = v;
    Set(m_value, true);
    // Set returns early when the value itself still fits, yet its relative position has moved.
    // With a range of 0..10 and a value of 5, raising the minimum to 4 keeps 5 but moves the
    // handle from 0.5 to about 0.17.
    UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
    if (!std::isfinite(v) || v == m_maxValue) return;
    m_maxValue = v;
    Set(m_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool on) {
    if (on == m_wholeNumbers) return;
    m_wholeNumbers = on;
    Set(m_value, true);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    // An empty range has no relative position, so it counts as the start.
    if (Mathf::Approximately(m_minValue, m_maxValue)) return 0;
    return Mathf::InverseLerp(m_minValue, m_maxValue, value());
}

void Slider::SetNormalizedValue(float v) { SetValue(Mathf::Lerp(m_minValue, m_maxValue, v)); }

void Slider::SetDirection(Direction d) {
    m_direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* r) {
    m_fillRect.Set(r);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* r) {
    m_handleRect.Set(r);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings the value into range silently; enabling a slider does not notify listeners.
    Set(m_value, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    if (!gameObject() || gameObject()->isTemplate()) return;
    float n = normalizedValue();
    int a = axis();
    if (RectTransform* fill = fillRect()) {
        auto* img = fill->gameObject()->GetComponent<Image>();
        if (img && img->type() == Image::Type::Filled) {
            img->SetFillAmount(n);
        } else {
            Vector2 amin{0, 0}, amax{1, 1};
            // The fill stretches from the side where the value starts. At n = 0.3, left to right
            // spans 0..0.3 and right to left spans 0.7..1.
            if (reverse()) {
                (a == 0 ? amin.x : amin.y) = 1 - n;
            } else {
                (a == 0 ? amax.x : amax.y) = n;
            }
            fill->SetAnchors(amin, amax);
        }
    }
    if (RectTransform* handle = handleRect()) {
        // Starts from the current anchors, so the handle's placement across the slider is kept.
        Vector2 amin = handle->anchorMin(), amax = handle->anchorMax();
        float p = reverse() ? 1 - n : n;
        if (a == 0) {
            amin.x = amax.x = p;
        } else {
            amin.y = amax.y = p;
        }
        handle->SetAnchors(amin, amax);
    }
}

void Slider::UpdateDrag(PointerEventData& e) {
    // The value follows the pointer along the area the fill or handle moves in.
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect()) area = dynamic_cast<RectTransform*>(h->parent());
    if (!area)
        if (RectTransform* f = fillRect()) area = dynamic_cast<RectTransform*>(f->parent());
    if (!area) return;
    Rect r = area->rect();
    float length = axis() == 0 ? r.width : r.height;
    if (length <= 0) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(area, e.position, e.pressEventCamera, local)) return;
    // Takes off the grab point within the handle, so the handle does not jump to centre itself on
    // the pointer.
    local -= m_offset;
    // r.x and r.y are the area's lower edges in its local space. With r.x = -100 and a width of
    // 200, local.x = 50 gives 0.75, or 0.25 when reversed.
    float t = axis() == 0 ? (local.x - r.x) / length : (local.y - r.y) / length;
    t = Mathf::Clamp01(t);
    SetNormalizedValue(reverse() ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
    Selectable::OnPointerDown(e);
    // Cleared on each press, so an offset from an earlier grab does not shift a press on the
    // track.
    m_offset = {};
    RectTransform* h = handleRect();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(h, e.position, e.enterEventCamera)) {
        // Grabbing the handle keeps it where it was taken.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(h, e.position, e.pressEventCamera, local))
            m_offset = local;
        // Taking hold of the handle leaves the value alone until the drag begins; a press
        // elsewhere moves it at once.
        return;
    }
    UpdateDrag(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (!IsActive() || !IsInteractable() || e.button != InputButton::Left) return;
    UpdateDrag(e);
}

void Slider::Serialize(PropertyVisitor& v) {
    Selectable::Serialize(v);
    v.Field("minValue", m_minValue);
    v.Field("maxValue", m_maxValue);
    v.Field("wholeNumbers", m_wholeNumbers);
    v.Field("value", m_value);
    v.Field("direction", m_direction);
    std::string fill = m_fillRect.path(), handle = m_handleRect.path();
    v.Field("fillRect", fill);
    v.Field("handleRect", handle);
    if (v.IsReading()) {
        if (fill != m_fillRect.path()) m_fillRect.SetPath(fill);
        if (handle != m_handleRect.path()) m_handleRect.SetPath(handle);
        // The limits are repaired before the value is clamped, since ClampValue uses them. The
        // value is assigned directly, so loading sends no event.
        if (!std::isfinite(m_minValue)) m_minValue = 0;
        if (!std::isfinite(m_maxValue)) m_maxValue = 1;
        m_value = ClampValue(m_value);
    }
}

}  // namespace engine
