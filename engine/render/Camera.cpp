/*
 * Converts points between world, viewport (0 to 1), screen pixels (y up) and output pixels (y
 * down), and keeps the list of enabled cameras. The conversions chain through the viewport: the
 * camera's pose and size lead from world to viewport, and its pixel rectangle from viewport to
 * screen. Enabling a camera appends it to a shared registry and disabling removes it, and main()
 * and the camera lists read that registry in order.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/render/CameraList.h"
#include "engine/render/Screen.h"

namespace engine {

namespace {
// Created on first use and never destroyed, so a camera disabled during shutdown still finds a
// valid list.
std::vector<Ref<Camera>>& Registry() {
    static auto* r = new std::vector<Ref<Camera>>();
    return *r;
}
constexpr float kMinSize = 1e-4f;
}  // namespace

void Camera::SetOrthographicSize(float s) {
    // NaN and infinity are ignored and the old size stays, as one such value would spread through
    // every conversion.
    if (std::isfinite(s)) VisibleChanges::Set(m_orthographicSize, s);
}

void Camera::SetRect(Rect r) {
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.width) || !std::isfinite(r.height)) return;
    // Clipped to the screen like the engine does.
    float x0 = Mathf::Clamp01(r.x), y0 = Mathf::Clamp01(r.y);
    // Clips the far edges rather than the size: x = -0.25 with width 1 becomes x = 0 with width
    // 0.75. A negative width ends as 0.
    float x1 = Mathf::Clamp01(r.x + r.width), y1 = Mathf::Clamp01(r.y + r.height);
    VisibleChanges::Set(m_rect, Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

Rect Camera::pixelRect() const {
    float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    return {m_rect.x * w, m_rect.y * h, m_rect.width * w, m_rect.height * h};
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

float Camera::aspect() const {
    Rect r = pixelRect();
    return r.height > 0 ? r.width / r.height : 1.0f;
}

// The scale is fixed at 1, so scaling the camera's transform does not zoom the view.
Affine2D Camera::CameraToWorld() const {
    Transform* t = transform();
    if (!t) return {};
    Vector3 p = t->position();
    return Affine2D::TRS({p.x, p.y}, t->rotationZ(), {1, 1});
}

namespace {
// Keeps the conversions from dividing by a size of zero. Larger negative sizes pass through with
// their sign.
float HalfHeight(float size) { return std::fabs(size) < kMinSize ? kMinSize : size; }
}  // namespace

// With size 5 and aspect 2 the half width is 10, so a point 5 to the right of the camera lands at
// 0.5 * 0.5 + 0.5 = 0.75. The z is the offset from the camera's own z, which ViewportToWorldPoint
// adds back.
Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    Vector2 l = CameraToWorld().Inverse().Apply({w.x, w.y});
    float hh = HalfHeight(m_orthographicSize), hw = hh * aspect();
    float camZ = transform() ? transform()->position().z : 0.0f;
    return {l.x / hw * 0.5f + 0.5f, l.y / hh * 0.5f + 0.5f, w.z - camZ};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    float hh = HalfHeight(m_orthographicSize), hw = hh * aspect();
    Vector2 w = CameraToWorld().Apply({(v.x - 0.5f) * 2.0f * hw, (v.y - 0.5f) * 2.0f * hh});
    float camZ = transform() ? transform()->position().z : 0.0f;
    return {w.x, w.y, camZ + v.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    // An empty pixel rectangle gives 0 instead of a division by zero.
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.0f, r.height > 0 ? (s.y - r.y) / r.height : 0.0f, s.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

// Takes all four corners because the camera may be rotated; the result then encloses the view and
// is larger than it.
Rect Camera::WorldViewRect() const {
    Vector3 c[4] = {ViewportToWorldPoint({0, 0, 0}), ViewportToWorldPoint({1, 0, 0}), ViewportToWorldPoint({0, 1, 0}),
                    ViewportToWorldPoint({1, 1, 0})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

Affine2D Camera::WorldToOutput() const {
    Rect r = pixelRect();
    IntRect vp = Screen::viewport();
    float hh = HalfHeight(m_orthographicSize), hw = hh * aspect();
    // camera space -> screen pixels (y up) -> output pixels (y down)
    float a = 0.5f * r.width / hw, b = r.x + 0.5f * r.width;
    float c = 0.5f * r.height / hh, d = r.y + 0.5f * r.height;
    // The scale is in pixels per world unit: 600 pixels over a half height of 5 give c = 60. The
    // negative c turns y downwards, measured from the bottom edge of the viewport.
    Affine2D p{a, 0, 0, -c, vp.x + b, vp.y + vp.h - d};
    return p * CameraToWorld().Inverse();
}

IntRect Camera::OutputViewport() const {
    Rect r = pixelRect();
    IntRect vp = Screen::viewport();
    // Rounds the edges, not the sizes, so neighbouring cameras meet without a gap. On a 101 pixel
    // wide screen two halves share the edge 50.5, which rounds to 51 for both, and get widths of
    // 51 and 50.
    int x0 = static_cast<int>(std::lround(r.x)), x1 = static_cast<int>(std::lround(r.x + r.width));
    int y0 = static_cast<int>(std::lround(r.y)), y1 = static_cast<int>(std::lround(r.y + r.height));
    return {vp.x + x0, vp.y + vp.h - y1, x1 - x0, y1 - y0};
}

// The first tagged camera in enabling order wins, and the result is null when there is none.
Camera* Camera::main() {
    for (auto& c : Registry())
        if (c && c->gameObject()->CompareTag("MainCamera")) return c.get();
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    AllCamerasInto(out);
    return out;
}

// Replaces the contents of out, so a caller can reuse one vector. The order is that of enabling,
// not of depth.
void AllCamerasInto(std::vector<Camera*>& out) {
    out.clear();
    for (auto& c : Registry())
        if (c) out.push_back(c.get());
}

void Camera::OnEnable() {
    auto& r = Registry();
    // Dropping an earlier entry for this camera first prevents duplicates and moves it to the end.
    // Empty references are cleared out on the way.
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Ref<Camera>& c) { return !c || c.get() == this; }), r.end());
    r.push_back(Ref<Camera>(this));
}

void Camera::OnDisable() {
    auto& r = Registry();
    r.erase(std::remove_if(r.begin(), r.end(), [&](const Ref<Camera>& c) { return !c || c.get() == this; }), r.end());
}

void Camera::ResetForTests() { Registry().clear(); }

void Camera::Serialize(PropertyVisitor& v) {
    v.Field("orthographicSize", m_orthographicSize);
    v.Field("orthographic", m_orthographic);
    v.Field("depth", m_depth);
    // The mask travels as a signed int and is cast back on reading, so a mask with all bits set
    // goes out as -1 and returns intact.
    int mask = static_cast<int>(m_cullingMask);
    v.Field("cullingMask", mask);
    std::vector<std::string> layers;
    if (v.IsReading()) {
        m_cullingMask = static_cast<uint32_t>(mask);
        v.Field("cullingLayers", layers);  // names instead of a mask
        // A list of names replaces the numeric mask. A layer with index 3 sets bit value 8, and
        // names without a layer are skipped.
        if (!layers.empty()) {
            m_cullingMask = 0;
            for (auto& l : layers) {
                int n = Layers::NameToLayer(l);
                if (n >= 0) m_cullingMask |= 1u << n;
            }
        }
    }
    // Reading goes through SetRect, so loaded values are clipped and checked like those set by
    // code.
    Rect r = m_rect;
    v.Field("rect", r);
    if (v.IsReading()) SetRect(r);
    int flags = static_cast<int>(m_clearFlags);
    v.Field("clearFlags", flags);
    // Numbers outside 1 to 4 fall back to a solid colour, so the enum never takes an unknown value
    // from data.
    if (v.IsReading())
        m_clearFlags = (flags >= 1 && flags <= 4) ? static_cast<CameraClearFlags>(flags) : CameraClearFlags::SolidColor;
    v.Field("backgroundColor", m_background);
}

}  // namespace engine
