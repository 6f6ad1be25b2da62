/*
 * Turns a list of points into textured quads. BuildSegments takes neighbouring points to world
 * space and works out width, colour and texture coordinate at both ends of each stretch; Draw cuts
 * those segments into quads and sends them as one mesh. The point setters report visible changes
 * themselves, while the public fields are compared with their last seen values in Scroll. OnEnable
 * and OnDisable register the line with the trail system, whose late update calls Scroll.
 */
#include "engine/trail/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/core/VisibleChanges.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/trail/TrailSystem.h"

namespace engine {

namespace {
constexpr int kMaxPositions = 10000;
constexpr int kMaxQuads = 20000;  // a tiny tile length cannot ask for unbounded geometry
}  // namespace

float LineSegment::angle() const { return std::atan2(b.y - a.y, b.x - a.x) * Mathf::Rad2Deg; }

// Negative counts become 0 and large ones are cut to kMaxPositions. An unchanged count returns
// early, so repeating the call marks nothing.
void LineRenderer::SetPositionCount(int n) {
    size_t count = static_cast<size_t>(std::clamp(n, 0, kMaxPositions));
    if (count == m_positions.size()) return;
    m_positions.resize(count);
    VisibleChanges::Mark();
}

// An index outside the list is ignored and does not grow it, so the count has to be set first.
void LineRenderer::SetPosition(int index, Vector3 p) {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return;
    VisibleChanges::Set(m_positions[static_cast<size_t>(index)], p);
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_positions.size()) return {};
    return m_positions[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(const std::vector<Vector3>& points) {
    // Points past kMaxPositions are dropped from the end of the input.
    m_positions.assign(points.begin(), points.begin() + std::min<size_t>(points.size(), kMaxPositions));
    VisibleChanges::Mark();
}

// The result has no z, so lengths, normals and bounds are all measured in the plane. Without a
// transform, local points are taken as world points.
Vector2 LineRenderer::ToWorld(Vector3 p) const {
    if (useWorldSpace || !transform()) return p;
    return transform()->TransformPoint(p);
}

// Measured after the transform, so scaling the object changes the length and with it the number of
// tiles.
float LineRenderer::Length() const {
    float len = 0;
    for (size_t i = 1; i < m_positions.size(); ++i)
        len += Vector2::Distance(ToWorld(m_positions[i - 1]), ToWorld(m_positions[i]));
    return len;
}

// Fractions follow distance, not point index. For points at x = 0, 1 and 4 the total is 4, so the
// second segment runs from f0 = 0.25 to f1 = 1; in tile mode with tileLength 0.5 and no offset its
// u runs from 2 to 8.
std::vector<LineSegment> LineRenderer::BuildSegments() const {
    std::vector<LineSegment> out;
    if (m_positions.size() < 2) return out;
    float total = Length();
    // A tiny, negative or non-finite tile length falls back to 1, which keeps the divisions below
    // finite.
    float tile = tileLength > 1e-4f && std::isfinite(tileLength) ? tileLength : 1.0f;
    float run = 0;
    for (size_t i = 1; i < m_positions.size(); ++i) {
        LineSegment s;
        s.a = ToWorld(m_positions[i - 1]);
        s.b = ToWorld(m_positions[i]);
        float len = s.length();
        // When all points coincide the total is 0, and each segment gets the whole range 0 to 1
        // instead of a division by zero.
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

LineRenderer::Look LineRenderer::CurrentLook() const {
    return {useWorldSpace, startWidth, endWidth, startColor, endColor, textureMode, texture, tileLength, textureOffset};
}

void LineRenderer::Scroll(float dt) {
    // A NaN or infinite step would stay in the offset for good, because each frame adds to the
    // last result.
    if (!std::isfinite(dt)) return;
    if (scrollSpeed.x != 0 || scrollSpeed.y != 0) VisibleChanges::Mark();
    textureOffset += scrollSpeed * dt;
    // Keep the offset small: only its fraction matters to a repeating texture.
    textureOffset.x -= std::floor(textureOffset.x);
    // floor rounds down, so negative offsets wrap as well: -0.25 becomes 0.75.
    textureOffset.y -= std::floor(textureOffset.y);
    Look now = CurrentLook();
    if (!(now == m_seen)) {
        m_seen = std::move(now);
        VisibleChanges::Mark();
    }
}

// The out rectangle is written only when the result is true. Half the larger width pads all four
// sides, which covers the line's edges in any direction; fabs lets a negative width count by its
// size.
bool LineRenderer::GetWorldBounds(Rect& out) const {
    if (m_positions.size() < 2) return false;
    float reach = 0.5f * std::max(std::fabs(startWidth), std::fabs(endWidth));
    if (!std::isfinite(reach)) return false;
    // The box starts inside out, so if no finite point is found x0 stays above x1 and the check
    // after the loop returns false.
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const Vector3& q : m_positions) {
        Vector2 p = ToWorld(q);
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    if (x0 > x1 || y0 > y1) return false;
    out = Rect::MinMax(x0 - reach, y0 - reach, x1 + reach, y1 + reach);
    return true;
}

void LineRenderer::Draw(DrawContext& ctx) {
    if (m_positions.size() < 2) return;
    // The sprite is looked up only when the path differs from the last one tried, so a missing
    // texture is not requested again on each draw.
    if (m_spriteFor != texture) {
        m_spriteFor = texture;
        m_sprite = texture.empty() ? nullptr : Resources::Load<Sprite>(texture);  // missing: solid (logged once)
    }
    const Texture2D* tex = m_sprite ? m_sprite->texture().get() : nullptr;
    Rect uv = tex ? m_sprite->uvRect() : Rect{0, 0, 1, 1};
    // Clearing keeps the vectors' capacity, so later draws can reuse the memory.
    m_verts.clear();
    m_indices.clear();
    int quads = 0;
    // f0 and f1 are fractions along the segment, u0 and u1 fractions of the sprite. The latter are
    // mapped into the sprite's part of its texture: with uv.x 0.5 and width 0.25, u = 0.4 becomes
    // 0.6.
    auto quad = [&](const LineSegment& s, Vector2 normal, float f0, float f1, float u0, float u1) {
        Vector2 a = Vector2::Lerp(s.a, s.b, f0), b = Vector2::Lerp(s.a, s.b, f1);
        float ha = 0.5f * Mathf::Lerp(s.widthA, s.widthB, f0), hb = 0.5f * Mathf::Lerp(s.widthA, s.widthB, f1);
        Color32 ca = Color32::From(Color::Lerp(s.colorA, s.colorB, f0)),
                cb = Color32::From(Color::Lerp(s.colorA, s.colorB, f1));
        float ta = uv.x + u0 * uv.width, tb = uv.x + u1 * uv.width;
        int base = static_cast<int>(m_verts.size());
        m_verts.push_back({a + normal * ha, {ta, uv.y}, ca});
        m_verts.push_back({a - normal * ha, {ta, uv.yMax()}, ca});
        m_verts.push_back({b - normal * hb, {tb, uv.yMax()}, cb});
        m_verts.push_back({b + normal * hb, {tb, uv.y}, cb});
        for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
        ++quads;
    };
    for (const LineSegment& s : BuildSegments()) {
        float len = s.length();
        // Written as a negated test so that a NaN length is skipped too; a near-zero length gives
        // no direction to divide by.
        if (!(len > 1e-6f) || !std::isfinite(len) || !std::isfinite(s.u0) || !std::isfinite(s.u1)) continue;
        // The direction turned a quarter left, at length 1: from (0,0) to (3,4) it is (-0.8, 0.6).
        Vector2 normal{-(s.b.y - s.a.y) / len, (s.b.x - s.a.x) / len};
        float span = s.u1 - s.u0;
        if (!tex || !(span > 0)) {
            quad(s, normal, 0, 1, 0, 1);
            continue;
        }
        // The texture does not wrap by itself: one quad per repeat, each with its part of 0..1.
        if (quads + static_cast<int>(std::min(std::ceil(span) + 1, 1e9f)) > kMaxQuads) {
            // Over the quad budget, the segment becomes one quad with the whole texture stretched
            // over it and stays visible. The estimate adds 1 because a span can start mid-tile:
            // 0.5 to 2.5 has span 2 but touches three tiles. Its 1e9 cap keeps the cast within
            // int.
            quad(s, normal, 0, 1, 0, 1);
            continue;
        }
        float u = s.u0;
        // Cuts at whole numbers of u. From 0.75 to 2.25 the pieces are 0.75 to 1, 1 to 2 and 2 to
        // 2.25, covering the segment from 0 to 1/6, 1/6 to 5/6 and 5/6 to 1.
        while (u < s.u1) {
            float whole = std::floor(u);
            float next = std::min(whole + 1, s.u1);
            // From 16777216 on, adding 1 to a float can return the same value, and without this
            // exit the loop would not end.
            if (!(next > u)) break;  // beyond float precision
            quad(s, normal, (u - s.u0) / span, (next - s.u0) / span, u - whole, next - whole);
            u = next;
        }
    }
    if (m_indices.empty()) return;
    ctx.DrawMesh(tex, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                 static_cast<int>(m_indices.size()), Affine2D{});
}

void LineRenderer::OnEnable() { TrailSystem::Get().Add(this); }
void LineRenderer::OnDisable() { TrailSystem::Get().Remove(this); }

void LineRenderer::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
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
    // Filled from the current points before the visit, so they are what is read back if a reader
    // leaves the list untouched. z is not stored and returns as 0.
    std::vector<float> flat;
    for (auto& p : m_positions) {
        flat.push_back(p.x);
        flat.push_back(p.y);
    }
    v.Field("positions", flat);  // [x0, y0, x1, y1, ...]
    if (v.IsReading()) {
        std::vector<Vector3> pts;
        // The i + 1 test ignores a lone value at the end of an odd-length list.
        for (size_t i = 0; i + 1 < flat.size(); i += 2) pts.push_back({flat[i], flat[i + 1], 0});
        SetPositions(pts);
    }
}

}  // namespace engine
