/*
 * Provides what layout groups share: collecting the children to lay out, storing size totals per
 * axis, and turning a position into anchors and offsets. CalculateLayoutInputHorizontal fills
 * m_rectChildren, so it has to run before code that relies on that list. Axis 0 is x and axis 1 is
 * y throughout.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

RectTransform* LayoutGroup::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

void LayoutGroup::SetPadding(const RectOffset& p) { Set(m_padding, p); }
void LayoutGroup::SetChildAlignment(TextAnchor a) { Set(m_childAlignment, a); }

void LayoutGroup::SetDirty() {
    if (!gameObject() || gameObject()->isTemplate() || !isActiveAndEnabled()) return;
    UISystem::Get().MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::OnDisable() {
    m_rectChildren.clear();
    // SetDirty does nothing for a group that is not active and enabled, so the rebuild is
    // requested directly here.
    if (gameObject() && !gameObject()->isTemplate()) UISystem::Get().MarkLayoutForRebuild(rectTransform());
}

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // The list is rebuilt from scratch in child order. Children without a rect, inactive, being
    // destroyed or ignoring layout are left out and take no room.
    m_rectChildren.clear();
    Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        RectTransform* rt = t->children()[static_cast<size_t>(i)]->AsRect();
        if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->IsDestroying()) continue;
        if (LayoutUtility::IgnoresLayout(rt)) continue;
        m_rectChildren.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    m_totalMin[axis] = totalMin;
    m_totalPreferred[axis] = totalPreferred;
    m_totalFlexible[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(m_childAlignment);
    // The nine anchors form a 3x3 grid numbered row by row. Value 5 is column 2 and row 1, giving
    // 1.0 on x and 0.5 on y.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required =
        requiredSpaceWithoutPadding + static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    float available = axis == 0 ? rectTransform()->rect().width : rectTransform()->rect().height;
    // With width 200, padding 10 on both sides and content of 100, the surplus is 80; centred, the
    // start is 10 + 40 = 50. If the content is too big the surplus is negative, and centred
    // content sticks out on both sides.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? m_padding.left : m_padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos) const {
    SetChildAlongAxisWithScale(rect, axis, pos, 1.0f);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const {
    SetChildAlongAxisWithScale(rect, axis, pos, size, 1.0f);
}

// Children are anchored to the group's top-left corner and placed from there.
void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scale) const {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 ap = rect->anchoredPosition();
    Vector2 sd = rect->sizeDelta();
    Vector2 pv = rect->pivot();
    // The anchored position is that of the pivot, so the part of the child before the pivot is
    // added: pos 10, width 40 and pivot 0.5 give 30. On y, pos counts down from the top while the
    // axis points up, hence the minus signs.
    if (axis == 0) ap.x = pos + sd.x * pv.x * scale;
    else ap.y = -pos - sd.y * (1 - pv.y) * scale;
    rect->SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scale) const {
    if (!rect) return;
    rect->SetAnchors({0, 1}, {0, 1});
    Vector2 sd = rect->sizeDelta();
    if (axis == 0) sd.x = size;
    else sd.y = size;
    rect->SetSizeDelta(sd);
    // Placing comes after sizing because it reads sizeDelta back.
    SetChildAlongAxisWithScale(rect, axis, pos, scale);
}

void LayoutGroup::Serialize(PropertyVisitor& v) {
    std::vector<int> pad{m_padding.left, m_padding.right, m_padding.top, m_padding.bottom};
    v.Field("padding", pad);
    // The order is left, right, top, bottom; a list of another length leaves the padding
    // unchanged.
    if (v.IsReading() && pad.size() == 4) m_padding = {pad[0], pad[1], pad[2], pad[3]};
    v.Field("childAlignment", m_childAlignment);
    // A value outside 0 to 8 would give an alignment outside 0 to 1; 9, for example, gives 1.5 on
    // y.
    if (v.IsReading() && (static_cast<int>(m_childAlignment) < 0 || static_cast<int>(m_childAlignment) > 8))
        m_childAlignment = TextAnchor::UpperLeft;
}

}  // namespace engine
