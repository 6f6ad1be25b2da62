/*
 * Keeps the padding, marks a visible change when it really changes, and works out the clipping
 * rect afresh from the object's current rect at each call.
 */
#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

void RectMask2D::SetPadding(float left, float bottom, float right, float top) {
    const float p[4] = {left, bottom, right, top};
    if (std::equal(p, p + 4, m_padding)) return;
    std::copy(p, p + 4, m_padding);
    VisibleChanges::Mark();
}

Rect RectMask2D::ClipRect() const {
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    float x0 = r.xMin() + paddingLeft(), x1 = r.xMax() - paddingRight();
    float y0 = r.yMin() + paddingBottom(), y1 = r.yMax() - paddingTop();
    // Padding wider than the rect collapses it instead of turning it inside out: with edges 0 and
    // 100, left 70 and right 50 give 70 to 70.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void RectMask2D::Serialize(PropertyVisitor& v) {
    std::vector<float> p(m_padding, m_padding + 4);
    v.Field("padding", p);
    // A list of any other length leaves the present padding as it was.
    if (v.IsReading() && p.size() == 4) SetPadding(p[0], p[1], p[2], p[3]);
}

}  // namespace engine
