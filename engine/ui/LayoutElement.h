/*
 * Holds plain values that the layout reads through two interfaces; nothing is computed on reading.
 * Size setters go through Set and lifecycle callbacks through SetDirty, so both end in the same
 * rebuild request.
 */
#pragma once
// Overrides the sizes a child reports to its layout group, or takes it out of
// the layout (ignoreLayout). Negative values leave a size to the other components.

#include "engine/core/Component.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement : public Component, public ILayoutElement, public ILayoutIgnorer {
    ENGINE_COMPONENT(LayoutElement)
public:
    bool ignoreLayout() const override { return m_ignoreLayout; }
    void SetIgnoreLayout(bool on);
    float minWidth() const override { return m_minWidth; }
    float preferredWidth() const override { return m_preferredWidth; }
    float flexibleWidth() const override { return m_flexibleWidth; }
    float minHeight() const override { return m_minHeight; }
    float preferredHeight() const override { return m_preferredHeight; }
    float flexibleHeight() const override { return m_flexibleHeight; }
    // The priority has no setter here; it changes when Serialize reads it.
    int layoutPriority() const override { return m_layoutPriority; }
    void SetMinWidth(float v) { Set(m_minWidth, v); }
    void SetPreferredWidth(float v) { Set(m_preferredWidth, v); }
    void SetFlexibleWidth(float v) { Set(m_flexibleWidth, v); }
    void SetMinHeight(float v) { Set(m_minHeight, v); }
    void SetPreferredHeight(float v) { Set(m_preferredHeight, v); }
    void SetFlexibleHeight(float v) { Set(m_flexibleHeight, v); }

    // Turning the element on or off, or moving it to another parent, can change what a layout sees
    // though no number changed, so these callbacks ask for a rebuild as well.
    void OnEnable() override { SetDirty(); }
    void OnDisable() override { SetDirty(); }
    void OnTransformParentChanged() override { SetDirty(); }
    void Serialize(PropertyVisitor& v) override;

private:
    void Set(float& field, float v);
    void SetDirty();
    bool m_ignoreLayout = false;
    // -1 marks a size as not set, while 0 is a real override.
    float m_minWidth = -1, m_minHeight = -1;
    float m_preferredWidth = -1, m_preferredHeight = -1;
    float m_flexibleWidth = -1, m_flexibleHeight = -1;
    int m_layoutPriority = 1;
};

}  // namespace engine
