#pragma once
// Base of everything the render system draws: sprites, world texts and the UI
// kit's canvas widgets. A renderer has a sorting layer and an order in it,
// optional world bounds (for culling) and draws itself into a DrawContext.
// Draw order: cameras by depth; per camera by sorting layer, then order in
// layer, then hierarchy order (a SortingGroup sorts its subtree as one unit).
// Frames are drawn only when something changed: a renderer's setters call
// VisibleChanges::Mark (or VisibleChanges::Set) for what they change.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/VisibleChanges.h"

namespace engine {

class DrawContext;
class Material;

class Renderer : public Component {
public:
    Renderer();
    Renderer(const Renderer& other);

    const std::string& sortingLayerName() const { return m_sortingLayer; }
    void SetSortingLayerName(std::string name) {
        if (name == m_sortingLayer) return;
        m_sortingLayer = std::move(name);
        VisibleChanges::MarkOrder();
    }
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order) {
        if (order == m_sortingOrder) return;
        m_sortingOrder = order;
        VisibleChanges::MarkOrder();
    }
    // Rank of the sorting layer (higher draws later).
    int sortingLayerValue() const;

    bool IsRenderer() const final { return true; }

    // World-space bounding box; false: unbounded (never culled).
    virtual bool GetWorldBounds(Rect& out) const { return false; }
    // Draws with the context's camera; called once per camera that shows it.
    virtual void Draw(DrawContext& ctx) = 0;

    // Drawn by some camera in the last rendered frame.
    bool isVisible() const;

    // The renderer's own material (copied from the shared one on first use, as
    // the engine does); sharedMaterial is the one it draws with.
    Material* material();
    const std::shared_ptr<Material>& sharedMaterial() const { return m_material; }
    void SetSharedMaterial(std::shared_ptr<Material> m);
    void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }

    // "sortingLayer", "sortingOrder", "material" (a material asset path or a shader name).
    void Serialize(PropertyVisitor& v) override;

private:
    friend class RenderSystem;
    std::string m_sortingLayer = "Default";
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
    bool m_ownsMaterial = false;
    std::string m_materialName;
    int64_t m_visibleFrame = -1;
};

}  // namespace engine
