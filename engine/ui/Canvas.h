#pragma once
// A canvas: the root of a tree of screen-space UI. A root canvas covers the
// screen (its rect is the screen size divided by the scale factor its scaler
// sets). A nested canvas with override sorting draws and takes hits in its own
// sorting slot (sorting layer, then order), above or below the rest.
//
// Overlay canvases draw over everything once the cameras are done; a canvas in
// camera mode sits in front of its camera and is drawn by it like any renderer
// (its object's layer must be in the camera's mask: the UI camera draws "UI"),
// so world sprites on that layer sort with it.

#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;

class Canvas : public Renderer {
    ENGINE_COMPONENT(Canvas)
public:
    enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

    Canvas() = default;
    Canvas(const Canvas& o);
    ~Canvas() override;

    RenderMode renderMode() const { return m_renderMode; }
    void SetRenderMode(RenderMode m) { VisibleChanges::Set(m_renderMode, m); }
    bool overrideSorting() const { return m_overrideSorting; }
    void SetOverrideSorting(bool on);
    // Sorting layer and order: the renderer's (sortingLayerName, sortingOrder).
    float scaleFactor() const;
    void SetScaleFactor(float s);
    float planeDistance() const { return m_planeDistance; }
    void SetPlaneDistance(float d) { VisibleChanges::Set(m_planeDistance, d); }
    // The camera a screen-space camera canvas is placed in front of (none: overlay).
    // In data, "camera" names the camera's object (a path from a scene root).
    Camera* worldCamera() const;
    void SetWorldCamera(Camera* cam);

    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // The canvas whose sorting this one draws in: itself when root or overriding.
    const Canvas* sortingCanvas() const;
    bool isSortingUnit() const { return isRootCanvas() || m_overrideSorting; }
    // The camera that events on this canvas are seen through (none for overlay).
    const Camera* eventCamera() const;
    RectTransform* rectTransform() const;
    // Overlay canvases are drawn by the UI's own pass after the cameras.
    bool drawnByCamera() const { return eventCamera() != nullptr; }

    // Places a root screen-space canvas over the screen (size, position, scale).
    void UpdateRootPlacement();

    // A camera drawing this canvas: draws its sorting unit (nothing for nested
    // canvases that draw with their parent, or for overlay canvases).
    void Draw(DrawContext& ctx) override;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void Serialize(PropertyVisitor& v) override;

    // The nearest enabled canvas at or above a transform.
    static Canvas* Of(const Transform* t);

private:
    RenderMode m_renderMode = RenderMode::ScreenSpaceOverlay;
    bool m_overrideSorting = false;
    float m_scaleFactor = 1.0f;
    float m_planeDistance = 100.0f;
    mutable Ref<Camera> m_worldCamera;
    std::string m_cameraPath;
};

}  // namespace engine
