#include "engine/trail/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/trail/TrailSystem.h"

namespace engine {

namespace {
constexpr size_t kMaxPoints = 4096;  // a tiny vertex distance cannot grow a trail without end
}

TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Component(o),
      time(o.time),
      startWidth(o.startWidth),
      endWidth(o.endWidth),
      startColor(o.startColor),
      endColor(o.endColor),
      minVertexDistance(o.minVertexDistance),
      emitting(o.emitting),
      texture(o.texture) {}

void TrailRenderer::Clear() {
    m_points.clear();
    m_headFloating = false;
}

Vector3 TrailRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_points.size()) return {};
    return m_points[static_cast<size_t>(index)].position;
}

float TrailRenderer::AgeOf(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_points.size()) return 0;
    return static_cast<float>(Time::time() - m_points[static_cast<size_t>(index)].birth);
}

void TrailRenderer::Expire(double now) {
    double life = std::isfinite(time) ? std::max(0.0f, time) : 0.0;
    while (!m_points.empty() && now - m_points.front().birth > life) m_points.pop_front();
    if (m_points.empty()) m_headFloating = false;
}

void TrailRenderer::Sample() {
    double now = Time::time();
    Expire(now);
    if (!emitting || !transform()) return;
    Vector3 p = transform()->position();
    float minDist = std::max(0.0001f, std::isfinite(minVertexDistance) ? minVertexDistance : 0.05f);
    if (m_points.empty()) {
        m_points.push_back({p, now});
        return;
    }
    // The newest point rides along with the object until it has moved far enough
    // from the one before; then it stays and a new head starts.
    size_t n = m_points.size();
    Vector3 anchor = m_headFloating && n >= 2 ? m_points[n - 2].position : m_points[n - 1].position;
    if (m_headFloating) {
        m_points.back() = {p, now};
        if (Vector2::Distance(anchor, p) >= minDist) m_headFloating = false;
    } else if (Vector2::Distance(anchor, p) > 0) {
        m_points.push_back({p, now});
        m_headFloating = Vector2::Distance(anchor, p) < minDist;
    }
    while (m_points.size() > kMaxPoints) m_points.pop_front();
}

void TrailRenderer::OnEnable() { TrailSystem::Get().Add(this); }
void TrailRenderer::OnDisable() { TrailSystem::Get().Remove(this); }

void TrailRenderer::Serialize(PropertyVisitor& v) {
    v.Field("time", time);
    v.Field("startWidth", startWidth);
    v.Field("endWidth", endWidth);
    v.Field("startColor", startColor);
    v.Field("endColor", endColor);
    v.Field("minVertexDistance", minVertexDistance);
    v.Field("emitting", emitting);
    v.Field("texture", texture);
}

}  // namespace engine
