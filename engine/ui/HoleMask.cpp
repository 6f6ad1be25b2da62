/*
 * Draws a cover with a rectangular opening and lets pointer hits through that opening. HoleRect
 * brings the hole into this object's space, CoverPieces cuts the rest of the rect into pieces, and
 * Render draws them; Raycast tests the hole's own rect directly. A missing or inactive hole leaves
 * a full cover that takes hits everywhere in its rect.
 */
#include "engine/ui/HoleMask.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIUtility.h"

namespace engine {

bool HoleMask::Raycast(Vector2 screenPoint, const Camera* eventCamera) const {
    RectTransform* h = hole();
    if (!h || !h->gameObject()->activeInHierarchy()) return true;
    return !RectTransformUtility::RectangleContainsScreenPoint(h, screenPoint, eventCamera);
}

bool HoleMask::HoleRect(Rect& out) const {
    RectTransform* h = hole();
    RectTransform* own = rectTransform();
    if (!h || !own || !h->gameObject()->activeInHierarchy()) return false;
    // The hole's corners in this object's space; its box, clipped to the rect.
    Affine2D toOwn = own->worldToLocal() * h->localToWorld();
    Rect hr = h->rect();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    // All four corners are needed, since rotation can make any of them the outermost; a square of
    // side 100 turned by 45 degrees gives a box about 141 wide.
    for (Vector2 p : {Vector2{hr.xMin(), hr.yMin()}, Vector2{hr.xMin(), hr.yMax()}, Vector2{hr.xMax(), hr.yMax()},
                      Vector2{hr.xMax(), hr.yMin()}}) {
        Vector2 q = toOwn.Apply(p);
        x0 = std::min(x0, q.x);
        y0 = std::min(y0, q.y);
        x1 = std::max(x1, q.x);
        y1 = std::max(y1, q.y);
    }
    Rect r = own->rect();
    x0 = std::max(x0, r.xMin());
    y0 = std::max(y0, r.yMin());
    x1 = std::min(x1, r.xMax());
    y1 = std::min(y1, r.yMax());
    // A hole that lies outside the rect or has no area counts as none; out is then left untouched.
    if (x1 <= x0 || y1 <= y0) return false;
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

int HoleMask::CoverPieces(std::array<Rect, 4>& out) const {
    RectTransform* own = rectTransform();
    if (!own) return 0;
    Rect r = own->rect();
    Rect h;
    if (!HoleRect(h)) {
        out[0] = r;
        return 1;
    }
    int n = 0;
    auto add = [&](Rect p) {
        if (p.width > 0 && p.height > 0) out[static_cast<size_t>(n++)] = p;
    };
    // The pieces must not overlap, or a translucent colour would be drawn twice there. For a rect
    // of 0 to 100 both ways and a hole of x 20 to 60, y 30 to 70, the areas are 3000, 3000, 800
    // and 1600: 10000 less the hole's 1600. A hole as large as the rect leaves no pieces.
    add(Rect::MinMax(r.xMin(), h.yMax(), r.xMax(), r.yMax()));  // above the hole, full width
    add(Rect::MinMax(r.xMin(), r.yMin(), r.xMax(), h.yMin()));  // below
    add(Rect::MinMax(r.xMin(), h.yMin(), h.xMin(), h.yMax()));  // left of it
    add(Rect::MinMax(h.xMax(), h.yMin(), r.xMax(), h.yMax()));  // right of it
    return n;
}

void HoleMask::Render(DrawContext& ctx, const UIDrawItem& item) const {
    std::array<Rect, 4> pieces;
    int n = CoverPieces(pieces);
    for (int i = 0; i < n; ++i) ctx.DrawRect(item.localToWorld, pieces[static_cast<size_t>(i)], item.color);
}

void HoleMask::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    std::string path = m_hole.path();
    v.Field("hole", path);
    // Reading the same path again leaves the reference as it is.
    if (v.IsReading() && path != m_hole.path()) m_hole.SetPath(path);
}

}  // namespace engine
