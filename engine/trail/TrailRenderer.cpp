/*
 * Keeps a queue of timed points behind a moving object and draws them as one ribbon. Sample first
 * expires old points at the front, then adds or moves the newest one at the back; Draw and
 * GetWorldBounds just read that queue. Width and colour are worked out from each point's age at
 * drawing time, so they change as time passes without the points being touched. OnEnable and
 * OnDisable add the trail to the trail system and take it out again.
 */
#include "engine/trail/TrailRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/trail/TrailSystem.h"

namespace engine {

namespace {
constexpr size_t kMaxPoints = 4096;  // a tiny vertex distance cannot grow a trail without end

bool Finite(Vector2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }
}  // namespace

// Copies the settings but not the points, head state, sprite or buffers, so a copy starts with an
// empty trail. A new setting has to be added to this list by hand, or copies will have its
// default.
TrailRenderer::TrailRenderer(const TrailRenderer& o)
    : Renderer(o),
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
    // The flag describes the last point, so it must be reset whenever the queue becomes empty.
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

float TrailRenderer::LifeFractionOf(int index) const {
    // A zero, negative or non-finite time gives 0, so the points take the head's look and nothing
    // is divided by zero.
    if (!(time > 0) || !std::isfinite(time)) return 0;
    return Mathf::Clamp01(AgeOf(index) / time);
}

// Points are added in time order, so checking from the front is enough. With time 0.3 and now 10,
// a point born at 9.6 goes and one born at 9.8 stays. A negative or non-finite time counts as 0.
void TrailRenderer::Expire(double now) {
    double life = std::isfinite(time) ? std::max(0.0f, time) : 0.0;
    while (!m_points.empty() && now - m_points.front().birth > life) m_points.pop_front();
    if (m_points.empty()) m_headFloating = false;
}

void TrailRenderer::Sample() {
    double now = Time::time();
    // Runs before the emitting check so that a trail that has stopped emitting still fades away.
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
    // The anchor is the last fixed point: the second newest while the head floats, otherwise the
    // newest. It is a copy, because the next step may overwrite the point it came from.
    Vector3 anchor = m_headFloating && n >= 2 ? m_points[n - 2].position : m_points[n - 1].position;
    if (m_headFloating) {
        // Moving the head also renews its birth time. With a minimum distance of 0.05 and steps of
        // 0.02 from 0, the head is added at 0.02, moves to 0.04, and is fixed at 0.06; the next
        // step starts a new head.
        m_points.back() = {p, now};
        if (Vector2::Distance(anchor, p) >= minDist) m_headFloating = false;
    } else if (Vector2::Distance(anchor, p) > 0) {
        m_points.push_back({p, now});
        // A single step of at least the minimum distance leaves a fixed point at once.
        m_headFloating = Vector2::Distance(anchor, p) < minDist;
    }
    while (m_points.size() > kMaxPoints) m_points.pop_front();
}

bool TrailRenderer::GetWorldBounds(Rect& out) const {
    if (m_points.size() < 2) return false;
    // Widths are blended between the two ends, so half the larger one covers the whole ribbon.
    float reach = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    if (!std::isfinite(reach)) return false;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Point& p : m_points) {
        if (!Finite(p.position)) continue;
        x0 = std::min(x0, p.position.x);
        x1 = std::max(x1, p.position.x);
        y0 = std::min(y0, p.position.y);
        y1 = std::max(y1, p.position.y);
    }
    if (x0 > x1 || y0 > y1) return false;
    out = Rect::MinMax(x0 - reach, y0 - reach, x1 + reach, y1 + reach);
    return true;
}

void TrailRenderer::Draw(DrawContext& ctx) {
    const size_t n = m_points.size();
    if (n < 2) return;
    if (m_spriteFor != texture) {
        m_spriteFor = texture;
        m_sprite =
            texture.empty() ? nullptr : Resources::Load<Sprite>(texture);  // missing: a plain strip (logged once)
    }
    const Texture2D* tex = m_sprite ? m_sprite->texture().get() : nullptr;
    Rect uv = tex ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    // The texture runs once from the head (u = 0) to the tail (u = 1).
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += Vector2::Distance(m_points[i - 1].position, m_points[i].position);
    // A NaN or infinite coordinate, or an overflowing sum, ends up here and the ribbon is not
    // drawn.
    if (!std::isfinite(total)) return;
    m_verts.clear();
    m_indices.clear();
    // Used until two neighbouring points lie far enough apart to give a direction.
    Vector2 normal{0, 1};
    // Index 0 is the tail, so the distance starts at the total and shrinks. Points at x = 0, 1 and
    // 4 give 4, 3 and 0, hence u = 1, 0.75 and 0.
    float fromHead = total;
    for (size_t i = 0; i < n; ++i) {
        Vector2 p = m_points[i].position;
        if (!Finite(p)) return;
        if (i > 0) fromHead -= Vector2::Distance(m_points[i - 1].position, p);
        // The normal of the path through the neighbours; where they meet, the last one holds.
        Vector2 t = Vector2(m_points[std::min(i + 1, n - 1)].position) - Vector2(m_points[i > 0 ? i - 1 : 0].position);
        // At either end the missing neighbour is replaced by the point itself, so t is one step
        // there and two steps elsewhere.
        float len = t.magnitude();
        if (len > 1e-6f) normal = {-t.y / len, t.x / len};
        // Width and colour follow age while the texture follows distance, so a change of speed
        // shifts one against the other.
        float life = LifeFractionOf(static_cast<int>(i));
        float half = 0.5f * WidthAt(life);
        Color32 col = Color32::From(ColorAt(life));
        // The clamp absorbs rounding left by the repeated subtraction.
        float u = total > 0 ? Mathf::Clamp01(fromHead / total) : 0;
        float tu = uv.x + u * uv.width;
        m_verts.push_back({p + normal * half, {tu, uv.y}, col});
        m_verts.push_back({p - normal * half, {tu, uv.yMax()}, col});
    }
    for (int i = 0; i + 1 < static_cast<int>(n); ++i) {
        int k = 2 * i;
        // Each point gave two vertices, 2i and 2i + 1. For i = 1 the triangles are 2, 3, 4 and 3,
        // 5, 4, sharing the edge from 3 to 4.
        for (int idx : {k, k + 1, k + 2, k + 1, k + 3, k + 2}) m_indices.push_back(idx);
    }
    ctx.DrawMesh(tex, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                 static_cast<int>(m_indices.size()), Affine2D{});
}

void TrailRenderer::OnEnable() { TrailSystem::Get().Add(this); }
void TrailRenderer::OnDisable() { TrailSystem::Get().Remove(this); }

// Just the settings are visited; the points are left out, so reading does not replace the current
// trail.
void TrailRenderer::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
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
