/*
 * Holds a sprite, given directly or by asset path, and draws it with the object's transform. A
 * path is resolved on first use by sprite(), which localBounds, GetWorldBounds and Draw all go
 * through. m_sprite, m_spritePath and m_resolved belong together: the two setters change them as a
 * set and mark the visible change.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"

namespace engine {

// Const but caching, hence the mutable members. The flag is set whatever Load returns, so a
// missing path is tried once and its placeholder kept until a setter runs.
std::shared_ptr<Sprite> SpriteRenderer::sprite() const {
    if (!m_resolved) {
        m_resolved = true;
        m_sprite = Resources::Load<Sprite>(m_spritePath);
        if (!m_sprite) m_sprite = Sprite::Placeholder(m_spritePath);
    }
    return m_sprite;
}

// Takes over the sprite's own path, so Serialize writes that one. With nullptr the path is cleared
// as well.
void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    m_sprite = std::move(s);
    m_spritePath = m_sprite ? m_sprite->path() : std::string();
    m_resolved = true;
    VisibleChanges::Mark();
}

void SpriteRenderer::SetSpritePath(const std::string& path) {
    m_spritePath = path;
    m_sprite.reset();
    // An empty path counts as resolved, which leaves the sprite null instead of asking for a
    // placeholder.
    m_resolved = path.empty();
    VisibleChanges::Mark();
}

Rect SpriteRenderer::localBounds() const {
    auto s = sprite();
    if (!s) return {};
    if (m_drawMode == SpriteDrawMode::Simple) {
        Rect b = s->bounds();
        // Mirrors the rectangle about the pivot at the origin: x -16 with width 48 becomes x -32,
        // so -16..32 turns into -32..16.
        if (m_flipX) b.x = -(b.x + b.width);
        if (m_flipY) b.y = -(b.y + b.height);
        return b;
    }
    // The pivot is a fraction of the size: pivot (0.5, 0.5) and size (2, 1) give a rectangle from
    // (-1, -0.5) to (1, 0.5).
    Vector2 p = s->pivot();
    return {-p.x * m_size.x, -p.y * m_size.y, m_size.x, m_size.y};
}

// Takes the extremes of all four transformed corners, because after a rotation any of them can be
// the outermost. Without a sprite the result is an empty rectangle at the object's position, and
// still true.
bool SpriteRenderer::GetWorldBounds(Rect& out) const {
    Rect b = localBounds();
    const Affine2D& m = transform()->localToWorld();
    Vector2 c[4] = {m.Apply({b.x, b.y}), m.Apply({b.xMax(), b.y}), m.Apply({b.x, b.yMax()}),
                    m.Apply({b.xMax(), b.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    out = Rect::MinMax(x0, y0, x1, y1);
    return true;
}

void SpriteRenderer::Draw(DrawContext& ctx) {
    auto s = sprite();
    if (!s || m_color.a <= 0) return;
    const Affine2D& xf = transform()->localToWorld();
    const Material* mat = sharedMaterial().get();
    Rect local = localBounds();
    switch (m_drawMode) {
        case SpriteDrawMode::Simple: {
            // Flipping mirrors the picture about the pivot.
            Rect uv{m_flipX ? 1.0f : 0.0f, m_flipY ? 1.0f : 0.0f, m_flipX ? -1.0f : 1.0f, m_flipY ? -1.0f : 1.0f};
            ctx.DrawSpriteUV(s.get(), xf, local, uv, m_color, mat);
            break;
        }
        case SpriteDrawMode::Sliced:
        case SpriteDrawMode::Tiled: {
            Affine2D m = xf;
            // Here localBounds has not applied the flip, so the matrix does. The mirror stands on
            // the right and thus acts in local space, before the object's transform.
            if (m_flipX || m_flipY) m = xf * Affine2D::TRS({0, 0}, 0, {m_flipX ? -1.0f : 1.0f, m_flipY ? -1.0f : 1.0f});
            // Local units per sprite pixel: 100 pixels per unit give 0.01, so 12 pixels measure
            // 0.12.
            float upp = 1.0f / s->pixelsPerUnit();
            if (m_drawMode == SpriteDrawMode::Sliced) ctx.DrawSliced(s.get(), m, local, m_color, mat, upp);
            else ctx.DrawTiled(s.get(), m, local, m_color, mat, upp);
            break;
        }
    }
}

void SpriteRenderer::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
    std::string path = m_spritePath;
    v.Field("sprite", path);
    // Reading goes through a copy so that a changed path passes SetSpritePath, which drops the
    // cached sprite. An unchanged path keeps it.
    if (v.IsReading() && path != m_spritePath) SetSpritePath(path);
    v.Field("color", m_color);
    v.Field("flipX", m_flipX);
    v.Field("flipY", m_flipY);
    int mode = static_cast<int>(m_drawMode);
    v.Field("drawMode", mode);
    // A stored number outside 0 to 2 falls back to Simple, so the enum never holds an unknown
    // mode.
    if (v.IsReading())
        m_drawMode = (mode >= 0 && mode <= 2) ? static_cast<SpriteDrawMode>(mode) : SpriteDrawMode::Simple;
    v.Field("size", m_size);
}

}  // namespace engine
