/*
 * Stores size overrides and asks for a layout rebuild when a setter really changes one.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UISystem.h"

namespace engine {

void LayoutElement::SetIgnoreLayout(bool on) {
    if (on == m_ignoreLayout) return;
    m_ignoreLayout = on;
    SetDirty();
}

void LayoutElement::Set(float& field, float v) {
    // Infinity and NaN become -1, which means not set. This also keeps the comparison below valid,
    // as NaN never equals itself.
    if (!std::isfinite(v)) v = -1;
    if (v == field) return;
    field = v;
    SetDirty();
}

void LayoutElement::SetDirty() {
    // Templates and unattached elements have no layout to rebuild.
    if (!gameObject() || gameObject()->isTemplate()) return;
    UISystem::Get().MarkLayoutForRebuild(gameObject()->rectTransform());
}

void LayoutElement::Serialize(PropertyVisitor& v) {
    v.Field("ignoreLayout", m_ignoreLayout);
    v.Field("minWidth", m_minWidth);
    v.Field("minHeight", m_minHeight);
    v.Field("preferredWidth", m_preferredWidth);
    v.Field("preferredHeight", m_preferredHeight);
    v.Field("flexibleWidth", m_flexibleWidth);
    v.Field("flexibleHeight", m_flexibleHeight);
    v.Field("layoutPriority", m_layoutPriority);
}

}  // namespace engine
