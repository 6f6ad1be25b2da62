#include "engine/ui/Canvas.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas(const Canvas& o)
    : Component(o),
      m_renderMode(o.m_renderMode),
      m_overrideSorting(o.m_overrideSorting),
      m_sortingOrder(o.m_sortingOrder),
      m_sortingLayerName(o.m_sortingLayerName),
      m_scaleFactor(o.m_scaleFactor),
      m_planeDistance(o.m_planeDistance),
      m_worldCamera(o.m_worldCamera) {}

Canvas::~Canvas() {
    // A canvas freed without OnDisable (a template, or the runtime's reset) leaves no trace.
    UISystem::Get().UnregisterCanvas(this);
}

Canvas* Canvas::Of(const Transform* t) {
    for (; t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    Transform* p = transform() ? transform()->parent() : nullptr;
    return Of(p) == nullptr;
}

Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Canvas* c = root; c; c = Of(c->transform()->parent())) root = c;
    return root;
}

const Canvas* Canvas::sortingCanvas() const {
    const Canvas* c = this;
    while (!c->isRootCanvas() && !c->m_overrideSorting) c = Of(c->transform()->parent());
    return c;
}

const Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->m_renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
    return root->m_worldCamera;
}

float Canvas::scaleFactor() const {
    // Nested canvases take the root's scale.
    const Canvas* root = rootCanvas();
    return root == this ? m_scaleFactor : root->scaleFactor();
}

void Canvas::SetScaleFactor(float s) {
    if (!std::isfinite(s) || s <= 0) {
        Log::Warning(Format("Canvas {0}: scale factor {1} ignored", name(), s));
        return;
    }
    m_scaleFactor = s;
}

RectTransform* Canvas::rectTransform() const { return gameObject() ? gameObject()->rectTransform() : nullptr; }

int Canvas::SortingLayerValueOf(const std::string& layerName) {
    static std::vector<std::string> layers{"Default"};
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == layerName) return static_cast<int>(i);
    layers.push_back(layerName);
    return static_cast<int>(layers.size() - 1);
}

int Canvas::sortingLayerValue() const { return SortingLayerValueOf(m_sortingLayerName); }

void Canvas::SetOverrideSorting(bool on) {
    if (on == m_overrideSorting) return;
    m_overrideSorting = on;
    UISystem::Get().RegisterCanvas(this);  // re-sorts the units
}

void Canvas::SetSortingOrder(int order) {
    if (order == m_sortingOrder) return;
    m_sortingOrder = order;
    UISystem::Get().RegisterCanvas(this);
}

void Canvas::SetSortingLayerName(const std::string& layer) {
    if (layer == m_sortingLayerName) return;
    m_sortingLayerName = layer;
    UISystem::Get().RegisterCanvas(this);
}

void Canvas::UpdateRootPlacement() {
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas() || m_renderMode == RenderMode::WorldSpace) return;
    Vector2Int px = Input::screenSize();
    float s = m_scaleFactor;
    Vector2 size{static_cast<float>(px.x) / s, static_cast<float>(px.y) / s};
    // Overlay: world units are screen pixels, the canvas centred on the screen.
    Vector3 center{static_cast<float>(px.x) * 0.5f, static_cast<float>(px.y) * 0.5f, rt->position().z};
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});  // setters do nothing when unchanged
    rt->SetSizeDelta(size);
    Vector3 ps = rt->parent() ? rt->parent()->lossyScale() : Vector3::one();
    Vector3 scale{ps.x != 0 ? s / ps.x : s, ps.y != 0 ? s / ps.y : s, 1};
    if (!(rt->localScale() == scale)) rt->SetLocalScale(scale);
    rt->SetPivot({0.5f, 0.5f});
    if (!(rt->position() == center)) rt->SetPosition(center);
    if (rt->localEulerAngles().z != 0 && !rt->parent()) rt->SetLocalEulerAngles({});
}

void Canvas::OnEnable() { UISystem::Get().RegisterCanvas(this); }
void Canvas::OnDisable() { UISystem::Get().UnregisterCanvas(this); }
void Canvas::OnTransformParentChanged() { UISystem::Get().RegisterCanvas(this); }

void Canvas::Serialize(PropertyVisitor& v) {
    v.Field("renderMode", m_renderMode);
    v.Field("overrideSorting", m_overrideSorting);
    v.Field("sortingOrder", m_sortingOrder);
    v.Field("sortingLayerName", m_sortingLayerName);
    v.Field("planeDistance", m_planeDistance);
    float s = m_scaleFactor;
    v.Field("scaleFactor", s);
    if (v.IsReading() && std::isfinite(s) && s > 0) m_scaleFactor = s;
}

}  // namespace engine
