/*
 * Holds what renderers share: their place in the sorting order, their material and whether they
 * were drawn in the latest frame. Changes here are reported to VisibleChanges, since an unchanged
 * frame is not drawn.
 */
#include "engine/render/Renderer.h"

#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SortingLayer.h"

namespace engine {

Renderer::Renderer() { RenderSystem::Get(); }

// A copy draws with the same material until it asks for its own.
Renderer::Renderer(const Renderer& o)
    : Component(o),
      m_sortingLayer(o.m_sortingLayer),
      m_sortingOrder(o.m_sortingOrder),
      m_material(o.m_material),
      m_ownsMaterial(false),
      m_materialName(o.m_materialName) {
    RenderSystem::Get();
}

int Renderer::sortingLayerValue() const { return SortingLayer::GetLayerValueFromName(m_sortingLayer); }

bool Renderer::isVisible() const {
    // The stamp is -1 until the renderer is first drawn, so a new one or a copy reads as not
    // visible.
    return m_visibleFrame >= 0 && m_visibleFrame == RenderSystem::Get().renderedFrame();
}

Material* Renderer::material() {
    if (!m_ownsMaterial) {
        // With no material set, a default one is made. Later calls return the same object until
        // SetSharedMaterial drops the ownership.
        m_material = m_material ? std::make_shared<Material>(*m_material) : std::make_shared<Material>();
        m_ownsMaterial = true;
        VisibleChanges::Mark();
    }
    return m_material.get();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> m) {
    m_material = std::move(m);
    m_ownsMaterial = false;
    VisibleChanges::Mark();
}

void Renderer::Serialize(PropertyVisitor& v) {
    v.Field("sortingLayer", m_sortingLayer);
    v.Field("sortingOrder", m_sortingOrder);
    if (v.IsReading()) VisibleChanges::MarkOrder();
    std::string mat = m_materialName;
    v.Field("material", mat);
    // Reading back the same name keeps the current material, including an owned copy.
    if (v.IsReading() && mat != m_materialName) {
        m_materialName = mat;
        std::shared_ptr<Material> m;
        if (!mat.empty()) {
            m = Resources::Exists<Material>(mat) ? Resources::Load<Material>(mat) : std::make_shared<Material>(mat);
        }
        SetSharedMaterial(std::move(m));
    }
}

}  // namespace engine
