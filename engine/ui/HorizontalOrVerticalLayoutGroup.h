/*
 * Declares the settings and the shared arithmetic for groups that place children in a line. The
 * public setters pass new values to Set, and the protected pair takes an axis and a direction, so
 * that one body of code can serve rows and columns on both axes. Sizes are worked out per child by
 * GetChildSizes and handed back through references.
 */
#pragma once
// Lays children out in a row or a column: spacing between them, the group's
// padding and alignment; optionally the group sets the children's sizes
// (childControlWidth/Height) and lets them grow into spare room
// (childForceExpandWidth/Height).

#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing() const { return m_spacing; }
    // An infinite or NaN spacing becomes 0, because one such value would spread into the sums
    // built on it. Negative spacing is finite and is kept.
    void SetSpacing(float s) { Set(m_spacing, std::isfinite(s) ? s : 0.0f); }
    bool childForceExpandWidth() const { return m_childForceExpandWidth; }
    void SetChildForceExpandWidth(bool on) { Set(m_childForceExpandWidth, on); }
    bool childForceExpandHeight() const { return m_childForceExpandHeight; }
    void SetChildForceExpandHeight(bool on) { Set(m_childForceExpandHeight, on); }
    bool childControlWidth() const { return m_childControlWidth; }
    void SetChildControlWidth(bool on) { Set(m_childControlWidth, on); }
    bool childControlHeight() const { return m_childControlHeight; }
    void SetChildControlHeight(bool on) { Set(m_childControlHeight, on); }
    bool childScaleWidth() const { return m_childScaleWidth; }
    void SetChildScaleWidth(bool on) { Set(m_childScaleWidth, on); }
    bool childScaleHeight() const { return m_childScaleHeight; }
    void SetChildScaleHeight(bool on) { Set(m_childScaleHeight, on); }
    bool reverseArrangement() const { return m_reverseArrangement; }
    void SetReverseArrangement(bool on) { Set(m_reverseArrangement, on); }

    void Serialize(PropertyVisitor& v) override;

protected:
    // axis is 0 for x and 1 for y, the numbering LayoutGroup uses for its totals and offsets.
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    // Answers come back in min, preferred and flexible; the method is const, so asking for sizes
    // leaves the group's settings unchanged.
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min, float& preferred,
                       float& flexible) const;
    float m_spacing = 0;
    bool m_childForceExpandWidth = true;
    bool m_childForceExpandHeight = true;
    bool m_childControlWidth = true;
    bool m_childControlHeight = true;
    bool m_childScaleWidth = false;
    bool m_childScaleHeight = false;
    bool m_reverseArrangement = false;
};

}  // namespace engine
