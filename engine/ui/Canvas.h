#pragma once
// A canvas: the root of a tree of screen-space UI. A root canvas covers the
// screen (its rect is the screen size divided by the scale factor its scaler
// sets). A nested canvas with override sorting draws and takes hits in its own
// sorting slot (sorting layer, then order), above or below the rest.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Camera;

class Canvas : public Component {
    ENGINE_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode m) { m_renderMode = m; }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on);
    int sortingOrder() const { return m_sortingOrder; }
    void SetSortingOrder(int order);
    const std::string& sortingLayerName() const { return m_sortingLayerName; }
    void SetSortingLayerName(const std::string& name);
    float scaleFactor() const;
    void SetScaleFactor(float s);
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d) { m_planeDistance = d; }
    // The camera a screen-space camera canvas is placed in front of (none: overlay).
    const Camera* worldCamera() const { return m_worldCamera; }
    void SetWorldCamera(const Camera* cam) { m_worldCamera = cam; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws in: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    bool isSortingUnit() const { return isRootCanvas() || m_overrideSorting; }
    // The camera that events on this canvas are seen through (none for overlay).
    const Camera* eventCamera() const;
    int sortingLayerValue() const;
    RectTransform* rectTransform() const;

    // Places a root screen-space canvas over the screen (size, position, scale).
    void UpdateRootPlacement();

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void Serialize(PropertyVisitor& v) override;

    // The nearest enabled canvas at or above a transform.
    static Canvas* Of(const Transform* t);
    // Sorting layer order: "Default" first, then the layers in the order named here.
    static int SortingLayerValueOf(const std::string& layerName);

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    bool m_overrideSorting = false;
    int m_sortingOrder = 0;
    std::string m_sortingLayerName = "Default";
    float m_scaleFactor = 1.0f;
    float m_planeDistance = 100.0f;
    const Camera* m_worldCamera = nullptr;
};

}  // namespace engine
