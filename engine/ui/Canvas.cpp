/*
 * Works out which canvas governs a transform and places root canvases over the screen or in front
 * of a camera. Lookups climb the parents through Of, which skips disabled canvases, so switching
 * one canvas on or off can change the root for those below it. Scale and event camera come from
 * the root, whatever a nested canvas holds itself. Canvases register with UISystem when enabled,
 * and Draw hands the rendering back to it.
 */
#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UIUtility.h"

namespace engine {

// Leaves the copy unregistered; OnEnable does that.
Canvas::Canvas(const Canvas& o)
    : Renderer(o),
      m_renderMode(o.m_renderMode),
      m_overrideSorting(o.m_overrideSorting),
      m_scaleFactor(o.m_scaleFactor),
      m_planeDistance(o.m_planeDistance),
      m_worldCamera(o.m_worldCamera),
      m_cameraPath(o.m_cameraPath) {}

Canvas::~Canvas() {
    // A canvas freed without OnDisable (a template, or the runtime's reset) leaves no trace.
    UISystem::Get().UnregisterCanvas(this);
}

// A null transform gives null, so callers can pass the parent of a topmost object unchecked. Only
// the component's own enabled flag is tested, not whether its object is active.
Canvas* Canvas::Of(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return Of(p) == nullptr;
}

// Starts from this canvas even if it is disabled, then jumps from each canvas to the next enabled
// one above. For C inside B inside A it visits C, B and A and returns A.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = root; c; c = Of(c->transform()->parent())) root = c;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    // Of can't return null here, because a canvas that isn't a root has an enabled one above it.
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->m_overrideSorting) c = Of(c->transform()->parent());
    return c;
}

// Resolves the path on first use and keeps the result in a mutable handle. While no camera is
// found, each call searches again, but the warning is limited by WarnOnce.
Camera* Canvas::worldCamera() const {
    if (!m_worldCamera && !m_cameraPath.empty() && gameObject() && !gameObject()->isTemplate()) {
        if (GameObject* go = GameObject::Find(m_cameraPath)) m_worldCamera = go->GetComponent<Camera>();
        if (!m_worldCamera)
            WarnOnce(
                "canvascam:" + ObjectPath(gameObject()),
                Format("Canvas {0}: no camera \"{1}\"; drawn as an overlay", ObjectPath(gameObject()), m_cameraPath));
    }
    return m_worldCamera.get();
}

void Canvas::SetWorldCamera(Camera* cam) {
    m_worldCamera = cam;
    // Without this, worldCamera() would look the old path up and bring the camera back.
    if (!cam) m_cameraPath.clear();
    VisibleChanges::Mark();
}

// Null means overlay to the callers. A root in camera or world mode also gets null while its
// camera is missing or inactive, so drawnByCamera() turns false for it.
const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* cam = root->worldCamera();
    return cam && cam->isActiveAndEnabled() ? cam : nullptr;
}

float Canvas::scaleFactor() const {
    // Nested canvases take the root's scale.
    const Canvas* root = rootCanvas();
    // Recurses one level at most, since the root is its own root.
    return root == this ? m_scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float s) {
    // UpdateRootPlacement divides by this factor, so zero, negative and non-finite values are
    // refused and the old one stays.
    if (!std::isfinite(s) || s <= 0) {
        Log::Warning(Format("Canvas {0}: scale factor {1} ignored", name(), s));
        return;
    }
    VisibleChanges::Set(m_scaleFactor, s);
}

RectTransform* Canvas::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

void Canvas::SetOverrideSorting(bool on) { VisibleChanges::Set(m_overrideSorting, on); }

// Sizes the rect in canvas units and scales it back up to cover the pixels. An overlay on a 1440 x
// 2560 screen with factor 2 and no parent becomes 720 x 1280 units at local scale 2.
void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    float s = m_scaleFactor;
    Vector2 pixels{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    Vector3 center{pixels.x * 0.5f, pixels.y * 0.5f, rt->position().z};
    float worldPerPixel = 1.0f;
    if (const Camera* cam = eventCamera()) {
        // In front of the camera, one canvas unit per scaled screen pixel of its view.
        Rect px = cam->pixelRect();
        // An empty view would divide by zero below, so the screen-based values set above stay in
        // use.
        if (px.width > 0 && px.height > 0) {
            pixels = px.size();
            Rect view = cam->WorldViewRect();
            // A view 10 units high over 1280 pixels makes one pixel 0.0078125 units.
            worldPerPixel = view.height / px.height;
            Vector3 c = cam->ViewportToWorldPoint({0.5f, 0.5f, m_planeDistance});
            center = {c.x, c.y, cam->transform()->position().z + m_planeDistance};
        }
    }
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});  // setters do nothing when unchanged
    rt->SetSizeDelta({pixels.x / s, pixels.y / s});
    // Divides out the parent's scale so the canvas ends up at w in the world: under a parent
    // scaled by 2, a w of 1 needs a local 0.5. An axis on which the parent's scale is zero takes w
    // itself.
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    float w = s * worldPerPixel;
    Vector3 scale{ps.x != 0 ? w / ps.x : w, ps.y != 0 ? w / ps.y : w, 1};
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    rt->SetPivot({0.5f, 0.5f});
    if (!(rt->position() == center)) rt->SetPosition(center);
    if (rt->localEulerAngles().z != 0 && !rt->parent()) rt->SetLocalEulerAngles({});
}

void Canvas::Draw(DrawContext& ctx) {
    if (!isSortingUnit() || !drawnByCamera()) return;
    UISystem::Get().RenderUnit(this, ctx);
}

void Canvas::OnEnable() { UISystem::Get().RegisterCanvas(this); }
void Canvas::OnDisable() { UISystem::Get().UnregisterCanvas(this); }
void Canvas::OnTransformParentChanged() { UISystem::Get().RegisterCanvas(this); }

void Canvas::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
    std::string layer = sortingLayerName();
    v.Field("sortingLayerName", layer);
    if (v.IsReading() && layer != sortingLayerName()) SetSortingLayerName(layer);
    v.Field("renderMode", m_renderMode);
    v.Field("overrideSorting", m_overrideSorting);
    v.Field("planeDistance", m_planeDistance);
    v.Field("camera", m_cameraPath);
    // Read into a local, so that an invalid scale in the data leaves the present one in place.
    float s = m_scaleFactor;
    v.Field("scaleFactor", s);
    if (v.IsReading()) {
        if (std::isfinite(s) && s > 0) m_scaleFactor = s;
        // Drops the camera found earlier, so the next worldCamera() call resolves the path just
        // read.
        m_worldCamera.reset();
    }
}

}  // namespace engine
