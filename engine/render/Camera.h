#pragma once
// Orthographic cameras: what part of the world shows where on the screen.
// Cameras draw in ascending depth; each draws the renderers whose object layer
// is in its culling mask (the UI camera draws the "UI" layer).

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/RenderDevice.h"

namespace engine {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

class Camera : public Component {
    ENGINE_COMPONENT(Camera)
public:
    Camera() = default;
    Camera(const Camera&) = default;

    // Half the visible height in world units.
    float orthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float s);
    // Only orthographic projection is drawn; the flag is kept for callers that read it.
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool on) { VisibleChanges::Set(m_orthographic, on); }
    float depth() const { return m_depth; }
    void SetDepth(float d) { VisibleChanges::Set(m_depth, d); }
    uint32_t cullingMask() const { return m_cullingMask; }
    void SetCullingMask(uint32_t m) { VisibleChanges::Set(m_cullingMask, m); }
    // Normalised viewport in screen space (0..1, origin bottom-left).
    Rect rect() const { return m_rect; }
    void SetRect(Rect r);
    CameraClearFlags clearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags f) { VisibleChanges::Set(m_clearFlags, f); }
    Color backgroundColor() const { return m_background; }
    void SetBackgroundColor(Color c) { VisibleChanges::Set(m_background, c); }
    float nearClipPlane() const { return m_near; }
    float farClipPlane() const { return m_far; }

    // The viewport in screen pixels.
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // Screen points are pixels from the bottom-left; z is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Viewport points are 0..1 over the camera's rect.
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The world rectangle it sees (bounding box when rotated).
    Rect WorldViewRect() const;
    // World -> output device pixels (origin top-left), letterbox included.
    Affine2D WorldToOutput() const;
    // The viewport in output pixels.
    IntRect OutputViewport() const;

    // The first enabled camera tagged "MainCamera"; nothing when there is none.
    static Camera* main();
    // Enabled cameras on active objects, in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount() { return static_cast<int>(allCameras().size()); }

    void OnEnable() override;
    void OnDisable() override;
    void Serialize(PropertyVisitor& v) override;

    static void ResetForTests();

private:
    Affine2D CameraToWorld() const;
    float m_orthographicSize = 5;
    bool m_orthographic = true;
    float m_depth = 0;
    uint32_t m_cullingMask = 0xffffffffu;
    Rect m_rect{0, 0, 1, 1};
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
    Color m_background{0.19f, 0.30f, 0.47f, 1};
    float m_near = 0.3f;
    float m_far = 1000;
};

}  // namespace engine
