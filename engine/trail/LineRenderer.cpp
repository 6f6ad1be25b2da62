#include "engine/trail/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/trail/TrailSystem.h"

namespace engine {

namespace {
constexpr int kMaxPositions = 10000;
}

float LineSegment::angle() const { return std::atan2(b.y - a.y, b.x - a.x) * Mathf::Rad2Deg; }

void LineRenderer::SetPositionCount(int n) { m_positions.resize(static_cast<size_t>(std::clamp(n, 0, kMaxPositions))); }

void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return;
    m_positions[static_cast<size_t>(index)] = p;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return {};
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    m_positions.assign(points.begin(), points.begin() + std::min<size_t>(points.size(), kMaxPositions));
}

Vector2 LineRenderer::ToWorld(Vector3 p) const {
    if (useWorldSpace || !transform()) return p;
    return transform()->TransformPoint(p);
}

float LineRenderer::Length() const {
    float len = 0;
    for (size_t i = 1; i < m_positions.size(); ++i) len += Vector2::Distance(ToWorld(m_positions[i - 1]), ToWorld(m_positions[i]));
    return len;
}

std::vector<LineSegment> LineRenderer::BuildSegments() const {
    std::vector<LineSegment> out;
    if (m_positions.size() < 2) return out;
    float total = Length();
    float tile = tileLength > 1e-4f && std::isfinite(tileLength) ? tileLength : 1.0f;
    float run = 0;
    for (size_t i = 1; i < m_positions.size(); ++i) {
        LineSegment s;
        s.a = ToWorld(m_positions[i - 1]);
        s.b = ToWorld(m_positions[i]);
        float len = s.length();
        float f0 = total > 0 ? run / total : 0, f1 = total > 0 ? (run + len) / total : 1;
        s.widthA = Mathf::Lerp(startWidth, endWidth, f0);
        s.widthB = Mathf::Lerp(startWidth, endWidth, f1);
        s.colorA = Color::Lerp(startColor, endColor, f0);
        s.colorB = Color::Lerp(startColor, endColor, f1);
        if (textureMode == LineTextureMode::Tile) {
            s.u0 = run / tile + textureOffset.x;
            s.u1 = (run + len) / tile + textureOffset.x;
        } else {
            s.u0 = f0 + textureOffset.x;
            s.u1 = f1 + textureOffset.x;
        }
        run += len;
        out.push_back(s);
    }
    return out;
}

void LineRenderer::Scroll(float dt) {
    if (!std::isfinite(dt)) return;
    textureOffset += scrollSpeed * dt;
    // Keep the offset small: only its fraction matters to a repeating texture.
    textureOffset.x -= std::floor(textureOffset.x);
    textureOffset.y -= std::floor(textureOffset.y);
}

void LineRenderer::OnEnable() { TrailSystem::Get().Add(this); }
void LineRenderer::OnDisable() { TrailSystem::Get().Remove(this); }

void LineRenderer::Serialize(PropertyVisitor& v) {
    v.Field("useWorldSpace", useWorldSpace);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("textureMode", textureMode);
    v.Field("texture", texture);
    v.Field("tileLength", tileLength);
    v.Field("textureOffset", textureOffset);
    v.Field("scrollSpeed", scrollSpeed);
    std::vector<float> flat;
    for (auto& p : m_positions) {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    v.Field("positions", flat);  // [x0, y0, x1, y1, ...]
    if (v.IsReading()) {
        std::vector<Vector3> pts;
        for (size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1], 0});
        SetPositions(pts);
    }
}

}  // namespace engine
