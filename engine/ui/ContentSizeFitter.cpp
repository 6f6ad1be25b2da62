/*
 * Fits a rect to the minimum or preferred size that LayoutUtility reports, one axis per call.
 * Changing a mode doesn't resize anything itself; it marks the layout for rebuild, and the size
 * changes when Fit runs.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UISystem.h"

namespace engine {

void ContentSizeFitter::SetHorizontalFit(FitMode m) {
    if (m == m_horizontalFit) return;
    m_horizontalFit = m;
    SetDirty();
}

void ContentSizeFitter::SetVerticalFit(FitMode m) {
    if (m == m_verticalFit) return;
    m_verticalFit = m;
    SetDirty();
}

// Axis 0 is horizontal and any other value vertical. An unconstrained axis keeps its size.
void ContentSizeFitter::Fit(int axis) {
    FitMode mode = axis == 0 ? m_horizontalFit : m_verticalFit;
    RectTransform* rt = gameObject()->rectTransform();
    if (mode == FitMode::Unconstrained || !rt) return;
    float size =
        mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0, size);
}

void ContentSizeFitter::SetDirty() {
    // Templates and components without an object never enter the rebuild queue.
    if (!gameObject() || gameObject()->isTemplate()) return;
    UISystem::Get().MarkLayoutForRebuild(gameObject()->rectTransform());
}

void ContentSizeFitter::Serialize(PropertyVisitor& v) {
    v.Field("horizontalFit", m_horizontalFit);
    v.Field("verticalFit", m_verticalFit);
}

}  // namespace engine
