/*
 * Moves a content rect inside a viewport by drag, wheel, inertia and direct positioning.
 * UpdateBounds measures both rects in viewport space, CalculateOffset tells how far the content
 * has left its limits, and SetContentAnchoredPosition applies the result and measures again.
 * Pointer handlers move the content at once, while LateUpdate adds the spring and the glide and
 * reports changes. Bounds must be fresh before CalculateOffset is used, and pending layout is
 * rebuilt before positions are computed from sizes. A drag across the scrolling axis can be handed
 * to a parent scroll rect.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/EventData.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

namespace {
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
}  // namespace

// Copies settings and the two references. Drag state, velocity, the previous-frame snapshot and
// the event listeners are left out, so a copy starts at rest.
ScrollRect::ScrollRect(const ScrollRect& o)
    : Component(o),
      horizontal(o.horizontal),
      vertical(o.vertical),
      movementType(o.movementType),
      elasticity(o.elasticity),
      inertia(o.inertia),
      decelerationRate(o.decelerationRate),
      scrollSensitivity(o.scrollSensitivity),
      forwardCrossDrags(o.forwardCrossDrags),
      m_content(o.m_content),
      m_viewport(o.m_viewport) {}

// The copied references still describe the source's objects until they are remapped to the clones.
void ScrollRect::OnCloned(const CloneMap& map) {
    m_content.Remap(map);
    m_viewport.Remap(map);
}

// Falls back to the object's own rect when no viewport is set or the reference finds nothing.
RectTransform* ScrollRect::viewport() const {
    if (m_viewport.isSet())
        if (RectTransform* v = m_viewport.Get(this, "viewport")) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

// Moves a value toward a target like a critically damped spring. The velocity is both input and
// output, so the caller must keep it between frames for a smooth path.
float ScrollRect::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float dt) {
    // Written as a negation so that NaN returns here as well as zero and negative times.
    if (!(dt > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // A cheap approximation of exp(-x), which stays stable when the time step is long.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Mathf::Clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    // True when the step would pass the target, or when the value already rests on it: the result
    // snaps to the target and the velocity becomes zero.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / dt;
    }
    return output;
}

// Visible stretch for a given pull past the edge. It grows ever more slowly and stays below
// viewSize: a pull of 100 in a view of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
float ScrollRect::RubberDelta(float overStretching, float viewSize) {
    if (!(viewSize > 0)) return 0;
    return (1 - 1 / ((std::fabs(overStretching) * 0.55f / viewSize) + 1)) * viewSize * Mathf::Sign(overStretching);
}

// Transforms all four corners and takes their extremes, so rotated or mirrored content still gets
// an upright box. Without content or viewport the bounds are empty.
ScrollRect::Bounds ScrollRect::ContentBoundsInView() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    Affine2D toView = v->worldToLocal() * c->localToWorld();
    Rect r = c->rect();
    Vector2 p[4] = {toView.Apply({r.xMin(), r.yMin()}), toView.Apply({r.xMin(), r.yMax()}),
                    toView.Apply({r.xMax(), r.yMax()}), toView.Apply({r.xMax(), r.yMin()})};
    Bounds b{p[0], p[0]};
    for (auto& q : p) {
        b.min = {std::min(b.min.x, q.x), std::min(b.min.y, q.y)};
        b.max = {std::max(b.max.x, q.x), std::max(b.max.y, q.y)};
    }
    return b;
}

void ScrollRect::UpdateBounds() {
    RectTransform* v = viewport();
    if (!v) return;
    Rect vr = v->rect();
    m_viewBounds = {vr.min(), vr.max()};
    m_contentBounds = ContentBoundsInView();
    RectTransform* c = content();
    if (!c) return;
    // Content smaller than the view behaves as if it filled the view, placed by its pivot.
    Vector2 size = m_contentBounds.size();
    Vector2 center = (m_contentBounds.min + m_contentBounds.max) * 0.5f;
    Vector2 excess = m_viewBounds.size() - size;
    Vector2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        if (At(excess, a) > 0) {
            // Shifts the centre so that the enlarged box extends away from the pivot side. With a
            // view of 0 to 100, content of 40 to 100 and pivot 1, the centre goes from 70 to 50
            // and the box becomes 0 to 100, so no correction is called for.
            At(center, a) -= At(excess, a) * (At(pivot, a) - 0.5f);
            At(size, a) = At(m_viewBounds.size(), a);
        }
    }
    m_contentBounds = {center - size * 0.5f, center + size * 0.5f};
}

// The correction that brings the content back to its limits after a move by delta; zero when it is
// within them. With a view of 0 to 100 and content of 0 to 300, a delta of 20 opens a gap on the
// left and gives -20. UpdateBounds makes the content at least as large as the view, so on each
// axis a gap can open at one edge at a time.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    Vector2 min = m_contentBounds.min, max = m_contentBounds.max;
    if (horizontal) {
        min.x += delta.x;
        max.x += delta.x;
        float maxOffset = m_viewBounds.max.x - max.x;
        float minOffset = m_viewBounds.min.x - min.x;
        if (minOffset < -0.001f) offset.x = minOffset;
        else if (maxOffset > 0.001f) offset.x = maxOffset;
    }
    if (vertical) {
        min.y += delta.y;
        max.y += delta.y;
        float maxOffset = m_viewBounds.max.y - max.y;
        float minOffset = m_viewBounds.min.y - min.y;
        if (maxOffset > 0.001f) offset.y = maxOffset;
        else if (minOffset < -0.001f) offset.y = minOffset;
    }
    return offset;
}

// An axis that does not scroll keeps its present value, whatever the caller worked out for it. The
// bounds are refreshed after a move because callers go on using them.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content();
    if (!c) return;
    Vector2 cur = c->anchoredPosition();
    if (!horizontal) p.x = cur.x;
    if (!vertical) p.y = cur.y;
    if (p.x == cur.x && p.y == cur.y) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

// Content sized by a layout may still have its old size while a rebuild is pending, which would
// make limits and normalized positions wrong.
void ScrollRect::EnsureLayout() {
    UISystem& ui = UISystem::Get();
    if (ui.PendingLayoutCount() > 0) ui.RebuildLayout();
}

Vector2 ScrollRect::normalizedPosition() { return {horizontalNormalizedPosition(), verticalNormalizedPosition()}; }

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Share of the hidden width lying left of the view, 0 at the left end and 1 at the right. Content
// 300 wide in a view of 100 that starts 50 to its left gives 50 / 200 = 0.25.
float ScrollRect::horizontalNormalizedPosition() {
    UpdateBounds();
    float hidden = m_contentBounds.size().x - m_viewBounds.size().x;
    // With nothing hidden there is no range to divide by, so the answer is one of the two ends.
    if (hidden <= 0.0001f) return m_viewBounds.min.x > m_contentBounds.min.x ? 1.0f : 0.0f;
    return (m_viewBounds.min.x - m_contentBounds.min.x) / hidden;
}

// Runs upward: 0 shows the bottom of the content and 1 its top.
float ScrollRect::verticalNormalizedPosition() {
    UpdateBounds();
    float hidden = m_contentBounds.size().y - m_viewBounds.size().y;
    if (hidden <= 0.0001f) return m_viewBounds.min.y > m_contentBounds.min.y ? 1.0f : 0.0f;
    return (m_viewBounds.min.y - m_contentBounds.min.y) / hidden;
}

// Inverse of the getters, for one axis. With 200 hidden, 0.25 puts the content's lower edge 50
// before the view's, and the local position moves by the difference to the present edge. The value
// is not clamped to 0..1, and the horizontal and vertical switches are not consulted.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content();
    if (!c || !std::isfinite(value)) return;
    EnsureLayout();
    UpdateBounds();
    float hidden = At(m_contentBounds.size(), axis) - At(m_viewBounds.size(), axis);
    float contentMin = At(m_viewBounds.min, axis) - value * hidden;
    Vector3 local = c->localPosition();
    float current = axis == 0 ? local.x : local.y;
    float next = current + contentMin - At(m_contentBounds.min, axis);
    if (std::fabs(next - current) > 0.01f) {
        (axis == 0 ? local.x : local.y) = next;
        c->SetLocalPosition(local);
        // Stops the glide on this axis, which would otherwise carry the content away from the
        // position just set.
        At(m_velocity, axis) = 0;
        UpdateBounds();
    }
}

// The search starts at the parent so that this component does not find itself.
ScrollRect* ScrollRect::ParentScroll() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return p ? p->gameObject()->GetComponentInParent<ScrollRect>() : nullptr;
}

// True when the pointer moves mainly along the axis this rect does not scroll: for a vertical
// list, a movement of (10, 3) counts as across. With both axes on, or both off, nothing is across.
bool ScrollRect::StartsAcross(const PointerEventData& e) const {
    Vector2 d = e.position - e.pressPosition;
    // A drag can begin before the pointer has left the press point; the last movement then gives
    // the direction.
    if (d.sqrMagnitude() == 0) d = e.delta;
    if (vertical && !horizontal) return std::fabs(d.x) > std::fabs(d.y);
    if (horizontal && !vertical) return std::fabs(d.y) > std::fabs(d.x);
    return false;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != InputButton::Left) return;
    // Pressing catches gliding content. The direction of the drag is not known yet, so the parent
    // is told as well and stops its own glide.
    m_velocity = {};
    if (forwardCrossDrags)
        if (ScrollRect* p = ParentScroll())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                p->gameObject(), e, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != InputButton::Left || !isActiveAndEnabled()) return;
    // The choice between own and parent's drag is made here once and holds until OnEndDrag.
    m_forwarding = false;
    if (forwardCrossDrags && StartsAcross(e)) {
        if (ScrollRect* p = ParentScroll()) {
            m_forwarding = true;
            ExecuteEvents::Execute<IBeginDragHandler>(p->gameObject(), e, &IBeginDragHandler::OnBeginDrag);
            return;
        }
    }
    RectTransform* v = viewport();
    if (!v || !content()) return;
    UpdateBounds();
    m_pointerStartLocalCursor = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera,
                                                             m_pointerStartLocalCursor);
    // OnDrag measures from these two starting values, the pointer in viewport space and the
    // content's anchored position.
    m_contentStartPosition = content()->anchoredPosition();
    m_dragging = true;
    m_onBeginDrag.Invoke(e);
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (m_forwarding) {
        if (ScrollRect* p = ParentScroll())
            ExecuteEvents::Execute<IDragHandler>(p->gameObject(), e, &IDragHandler::OnDrag);
        return;
    }
    if (!m_dragging || e.button != InputButton::Left || !isActiveAndEnabled()) return;
    RectTransform* v = viewport();
    Vector2 cursor;
    if (!v || !RectTransformUtility::ScreenPointToLocalPointInRectangle(v, e.position, e.pressEventCamera, cursor))
        return;
    UpdateBounds();
    // Computed from the start of the drag, not from the last event, so clamping and stretching do
    // not add up over many events.
    Vector2 position = m_contentStartPosition + (cursor - m_pointerStartLocalCursor);
    Vector2 offset = CalculateOffset(position - content()->anchoredPosition());
    position += offset;
    // The offset has just put the content on its limit; the damped part of the pull is now given
    // back. Pulled 100 past the edge of a view of 100, the content rests about 35.5 past it.
    // Clamped movement stays on the limit.
    if (movementType == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, m_viewBounds.size().x);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, m_viewBounds.size().y);
    }
    SetContentAnchoredPosition(position);
    m_onDrag.Invoke(e);
}

// The velocity is left as it is, so LateUpdate can carry on with the glide.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (m_forwarding) {
        m_forwarding = false;
        if (ScrollRect* p = ParentScroll())
            ExecuteEvents::Execute<IEndDragHandler>(p->gameObject(), e, &IEndDragHandler::OnEndDrag);
        return;
    }
    if (e.button != InputButton::Left) return;
    if (!m_dragging) return;
    m_dragging = false;
    m_onEndDrag.Invoke(e);
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content()) return;
    EnsureLayout();
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y *= -1;  // wheel up shows what is above: the content moves down
    if (vertical && !horizontal) {
        // On a one-axis rect the stronger wheel axis drives the scrolling: for a vertical list a
        // delta of (5, -1) becomes (0, 5).
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    // Lets LateUpdate use a softer spring for this frame, and is cleared at its end.
    if (e.IsScrolling()) m_scrolling = true;
    Vector2 position = content()->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may go past its limit here; LateUpdate springs it back.
    if (movementType == MovementType::Clamped) position += CalculateOffset(position - content()->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

// Remembers what LateUpdate compares against next time, both to notice a change and to estimate
// the drag velocity.
void ScrollRect::UpdatePrevData() {
    RectTransform* c = content();
    m_prevPosition = c ? c->anchoredPosition() : Vector2{};
    m_prevViewBounds = m_viewBounds;
    m_prevContentBounds = m_contentBounds;
    m_hasPrev = true;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content();
    if (!c) return;
    EnsureLayout();
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    if (dt > 0) {
        // While dragging, the pointer alone decides the position, so spring and glide wait for the
        // release.
        if (!m_dragging && (offset.sqrMagnitude() > 0 || m_velocity.sqrMagnitude() > 0)) {
            Vector2 position = c->anchoredPosition();
            for (int a = 0; a < 2; ++a) {
                if (movementType == MovementType::Elastic && At(offset, a) != 0) {
                    float speed = At(m_velocity, a);
                    float smoothTime = m_scrolling ? elasticity * 3.0f : elasticity;
                    float cur = At(c->anchoredPosition(), a);
                    At(position, a) = SmoothDamp(cur, cur + At(offset, a), speed, smoothTime, Mathf::Infinity, dt);
                    // Speeds under one unit per second are dropped, so that the motion comes to an
                    // end instead of creeping on.
                    if (std::fabs(speed) < 1) speed = 0;
                    At(m_velocity, a) = speed;
                } else if (inertia) {
                    // The rate is the share of velocity left after one second, raised to the frame
                    // time so that the glide does not depend on the frame rate. With 0.135 a speed
                    // of 1000 falls to 135 in a second.
                    At(m_velocity, a) *= std::pow(Mathf::Clamp01(decelerationRate), dt);
                    if (std::fabs(At(m_velocity, a)) < 1) At(m_velocity, a) = 0;
                    At(position, a) += At(m_velocity, a) * dt;
                } else {
                    At(m_velocity, a) = 0;
                }
            }
            // The glide may have crossed a limit in this step, so clamped content is put back
            // before the move is applied.
            if (movementType == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
            SetContentAnchoredPosition(position);
        }
        if (m_dragging && inertia) {
            // Movement since the last snapshot, blended in gradually so that one jerky frame does
            // not set the speed at release. A frame of 0.02 seconds weighs the fresh value by 0.2.
            Vector2 fresh = (c->anchoredPosition() - m_prevPosition) / dt;
            m_velocity = Vector2::Lerp(m_velocity, fresh, dt * 10);
        }
    }
    if (!m_hasPrev || !(m_viewBounds == m_prevViewBounds) || !(m_contentBounds == m_prevContentBounds) ||
        !(c->anchoredPosition() == m_prevPosition)) {
        m_onValueChanged.Invoke(normalizedPosition());
        // Taken after the listeners have run, so a position they set themselves is part of the
        // snapshot and is not reported again in the next frame.
        UpdatePrevData();
    }
    m_scrolling = false;
}

// Without a snapshot the next LateUpdate that finds content reports the value, even if nothing has
// moved.
void ScrollRect::OnEnable() { m_hasPrev = false; }

// Drops a drag in progress without invoking the end-drag event, and clears the velocity so that
// enabling again does not resume an old glide.
void ScrollRect::OnDisable() {
    m_dragging = false;
    m_forwarding = false;
    m_scrolling = false;
    m_velocity = {};
}

void ScrollRect::Serialize(PropertyVisitor& v) {
    v.Field("horizontal", horizontal);
    v.Field("vertical", vertical);
    v.Field("movementType", movementType);
    v.Field("elasticity", elasticity);
    v.Field("inertia", inertia);
    v.Field("decelerationRate", decelerationRate);
    v.Field("scrollSensitivity", scrollSensitivity);
    v.Field("forwardCrossDrags", forwardCrossDrags);
    // The references are stored as paths. On reading, a path that has not changed leaves the
    // present reference alone.
    std::string c = m_content.path(), vp = m_viewport.path();
    v.Field("content", c);
    v.Field("viewport", vp);
    if (v.IsReading()) {
        if (c != m_content.path()) m_content.SetPath(c);
        if (vp != m_viewport.path()) m_viewport.SetPath(vp);
        // Values the spring and the glide cannot work with are replaced: a NaN here would spread
        // into the content's position.
        if (!std::isfinite(elasticity) || elasticity < 0) elasticity = 0.1f;
        if (!std::isfinite(decelerationRate)) decelerationRate = 0.135f;
    }
}

}  // namespace engine
