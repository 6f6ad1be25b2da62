/*
 * Stores one set of minimum, preferred and flexible totals per axis, index 0 for width and 1 for
 * height, and answers the ILayoutElement getters straight from it without measuring anything.
 * Derived groups read the totals through the protected accessors and share the padding, the
 * alignment and the child list. Enabling the group, resizing its rect and changing its children or
 * parent all lead to SetDirty, as does a field changed through Set.
 */
#pragma once
// The base of the layout groups: padding, child alignment and the list of
// children that take part (active rects not ignoring layout). A group reports
// its own sizes from its children and places them when the layout is rebuilt.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Text.h"

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    // Space taken on both sides together: left 10 and right 5 give 15, leaving 85 of a 100 wide
    // rect for children.
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Component, public ILayoutElement, public ILayoutGroup {
public:
    LayoutGroup() = default;
    // Copies the settings alone. The child list starts empty and the totals at zero, so a copy
    // holds no pointers to the children of its source.
    LayoutGroup(const LayoutGroup& o) : Component(o), m_padding(o.m_padding), m_childAlignment(o.m_childAlignment) {}

    const RectOffset& padding() const { return m_padding; }
    void SetPadding(const RectOffset& p);
    TextAnchor childAlignment() const { return m_childAlignment; }
    void SetChildAlignment(TextAnchor a);

    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return m_totalMin[0]; }
    float preferredWidth() const override { return m_totalPreferred[0]; }
    float flexibleWidth() const override { return m_totalFlexible[0]; }
    float minHeight() const override { return m_totalMin[1]; }
    float preferredHeight() const override { return m_totalPreferred[1]; }
    float flexibleHeight() const override { return m_totalFlexible[1]; }

    const std::vector<RectTransform*>& rectChildren() const { return m_rectChildren; }
    RectTransform* rectTransform() const;

    void OnEnable() override { SetDirty(); }
    void OnDisable() override;
    void OnRectTransformDimensionsChange() override { SetDirty(); }
    void OnTransformChildrenChanged() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void Serialize(PropertyVisitor& v) override;

protected:
    void SetDirty();
    float GetTotalMinSize(int axis) const { return m_totalMin[axis]; }
    float GetTotalPreferredSize(int axis) const { return m_totalPreferred[axis]; }
    float GetTotalFlexibleSize(int axis) const { return m_totalFlexible[axis]; }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // 0 for left/bottom... along x: 0 left, 0.5 centre, 1 right; along y: 0 top, 0.5 middle, 1 bottom.
    float GetAlignmentOnAxis(int axis) const;
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos) const;
    void SetChildAlongAxis(RectTransform* rect, int axis, float pos, float size) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float scale) const;
    void SetChildAlongAxisWithScale(RectTransform* rect, int axis, float pos, float size, float scale) const;
    // Compares before writing, so assigning the current value does not mark the layout dirty. T
    // needs an operator==; the one for RectOffset stands below the class and is still found, by
    // argument-dependent lookup when the template is instantiated.
    template <typename T> void Set(T& field, const T& v) {
        if (field == v) return;
        field = v;
        SetDirty();
    }

    RectOffset m_padding;
    TextAnchor m_childAlignment = TextAnchor::UpperLeft;
    std::vector<RectTransform*> m_rectChildren;  // valid during a rebuild only

private:
    // Indexed by axis. Until totals are stored the group reports 0, which counts as an opinion,
    // unlike the -1 that ILayoutElement returns by default.
    float m_totalMin[2] = {0, 0};
    float m_totalPreferred[2] = {0, 0};
    float m_totalFlexible[2] = {0, 0};
};

inline bool operator==(const RectOffset& a, const RectOffset& b) {
    return a.left == b.left && a.right == b.right && a.top == b.top && a.bottom == b.bottom;
}

}  // namespace engine
