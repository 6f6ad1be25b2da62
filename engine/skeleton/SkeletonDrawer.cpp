/*
 * Draws a posed skeleton slot by slot and measures the area it covers. Draw and Bounds walk the
 * same slots and both place attachments through AttachmentPlacement, so a change to placement
 * reaches both. Draw takes sprites from a per-drawer cache and falls back to DrawPlaceholder,
 * which stretches one shared box image and writes a label on it. An instance that is not valid is
 * drawn and measured as a single box at the skeleton's origin.
 */
#include "engine/skeleton/SkeletonDrawer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextStyle.h"
#include "engine/skeleton/SkeletonInstance.h"

namespace engine {

namespace {

constexpr float kMissingSide = 1;  // a skeleton without data shows a box this big

// A white rounded box with a dark rim, drawn 9-sliced so its corners keep their shape.
const std::shared_ptr<Sprite>& BoxSprite() {
    // Never destroyed: no teardown order to get wrong at exit.
    static const auto* box = new std::shared_ptr<Sprite>([] {
        constexpr int kSide = 48;
        constexpr float kRadius = 14, kRim = 3;
        PixelImage img(kSide, kSide);
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x) {
                // Distance outside the rounded rectangle's inner core, as a signed rim test.
                float px = x + 0.5f, py = y + 0.5f;
                float qx = std::max(std::fabs(px - kSide * 0.5f) - (kSide * 0.5f - kRadius), 0.0f);
                float qy = std::max(std::fabs(py - kSide * 0.5f) - (kSide * 0.5f - kRadius), 0.0f);
                // The straight part of each side ends 10 pixels from the centre (24 - 14). Pixel
                // (0, 24) has qx = 13.5 and qy = 0, so d = -0.5: full cover, on the rim, grey 55.
                // Pixel (0, 0) has d of about 5.1 and is skipped, which rounds the corner.
                float d = std::sqrt(qx * qx + qy * qy) - kRadius;  // < 0 inside
                float cover = Mathf::Clamp01(0.5f - d);
                if (cover <= 0) continue;
                float rim = Mathf::Clamp01(d + kRim + 0.5f);  // 1 on the rim, 0 well inside
                auto v = static_cast<uint8_t>(std::lround(255 - rim * 200));
                img.Set(x, y, {v, v, v, static_cast<uint8_t>(std::lround(cover * 255))});
            }
        return Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, SpriteBorder{16, 16, 16, 16});
    }());
    return *box;
}

bool Finite(const Affine2D& m) {
    return std::isfinite(m.a) && std::isfinite(m.b) && std::isfinite(m.c) && std::isfinite(m.d) &&
           std::isfinite(m.tx) && std::isfinite(m.ty);
}

Rect Centred(float w, float h) { return {-w * 0.5f, -h * 0.5f, w, h}; }

// Extends the box by the four transformed corners of r, so rotated attachments are enclosed too.
// Until any is set the box's old content is ignored; the first finite corner starts it at zero
// size. Corners that are not finite are skipped, as one would spoil the whole box.
void Grow(Rect& box, bool& any, const Affine2D& m, Rect r) {
    Vector2 c[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.x, r.yMax()}),
                    m.Apply({r.xMax(), r.yMax()})};
    for (auto& p : c) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
        if (!any) {
            box = {p.x, p.y, 0, 0};
            any = true;
            continue;
        }
        box = Rect::MinMax(std::min(box.x, p.x), std::min(box.y, p.y), std::max(box.xMax(), p.x),
                           std::max(box.yMax(), p.y));
    }
}

}  // namespace

// A bone index out of range places the attachment at the skeleton's origin, with only the
// skeleton's scale applied.
Affine2D SkeletonDrawer::AttachmentPlacement(Skeleton& skeleton, int bone, const AttachmentData& a) {
    auto& bones = skeleton.bones();
    Affine2D boneWorld = bone >= 0 && bone < static_cast<int>(bones.size())
                             ? bones[static_cast<size_t>(bone)].world
                             : Affine2D::TRS({0, 0}, 0, {skeleton.scaleX, skeleton.scaleY});
    return boneWorld * Affine2D::TRS({a.x, a.y}, a.rotation, {1, 1});
}

std::shared_ptr<Sprite> SkeletonDrawer::SpriteFor(const std::string& path) {
    if (path.empty()) return nullptr;
    auto it = m_sprites.find(path);
    if (it != m_sprites.end()) return it->second;
    auto s = Resources::Load<Sprite>(path);  // a missing sprite logs once
    // A sprite without a texture counts as missing. The null is cached as well, so later frames go
    // straight to the placeholder without another load, until ForgetSprites.
    if (s && !s->texture()) s.reset();
    m_sprites[path] = s;
    return s;
}

void SkeletonDrawer::DrawPlaceholder(DrawContext& ctx, const Affine2D& xf, Rect local, Color color,
                                     const std::string& label) {
    float side = std::min(std::fabs(local.width), std::fabs(local.height));
    // Rejects a zero-sized box before its side is used as a divisor below.
    if (!(side > 0) || !Finite(xf)) return;
    // A darker shade of the colour, so the white label reads on any of them; the
    // rim keeps about a sixth of the shorter side.
    Color fill{color.r * 0.6f, color.g * 0.6f, color.b * 0.6f, color.a * 0.9f};
    ctx.DrawSliced(BoxSprite().get(), xf, local, fill, nullptr, side / 96.0f);
    if (label.empty() || !(color.a > 0)) return;
    // Text units: 64 per shorter side; the label stays on one line and shrinks to fit the box.
    float unit = side / 64.0f;
    TextStyle st;
    st.alignment = TextAnchor::MiddleCenter;
    st.wrap = false;
    st.bestFit = true;
    st.minSize = 6;
    st.maxSize = 18;
    st.fontSize = 18;
    st.fontStyle = FontStyle::Bold;
    st.outlineWidth = 1.5f;
    st.color = Color(1, 1, 1, color.a);
    st.richText = false;
    // Converts the box to text units and leaves a margin of 4 at the sides and 2 above and below.
    // A 1 x 1 box centred on the origin has unit 1/64 and gives x = -28, y = -30, width 56, height
    // 60.
    Rect box{local.x / unit + 4, local.y / unit + 2, local.width / unit - 8, local.height / unit - 4};
    ctx.DrawText(label, st, xf * Affine2D::TRS({0, 0}, 0, {unit, unit}), box);
}

void SkeletonDrawer::Draw(DrawContext& ctx, SkeletonInstance& instance, const Affine2D& xf, Color tint,
                          const Material* material, const std::string& name) {
    // Written as a negated comparison so that a NaN alpha is rejected along with zero and negative
    // ones.
    if (!(tint.a > 0)) return;
    Skeleton& sk = instance.skeleton();
    if (!instance.valid()) {
        Affine2D root = xf * Affine2D::TRS({0, 0}, 0, {sk.scaleX, sk.scaleY});
        DrawPlaceholder(ctx, root, Centred(kMissingSide, kMissingSide), tint, name);
        return;
    }
    for (const Slot& slot : sk.slots()) {
        const AttachmentData* a = sk.GetAttachment(slot);
        if (!a) continue;
        Color c = tint * slot.color * a->color;
        if (!(c.a > 0)) continue;
        // Applied right to left: attachment offset, bone pose, then skeleton space to world.
        Affine2D m = xf * AttachmentPlacement(sk, slot.data->bone, *a);
        Rect local = Centred(a->width, a->height);
        // The material reaches sprites only; placeholders are drawn without one.
        if (auto s = SpriteFor(a->sprite)) ctx.DrawSprite(s.get(), m, local, c, material);
        else DrawPlaceholder(ctx, m, local, c, a->label.empty() ? name : a->label);
    }
}

// When this returns false, out has not been written, so callers must not read it.
bool SkeletonDrawer::Bounds(SkeletonInstance& instance, const Affine2D& xf, Rect& out) {
    Skeleton& sk = instance.skeleton();
    bool any = false;
    if (!instance.valid()) {
        Grow(out, any, xf * Affine2D::TRS({0, 0}, 0, {sk.scaleX, sk.scaleY}), Centred(kMissingSide, kMissingSide));
        return any;
    }
    for (const Slot& slot : sk.slots()) {
        const AttachmentData* a = sk.GetAttachment(slot);
        if (!a) continue;
        Grow(out, any, xf * AttachmentPlacement(sk, slot.data->bone, *a), Centred(a->width, a->height));
    }
    return any;
}

}  // namespace engine
