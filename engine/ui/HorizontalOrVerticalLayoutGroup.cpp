/*
 * Measures and places children in a row or a column with one algorithm for both axes.
 * CalcAlongAxis adds up sizes along the line, or takes the largest across it, and stores the
 * totals; SetChildrenAlongAxis later reads those totals to share out the real size. The
 * calculation for an axis must therefore run before its placement, and both must treat padding,
 * spacing and scale alike.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand,
                                                    float& min, float& preferred, float& flexible) const {
    // Without size control the child's own size delta serves as both minimum and preferred, so its
    // slot can grow only through forceExpand.
    if (!controlSize) {
        min = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Raises the weight to at least 1, so a child that asks for no extra space still gets a share;
    // larger weights stay.
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
    bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line: axis 1 for a row, axis 0 for a column.
    bool alongOtherAxis = isVertical != (axis == 1);
    for (RectTransform* child : m_rectChildren) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (useScale) {
            float s = axis == 0 ? child->localScale().x : child->localScale().y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            // Three children of 50 with spacing 10 and total padding 20 give 20 + 3 * 60 = 200,
            // and 190 once the spacing after the last child is removed below. Across the line the
            // same children give 70.
            totalMin += min + m_spacing;
            totalPreferred += preferred + m_spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !m_rectChildren.empty()) {
        totalMin -= m_spacing;
        totalPreferred -= m_spacing;
    }
    // Keeps preferred at or above minimum, which the interpolation in SetChildrenAlongAxis relies
    // on.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    Rect r = rectTransform()->rect();
    float size = axis == 0 ? r.width : r.height;
    bool controlSize = axis == 0 ? m_childControlWidth : m_childControlHeight;
    bool useScale = axis == 0 ? m_childScaleWidth : m_childScaleHeight;
    bool forceExpand = axis == 0 ? m_childForceExpandWidth : m_childForceExpandHeight;
    float alignment = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical != (axis == 1);
    int count = static_cast<int>(m_rectChildren.size());
    // Reversing changes only the order in which positions are handed out; the child list itself
    // stays as it is.
    auto childAt = [&](int i) { return m_rectChildren[static_cast<size_t>(m_reverseArrangement ? count - 1 - i : i)]; };
    auto scaleOf = [&](RectTransform* c) {
        if (!useScale) return 1.0f;
        return axis == 0 ? c->localScale().x : c->localScale().y;
    };
    if (alongOtherAxis) {
        float innerSize = size - static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical());
        for (int i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = scaleOf(child);
            // A flexible child fills the inner size, another stops at its preferred size: with
            // size 200, padding 20, minimum 50 and preferred 100 they get 180 and 100. The inner
            // max calls keep the upper bound from falling below min, which std::clamp requires.
            float required = std::clamp(innerSize, min, flexible > 0 ? std::max(size, min) : std::max(preferred, min));
            float startOffset = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithScale(child, axis, startOffset, required, scale);
            } else {
                // The child keeps its size and is only moved within its slot: a slot of 150, a
                // child of 100 and alignment 0.5 shift it by 25.
                float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
                float offsetInCell = (required - own) * alignment;
                SetChildAlongAxisWithScale(child, axis, startOffset + offsetInCell, scale);
            }
        }
        return;
    }
    float pos = static_cast<float>(axis == 0 ? m_padding.left : m_padding.top);
    float itemFlexibleMultiplier = 0;
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        // With no flexible child the surplus stays empty and the whole line is aligned in it. The
        // padding is taken off because the stored total includes it, while GetStartOffset is given
        // the content's size alone, as in the branch above. Otherwise each unit of flexibility
        // gets an equal share: a surplus of 100 over a total of 2 gives 50.
        if (GetTotalFlexibleSize(axis) == 0)
            pos =
                GetStartOffset(axis, GetTotalPreferredSize(axis) -
                                         static_cast<float>(axis == 0 ? m_padding.horizontal() : m_padding.vertical()));
        else itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Between them, children shrink in proportion: minimum 100,
    // preferred 300 and size 200 give 0.5, so a child of 40 to 120 gets 80. Below the total
    // minimum the factor stays 0, and children keep their minimum and run past the rect.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis))
        minMaxLerp =
            Mathf::Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    for (int i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = scaleOf(child);
        float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithScale(child, axis, pos, childSize, scale);
        } else {
            float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
            float offsetInCell = (childSize - own) * alignment;
            SetChildAlongAxisWithScale(child, axis, pos + offsetInCell, scale);
        }
        // Advances by the scaled size, matching the scaled totals of CalcAlongAxis; childSize
        // itself is unscaled.
        pos += childSize * scale + m_spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Serialize(PropertyVisitor& v) {
    LayoutGroup::Serialize(v);
    v.Field("spacing", m_spacing);
    v.Field("childForceExpandWidth", m_childForceExpandWidth);
    v.Field("childForceExpandHeight", m_childForceExpandHeight);
    v.Field("childControlWidth", m_childControlWidth);
    v.Field("childControlHeight", m_childControlHeight);
    v.Field("childScaleWidth", m_childScaleWidth);
    v.Field("childScaleHeight", m_childScaleHeight);
    v.Field("reverseArrangement", m_reverseArrangement);
    // An infinite or NaN spacing would spread into the totals and the position of every later
    // child.
    if (v.IsReading() && !std::isfinite(m_spacing)) m_spacing = 0;
}

}  // namespace engine
