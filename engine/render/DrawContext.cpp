/*
 * Turns sprite, rectangle, text and mesh requests into triangles for the render device, applying
 * the current tint and clip on the way. A sprite draw is resolved to a texture, uv rectangle and
 * colour, built as geometry in shared scratch buffers, checked for non-finite numbers, then either
 * collected in a batch or sent at once. The batch holds quads of one texture with their transforms
 * already applied, so it has to be handed over before a change of texture or clip and before any
 * direct draw. The scratch buffers belong to the thread and are refilled by the next draw, so
 * nothing may keep them between calls.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Shared by all contexts and threads, so the missing text backend is reported once per process and
// not once per text or frame.
std::atomic<bool> g_noTextWarned{false};

bool Finite(const Affine2D& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

// Narrows a quad so that its uv stays inside a window; U may be flipped.
bool ClipToWindow(Rect& L, Rect& U, float u0, float u1, float v0, float v1) {
    // These are the fractions of the quad that survive. Position and uv are cut by the same
    // fractions, so the picture is cropped, not squeezed. With U.x 0.25, width 1 and a window of
    // 0..1 the range becomes 0..0.75, and L loses its right quarter.
    float tx0 = 0, tx1 = 1, ty0 = 0, ty1 = 1;
    auto range = [](float start, float size, float lo, float hi, float& t0, float& t1) {
        // A uv without extent cannot be divided by; such a quad is wholly inside or wholly outside
        // the window.
        if (std::fabs(size) < 1e-9f) return start >= lo && start <= hi;
        float a = (lo - start) / size, b = (hi - start) / size;
        // A flipped U has a negative size, which swaps a and b; taking min and max puts them in
        // order again.
        t0 = std::max(t0, std::min(a, b));
        t1 = std::min(t1, std::max(a, b));
        return t1 > t0;
    };
    if (!range(U.x, U.width, u0, u1, tx0, tx1) || !range(U.y, U.height, v0, v1, ty0, ty1)) return false;
    if (tx0 > 0 || tx1 < 1) {
        L = {L.x + tx0 * L.width, L.y, (tx1 - tx0) * L.width, L.height};
        U = {U.x + tx0 * U.width, U.y, (tx1 - tx0) * U.width, U.height};
    }
    if (ty0 > 0 || ty1 < 1) {
        L = {L.x, L.y + ty0 * L.height, L.width, (ty1 - ty0) * L.height};
        U = {U.x, U.y + ty0 * U.height, U.width, (ty1 - ty0) * U.height};
    }
    return L.width != 0 && L.height != 0;
}

// Sprite space counts v upwards and texture space counts it downwards, hence the 1 - s.y: s.y = 0
// lands on the lower edge, spriteUv.y + height.
Vector2 TexUv(const Rect& spriteUv, Vector2 s) {
    return {spriteUv.x + s.x * spriteUv.width, spriteUv.y + (1.0f - s.y) * spriteUv.height};
}

// Where a ray from c (inside or on the unit square) leaves it.
Vector2 RayHit(Vector2 c, float deg) {
    float rad = deg * Mathf::Deg2Rad;
    Vector2 d{std::cos(rad), std::sin(rad)};
    float t = 1e9f;
    auto consider = [&](float start, float dir) {
        // A ray parallel to this pair of edges never meets them, and dividing by its tiny
        // component would give a meaningless distance.
        if (std::fabs(dir) < 1e-6f) return;
        for (float edge : {0.0f, 1.0f}) {
            float k = (edge - start) / dir;
            // The nearest edge ahead wins. An edge that c already lies on gives k = 0 and is
            // skipped: from (0,0) at 90 degrees the left and bottom edges drop out and the top one
            // gives (0,1).
            if (k > 1e-6f) t = std::min(t, k);
        }
    };
    consider(c.x, d.x);
    consider(c.y, d.y);
    // No edge lies ahead when c is on the border and the ray points outwards; the result is then c
    // itself.
    if (t > 1e8f) t = 0;
    return {Mathf::Clamp01(c.x + d.x * t), Mathf::Clamp01(c.y + d.y * t)};
}

}  // namespace

// The base entries of both stacks are set here and never popped. The viewport is only recorded:
// the device first hears of a clip from this context when one is pushed or popped.
DrawContext::DrawContext(RenderDevice& device, const Affine2D& worldToOutput, IntRect viewport, const Camera* camera,
                         TextCache* texts)
    : m_device(device), m_worldToOutput(worldToOutput), m_camera(camera), m_texts(texts) {
    m_tints.push_back(Color::white());
    m_clips.push_back(viewport);
    Batch& shared = SharedScratch().batch;
    // Another live context on this thread may still have quads waiting in the shared batch. Mixing
    // them would draw its quads under this context's clip, so a nested context collects into a
    // batch of its own.
    if (shared.busy) {
        m_ownBatch = std::make_unique<Batch>();
        m_batch = m_ownBatch.get();
    } else {
        m_batch = &shared;
    }
    m_batch->busy = true;
}

DrawContext::~DrawContext() {
    // The batch must be empty before it is released, or the next context to take it would inherit
    // these quads.
    Flush();
    m_batch->busy = false;
}

void DrawContext::Flush() {
    Batch& b = *m_batch;
    if (b.indices.empty()) return;
    // The vertices were moved to output pixels when they were collected, so the transform passed
    // here is the identity.
    m_device.DrawTriangles(b.id, b.verts.data(), static_cast<int>(b.verts.size()), b.indices.data(),
                           static_cast<int>(b.indices.size()), Affine2D{});
    // Clearing keeps the capacity, so later batches reuse the memory.
    b.verts.clear();
    b.indices.clear();
}

void DrawContext::Submit(TextureId id, const Affine2D& p, bool quads) {
    if (!quads || !m_device.batchesDraws()) {
        // Older quads go first; otherwise this direct draw would appear beneath things drawn
        // before it.
        Flush();
        m_device.DrawTriangles(id, m_verts.data(), static_cast<int>(m_verts.size()), m_indices.data(),
                               static_cast<int>(m_indices.size()), p);
        return;
    }
    Batch& b = *m_batch;
    if (!b.indices.empty() && b.id != id) Flush();
    b.id = id;
    // Indices count from the draw's own first vertex and are shifted to its place in the batch: a
    // second quad's 0,1,2,0,2,3 become 4,5,6,4,6,7.
    int base = static_cast<int>(b.verts.size());
    // Applying the placement per vertex lets quads with different transforms share one device
    // call.
    for (const Vertex& v : m_verts) b.verts.push_back({p.Apply(v.position), v.uv, v.color});
    for (int i : m_indices) b.indices.push_back(base + i);
}

float DrawContext::PixelsPerUnit(const Affine2D& xf) const {
    Affine2D p = Placement(xf);
    // Taking vector lengths makes the result independent of rotation. Axis scales of 2 and 4 give
    // 3.
    float sx = std::sqrt(p.a * p.a + p.b * p.b), sy = std::sqrt(p.c * p.c + p.d * p.d);
    return 0.5f * (sx + sy);
}

// Each entry holds the product of all tints below it, so draws need to read only the top.
void DrawContext::PushTint(Color c) { m_tints.push_back(m_tints.back() * c); }

void DrawContext::PopTint() {
    // The white base entry stays, because reading the top of an empty stack would index before its
    // first item.
    if (m_tints.size() > 1) m_tints.pop_back();
}

void DrawContext::PushClip(const Affine2D& xf, Rect local) {
    Affine2D p = Placement(xf);
    if (!Finite(p) || !std::isfinite(local.x) || !std::isfinite(local.y) || !std::isfinite(local.width) ||
        !std::isfinite(local.height)) {
        // An entry is pushed even here, so that the caller's matching PopClip does not remove an
        // outer clip.
        m_clips.push_back({0, 0, 0, 0});  // nothing shows through a broken clip
        ApplyClip();
        return;
    }
    // Rotation or mirroring can make any corner the extreme one, so all four are transformed
    // before the bounds are taken.
    Vector2 c[4] = {p.Apply({local.x, local.y}), p.Apply({local.xMax(), local.y}), p.Apply({local.x, local.yMax()}),
                    p.Apply({local.xMax(), local.yMax()})};
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (auto& v : c) {
        x0 = std::min(x0, v.x);
        x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y);
        y1 = std::max(y1, v.y);
    }
    auto clampi = [](float f) { return static_cast<int>(std::clamp(std::lround(f), -1000000L, 1000000L)); };
    // Edges are rounded before the size is taken, so clips that share an edge meet without a gap:
    // 10.4 to 20.6 becomes x 10, width 11. The limit on each edge also keeps the subtraction
    // within int.
    IntRect r{clampi(x0), clampi(y0), clampi(x1) - clampi(x0), clampi(y1) - clampi(y0)};
    // Intersecting with the clip below means that a nested clip can only shrink the visible area.
    m_clips.push_back(IntRect::Intersect(m_clips.back(), r));
    ApplyClip();
}

void DrawContext::PopClip() {
    if (m_clips.size() > 1) m_clips.pop_back();
    ApplyClip();
}

void DrawContext::ResetStacks() {
    // Cutting back to one entry also forgets pushes counted beyond the fixed depth.
    m_tints.resize(1);
    if (m_clips.size() > 1) {
        m_clips.resize(1);
        ApplyClip();
    }
}

void DrawContext::ApplyClip() {
    Flush();  // what was collected belongs to the clip before
    m_device.SetClip(&m_clips.back());
}

// Any early return leaves ok false, which tells the caller to draw nothing. The effects build on
// each other: grey first, then dissolve, then mask, each taking the texture the one before
// produced.
DrawContext::Resolved DrawContext::Resolve(const Sprite* sprite, const Material* material, Color color) {
    Resolved r;
    if (!sprite || !sprite->texture() || clipEmpty()) return r;
    std::shared_ptr<Texture2D> tex = sprite->texture();
    r.color = color * m_tints.back();
    r.spriteUv = sprite->uvRect();
    // Effects that make variants of whole textures work on a packed sprite's own copy.
    if (material && sprite->isPacked() && (material->grey() || material->dissolve() > 0 || material->hasMaskOffset())) {
        tex = sprite->ownTexture();
        if (!tex) return r;
        // The sprite's own copy holds nothing else, so the uv covers the whole texture instead of
        // a part of the atlas.
        r.spriteUv = {0, 0, 1, 1};
    }
    if (material) {
        if (material->grey()) tex = tex->GreyVariant();
        float d = material->dissolve();
        if (d > 0) {
            // Rounding to whole steps limits how many variants a gradual dissolve asks for.
            int step = static_cast<int>(std::lround(d * Texture2D::kDissolveSteps));
            if (step >= Texture2D::kDissolveSteps) return r;  // all cut away
            tex = tex->DissolveVariant(step);
        }
        if (material->hasMaskOffset()) {
            Vector2 off = material->maskOffset();
            if (auto mask = material->maskTexture()) {
                tex = tex->MaskedVariant(mask, off);
            } else {
                r.level = true;
                // Without a mask texture the offset becomes a height limit that EmitQuads cuts at:
                // an off.y of 0.2 gives 0.3, which keeps the lowest 30 percent of the sprite.
                r.levelTop = 0.5f - off.y;
            }
        }
        r.mainOffset = material->mainTextureOffset();
        r.color = r.color * material->color();
    }
    // Tested after draw colour, tint and material colour are multiplied, so an invisible sprite
    // stops before a device texture is requested.
    if (r.color.a <= 0.0f) return r;
    r.texture = tex.get();
    r.id = tex->DeviceTexture(m_device);
    // Id 0 is what untextured draws pass, so going on would paint a plain coloured shape in place
    // of the sprite.
    if (r.id == 0) return r;
    r.ok = true;
    // Keep the variant alive for the draw: variants are owned by their base texture.
    return r;
}

// Every path leaves the shared vertex and index buffers empty, whether the geometry was drawn or
// rejected.
void DrawContext::Emit(TextureId id, const Affine2D& xf, bool quads) {
    Affine2D p = Placement(xf);
    if (m_indices.empty() || !Finite(p)) {
        m_verts.clear();
        m_indices.clear();
        return;
    }
    // One non-finite vertex rejects the whole draw, since in a batch it would travel with other
    // draws' quads.
    for (const Vertex& v : m_verts)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.uv.x) ||
            !std::isfinite(v.uv.y)) {
            m_verts.clear();
            m_indices.clear();
            return;
        }
    Submit(id, p, quads);
    // Counts draws submitted, not device calls; several may end up in one batch.
    ++m_draws;
    m_verts.clear();
    m_indices.clear();
}

// The two lists run in parallel: uvs must have an entry for each entry of locals.
void DrawContext::EmitQuads(const Resolved& r, const Affine2D& xf, const std::vector<Rect>& locals,
                            const std::vector<Rect>& uvs) {
    Color32 col = Color32::From(r.color);
    m_verts.clear();
    m_indices.clear();
    for (size_t i = 0; i < locals.size(); ++i) {
        Rect L = locals[i], U = uvs[i];
        // The level is measured on the unshifted sprite, so this cut comes before the main offset
        // is added. The huge limits leave the other three sides open.
        if (r.level && !ClipToWindow(L, U, -1e9f, 1e9f, -1e9f, r.levelTop)) continue;
        if (r.mainOffset.x != 0 || r.mainOffset.y != 0) {
            U.x += r.mainOffset.x;
            U.y += r.mainOffset.y;
            // Parts shifted beyond the sprite are cut off, not wrapped, which keeps atlas
            // neighbours from showing. An x offset of 0.25 leaves uv 0.25..1 on the left three
            // quarters of the quad.
            if (!ClipToWindow(L, U, 0, 1, 0, 1)) continue;
        }
        // Taken from the buffer and not from i, because skipped quads add no vertices.
        int base = static_cast<int>(m_verts.size());
        Vector2 lp[4] = {{L.x, L.y}, {L.xMax(), L.y}, {L.xMax(), L.yMax()}, {L.x, L.yMax()}};
        Vector2 up[4] = {{U.x, U.y}, {U.xMax(), U.y}, {U.xMax(), U.yMax()}, {U.x, U.yMax()}};
        for (int k = 0; k < 4; ++k) m_verts.push_back({lp[k], TexUv(r.spriteUv, up[k]), col});
        for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
    }
    Emit(r.id, xf, true);
}

void DrawContext::DrawSpriteUV(const Sprite* sprite, const Affine2D& xf, Rect local, Rect uv, Color color,
                               const Material* material) {
    Resolved r = Resolve(sprite, material, color);
    if (!r.ok) return;
    auto& ls = m_scratchLocals;
    auto& uvs = m_scratchUvs;
    ls.assign(1, local);
    uvs.assign(1, uv);
    EmitQuads(r, xf, ls, uvs);
}

void DrawContext::DrawSprite(const Sprite* sprite, const Affine2D& xf, Rect local, Color color,
                             const Material* material, bool flipX, bool flipY) {
    // A flip is a uv rectangle that starts at the far edge and has a negative size; the positions
    // stay unchanged.
    Rect uv{flipX ? 1.0f : 0.0f, flipY ? 1.0f : 0.0f, flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f};
    DrawSpriteUV(sprite, xf, local, uv, color, material);
}

namespace {
// Stops of a 9-slice along one axis: local positions and sprite uv.
void SliceStops(float start, float size, float b0, float b1, float spriteSize, float unitsPerPixel, float out[4],
                float uv[4]) {
    float l0 = b0 * unitsPerPixel, l1 = b1 * unitsPerPixel;
    float total = l0 + l1;
    float s = std::fabs(size);
    if (total > s && total > 0) {  // borders larger than the rect shrink together
        // Borders of 10 and 30 in a rect of 20 become 5 and 15: their ratio stays and the middle
        // shrinks to nothing.
        l0 *= s / total;
        l1 *= s / total;
    }
    // With a negative size the stops run backwards, so the borders still point into the rect.
    float sign = size < 0 ? -1.0f : 1.0f;
    out[0] = start;
    out[1] = start + sign * l0;
    out[2] = start + size - sign * l1;
    out[3] = start + size;
    float w = std::max(spriteSize, 1e-6f);
    uv[0] = 0;
    // The uv stops come from the sprite's pixels and ignore any shrinking above, so a squeezed
    // border still shows its whole artwork: 8 of 32 pixels is 0.25.
    uv[1] = b0 / w;
    uv[2] = 1 - b1 / w;
    uv[3] = 1;
}
}  // namespace

void DrawContext::DrawSliced(const Sprite* sprite, const Affine2D& xf, Rect local, Color color,
                             const Material* material, float unitsPerPixel, bool fillCenter) {
    if (!sprite) return;
    const SpriteBorder& b = sprite->border();
    if (!b.any()) {
        DrawSprite(sprite, xf, local, color, material);
        return;
    }
    Resolved r = Resolve(sprite, material, color);
    if (!r.ok) return;
    float xs[4], us[4], ys[4], vs[4];
    SliceStops(local.x, local.width, b.left, b.right, sprite->rect().width, unitsPerPixel, xs, us);
    SliceStops(local.y, local.height, b.bottom, b.top, sprite->rect().height, unitsPerPixel, ys, vs);
    // Scratch lists live on the context: no allocation per draw once warm.
    auto& ls = m_scratchLocals;
    auto& uvs = m_scratchUvs;
    ls.clear();
    uvs.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // A missing border or a fully squeezed middle makes two stops equal, and that row or
            // column is left out.
            if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
            ls.push_back(Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]));
            uvs.push_back(Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]));
        }
    EmitQuads(r, xf, ls, uvs);
}

void DrawContext::DrawTiled(const Sprite* sprite, const Affine2D& xf, Rect local, Color color, const Material* material,
                            float unitsPerPixel) {
    if (!sprite) return;
    Resolved r = Resolve(sprite, material, color);
    if (!r.ok) return;
    const SpriteBorder& b = sprite->border();
    float sw = sprite->rect().width, sh = sprite->rect().height;
    // Without borders the outer stops coincide, so only the middle cell has any area and the whole
    // rect is tiled.
    float xs[4] = {local.x, local.x, local.xMax(), local.xMax()},
          ys[4] = {local.y, local.y, local.yMax(), local.yMax()};
    float us[4] = {0, 0, 1, 1}, vs[4] = {0, 0, 1, 1};
    if (b.any()) {
        SliceStops(local.x, local.width, b.left, b.right, sw, unitsPerPixel, xs, us);
        SliceStops(local.y, local.height, b.bottom, b.top, sh, unitsPerPixel, ys, vs);
    }
    // Scratch lists live on the context: no allocation per draw once warm.
    auto& ls = m_scratchLocals;
    auto& uvs = m_scratchUvs;
    ls.clear();
    uvs.clear();
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] == xs[i] || ys[j + 1] == ys[j]) continue;
            Rect cell = Rect::MinMax(xs[i], ys[j], xs[i + 1], ys[j + 1]);
            Rect cuv = Rect::MinMax(us[i], vs[j], us[i + 1], vs[j + 1]);
            if (i != 1 || j != 1) {
                ls.push_back(cell);  // corners and edges stretch
                uvs.push_back(cuv);
                continue;
            }
            // The middle repeats at the sprite's own size.
            float tw = (us[2] - us[1]) * sw * unitsPerPixel, th = (vs[2] - vs[1]) * sh * unitsPerPixel;
            // The negated comparisons also catch NaN. A rect of 1000 by 1000 with tiles of 5 would
            // need 40000 quads and is stretched instead.
            if (!(tw > 1e-6f) || !(th > 1e-6f) || std::fabs(cell.width / tw) * std::fabs(cell.height / th) > 10000.0f) {
                ls.push_back(cell);  // too many tiles: stretch instead
                uvs.push_back(cuv);
                continue;
            }
            // The small tolerance stops rounding in the running sum from adding a sliver of a tile
            // at the end.
            for (float y = cell.y; y < cell.yMax() - 1e-6f; y += th) {
                float hh = std::min(th, cell.yMax() - y);
                for (float x = cell.x; x < cell.xMax() - 1e-6f; x += tw) {
                    float ww = std::min(tw, cell.xMax() - x);
                    ls.push_back({x, y, ww, hh});
                    // The last tile is cropped, not squeezed: a width of 25 with tiles of 10 gives
                    // 10, 10 and 5, the last with half the uv width.
                    uvs.push_back({cuv.x, cuv.y, cuv.width * ww / tw, cuv.height * hh / th});
                }
            }
        }
    EmitQuads(r, xf, ls, uvs);
}

void DrawContext::DrawFilled(const Sprite* sprite, const Affine2D& xf, Rect local, Color color,
                             const Material* material, FillMethod method, int origin, float amount, bool clockwise) {
    amount = Mathf::Clamp01(amount);
    if (amount <= 0 || !sprite) return;
    // A full radial fill is simply the whole sprite, so it takes this path too and can be batched.
    if (method == FillMethod::Horizontal || method == FillMethod::Vertical || amount >= 1) {
        Rect L = local, U{0, 0, 1, 1};
        if (amount < 1) {
            bool far = origin == 1;
            if (method == FillMethod::Horizontal) {
                L.width = local.width * amount;
                U.width = amount;
                if (far) {
                    // Position and uv move together, so the sprite is uncovered in place: a
                    // quarter filled from the right of 0..100 covers 75..100 with uv 0.75..1.
                    L.x = local.xMax() - L.width;
                    U.x = 1 - amount;
                }
            } else {
                L.height = local.height * amount;
                U.height = amount;
                if (far) {
                    L.y = local.yMax() - L.height;
                    U.y = 1 - amount;
                }
            }
        }
        DrawSpriteUV(sprite, xf, L, U, color, material);
        return;
    }
    Resolved r = Resolve(sprite, material, color);
    if (!r.ok) return;
    // Wraps any origin, negative ones included, into the table range: -1 becomes 3.
    origin = ((origin % 4) + 4) % 4;
    Vector2 c;
    float start, sweep;  // degrees, counter-clockwise positive
    if (method == FillMethod::Radial360) {
        static const float kStart[4] = {-90, 0, 90, 180};  // Bottom, Right, Top, Left
        c = {0.5f, 0.5f};
        start = kStart[origin];
        sweep = 360;
    } else if (method == FillMethod::Radial180) {
        static const Vector2 kCenter[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};  // Bottom, Left, Top, Right
        // These are the angles at which a clockwise fill begins. For Bottom it starts at 180,
        // pointing left, and turns over the top towards 0.
        static const float kCw[4] = {180, 90, 0, 270};
        c = kCenter[origin];
        start = kCw[origin];
        sweep = 180;
    } else {
        static const Vector2 kCenter[4] = {
            {0, 0}, {0, 1}, {1, 1}, {1, 0}};  // BottomLeft, TopLeft, TopRight, BottomRight
        static const float kCw[4] = {90, 0, 270, 180};
        c = kCenter[origin];
        start = kCw[origin];
        sweep = 90;
    }
    // A counter-clockwise fill begins at the opposite end of the arc. A full circle has no other
    // end and keeps its start.
    if (method != FillMethod::Radial360 && !clockwise) start -= sweep;
    float swept = sweep * amount;
    // The filled sector runs counter-clockwise from a0 to a1.
    float a0 = clockwise ? start - swept : start;
    // Radial360 from the bottom, clockwise, at 0.25 runs from -180 to -90. The outline is then the
    // centre, (0,0.5), the corner (0,0) and (0.5,0).
    float a1 = clockwise ? start : start + swept;
    auto& poly = m_scratchPoly;
    poly.assign({c, RayHit(c, a0)});
    struct Corner {
        float rel;
        Vector2 p;
    };
    Corner corners[4];
    int cornerCount = 0;
    for (Vector2 k : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
        Vector2 d = k - c;
        // When the fill turns about a corner, that corner is c itself and has no direction.
        if (d.sqrMagnitude() < 1e-8f) continue;
        float ang = std::atan2(d.y, d.x) * Mathf::Rad2Deg;
        float rel = std::fmod(ang - a0, 360.0f);
        if (rel < 0) rel += 360;
        // Corners on either bounding ray are left out, because RayHit already supplies those
        // points.
        if (rel > 1e-4f && rel < (a1 - a0) - 1e-4f) corners[cornerCount++] = {rel, k};
    }
    for (int i = 1; i < cornerCount; ++i)  // at most four: insertion sort
        for (int j = i; j > 0 && corners[j].rel < corners[j - 1].rel; --j) std::swap(corners[j], corners[j - 1]);
    // The corners must follow in angle order between the two ray hits, or the outline would cross
    // itself.
    for (int i = 0; i < cornerCount; ++i) poly.push_back(corners[i].p);
    poly.push_back(RayHit(c, a1));
    Color32 col = Color32::From(r.color);
    m_verts.clear();
    m_indices.clear();
    for (Vector2 p : poly)
        m_verts.push_back({{local.x + p.x * local.width, local.y + p.y * local.height}, TexUv(r.spriteUv, p), col});
    // A fan around c fits even fills beyond half a turn, where the outline is not convex, since
    // every outline point is visible from c.
    for (int i = 1; i + 1 < static_cast<int>(poly.size()); ++i) {
        m_indices.push_back(0);
        m_indices.push_back(i);
        m_indices.push_back(i + 1);
    }
    Emit(r.id, xf, false);
}

void DrawContext::DrawRect(const Affine2D& xf, Rect local, Color color) {
    // Texture id 0 is used below, so rectangles drawn in a row share a batch, while a sprite in
    // between ends it.
    Color c = color * m_tints.back();
    if (c.a <= 0 || clipEmpty()) return;
    Color32 col = Color32::From(c);
    m_verts.clear();
    m_indices.clear();
    Vector2 lp[4] = {
        {local.x, local.y}, {local.xMax(), local.y}, {local.xMax(), local.yMax()}, {local.x, local.yMax()}};
    for (auto& p : lp) m_verts.push_back({p, {0, 0}, col});
    m_indices = {0, 1, 2, 0, 2, 3};
    Emit(0, xf, true);
}

Vector2 DrawContext::DrawText(std::string_view text, const TextStyle& style, const Affine2D& xf, Rect box) {
    if (text.empty() || !m_texts) return {};
    TextRasterizer* r = TextRasterizer::Current();
    if (!r) {
        if (!g_noTextWarned.exchange(true)) Log::Warning("Render: no text backend installed; texts are not drawn");
        return {};
    }
    // Raster at the output's pixel density, in quarter steps, so texts stay sharp when scaled.
    float ppu = PixelsPerUnit(xf);
    // A density of 1.3 is rastered at 1.25. Small scale changes therefore reuse the same request
    // to the cache, and the limits bound the raster size.
    float scale = std::clamp(std::round(ppu * 4.0f) / 4.0f, 0.25f, 8.0f);
    auto entry = m_texts->Get(*r, text, style, box.size(), scale);
    if (!entry) return {};
    const TextGlyphLayout& laid = entry->layout;
    // Layout numbers are in raster pixels; this brings them back to local units, using the scale
    // the entry was actually made at.
    float inv = 1.0f / entry->scale;
    Vector2 size = laid.textSize * inv;
    if (laid.glyphs.empty()) return size;
    float pad = laid.padding * inv;
    float w = size.x + 2 * pad, h = size.y + 2 * pad;
    int hp = HorizontalPart(style.alignment), vp = VerticalPart(style.alignment);
    // The padding around the glyphs must not shift the text, so the anchor moves outwards by it.
    // Text 50 wide with padding 2, right-aligned in 0..100, starts at 48 and its visible part
    // covers 50..100.
    float x = hp == 0 ? box.x - pad : hp == 1 ? box.x + box.width * 0.5f - w * 0.5f : box.xMax() - w + pad;
    float top = vp == 0 ? box.yMax() + pad : vp == 1 ? box.y + box.height * 0.5f + h * 0.5f : box.y + h - pad;
    Color tint = m_tints.back();
    Color fill = style.color * tint;
    // The outline also takes the text's own alpha, so both fade together.
    Color outline = style.outlineColor.WithAlpha(style.outlineColor.a * style.color.a) * tint;
    // The size is still returned when nothing can be seen, so callers can measure clipped text.
    if (clipEmpty()) return size;
    Affine2D p = Placement(xf);
    if (!Finite(p)) return size;
    // Snap unrotated texts to whole output pixels.
    if (std::fabs(p.b) < 1e-4f && std::fabs(p.c) < 1e-4f) {
        Vector2 corner = p.Apply({x, top});
        // Only this local placement is nudged, by less than a pixel: a corner at 10.3 moves by
        // -0.3.
        p.tx += std::round(corner.x) - corner.x;
        p.ty += std::round(corner.y) - corner.y;
    }
    GlyphAtlas& atlas = m_texts->atlas();
    // One geometry call per atlas page (nearly always one). Every outline goes under
    // every fill, so the outlines of all pages are drawn before any fill.
    const bool anyOutline =
        std::any_of(laid.glyphs.begin(), laid.glyphs.end(), [](const auto& g) { return g.outline; });
    // Pass 0 draws outlines and pass 1 fills; texts without outlines start at pass 1.
    for (int pass = anyOutline ? 0 : 1; pass < 2; ++pass)
        for (int page = 0; page < atlas.pageCount(); ++page) {
            m_verts.clear();
            m_indices.clear();
            const Texture2D* tex = atlas.page(page);
            float pw = static_cast<float>(atlas.pageSize()), ph = pw;
            for (const PlacedGlyph& g : laid.glyphs) {
                if (g.page != page || g.outline != (pass == 0)) continue;
                // A glyph with its own colour replaces the style's colour but keeps its alpha and
                // the tint.
                Color c = g.outline ? outline : g.hasColor ? g.color.WithAlpha(g.color.a * style.color.a) * tint : fill;
                if (c.a <= 0) continue;
                Color32 col = Color32::From(c);
                float x0 = x + g.position.x * inv, x1 = x0 + g.source.w * inv;
                // Layout y runs down from the top of the text while local y runs up, so it is
                // subtracted, and the upper edge y1 pairs with v0.
                float y1 = top - g.position.y * inv, y0 = y1 - g.source.h * inv;
                float u0 = g.source.x / pw, u1 = (g.source.x + g.source.w) / pw;
                float v0 = g.source.y / ph, v1 = (g.source.y + g.source.h) / ph;
                int base = static_cast<int>(m_verts.size());
                m_verts.push_back({{x0, y0}, {u0, v1}, col});
                m_verts.push_back({{x1, y0}, {u1, v1}, col});
                m_verts.push_back({{x1, y1}, {u1, v0}, col});
                m_verts.push_back({{x0, y1}, {u0, v0}, col});
                for (int k : {0, 1, 2, 0, 2, 3}) m_indices.push_back(base + k);
            }
            if (m_indices.empty() || !tex) continue;
            TextureId id = tex->DeviceTexture(m_device);
            if (!id) continue;
            // Goes past Emit, which would compute the placement again from xf and lose the
            // snapping. The finite check was made above.
            Submit(id, p, true);
            ++m_draws;
        }
    m_verts.clear();
    m_indices.clear();
    return size;
}

void DrawContext::DrawMesh(const Texture2D* texture, const Vertex* vertices, int vertexCount, const int* indices,
                           int indexCount, const Affine2D& xf) {
    if (vertexCount <= 0 || indexCount <= 0 || clipEmpty()) return;
    TextureId id = 0;
    if (texture) {
        id = texture->DeviceTexture(m_device);
        // A texture that yields no id ends the draw, as id 0 would paint the mesh untextured.
        if (!id) return;
    }
    Color t = m_tints.back();
    // The caller's vertices are copied, so tinting leaves them unchanged.
    m_verts.assign(vertices, vertices + vertexCount);
    if (!(t == Color::white()))
        for (auto& v : m_verts) v.color = Color32::From(v.color.ToColor() * t);
    m_indices.clear();
    for (int i = 0; i < indexCount; ++i)
        if (indices[i] >= 0 && indices[i] < vertexCount) m_indices.push_back(indices[i]);
    // Drops a trailing incomplete triangle: 8 indices become 6.
    m_indices.resize(m_indices.size() / 3 * 3);
    Emit(id, xf, false);
}

}  // namespace engine
