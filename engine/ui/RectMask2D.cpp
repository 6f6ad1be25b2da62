#include "engine/ui/RectMask2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

Rect RectMask2D::ClipRect() const {
    RectTransform* rt = gameObject() ? gameObject()->rectTransform() : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    float x0 = r.xMin() + paddingLeft, x1 = r.xMax() - paddingRight;
    float y0 = r.yMin() + paddingBottom, y1 = r.yMax() - paddingTop;
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

void RectMask2D::Serialize(PropertyVisitor& v) {
    std::vector<float> p{paddingLeft, paddingBottom, paddingRight, paddingTop};
    v.Field("padding", p);
    if (v.IsReading() && p.size() == 4) {
        paddingLeft = p[0];
        paddingBottom = p[1];
        paddingRight = p[2];
        paddingTop = p[3];
    }
}

}  // namespace engine
