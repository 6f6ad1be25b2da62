/*
 * Draws a sprite into a rect and reports the sprite's size to the layout. DrawnSprite loads lazily
 * and caches by path, so changing the path costs nothing until the sprite is next needed.
 * GetSpriteInfo is the common source for preferred sizes, native size and aspect fitting. Render
 * takes its rectangle from DrawRect and draws shadow copies before the image itself.
 */
#include "engine/ui/Image.h"

#include "engine/core/ComponentQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Material.h"
#include "engine/render/PixelImage.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIUtility.h"

namespace engine {

namespace {
// A function-local static is built on first use, so a provider can be installed even while other
// globals are still being constructed. It is shared by all images.
Image::SpriteInfoProvider& Provider() {
    static Image::SpriteInfoProvider p;
    return p;
}
}  // namespace

void Image::SetSpriteInfoProvider(SpriteInfoProvider p) { Provider() = std::move(p); }

// The old sprite stays in m_loaded until DrawnSprite sees that the paths differ. The layout is
// marked because the preferred size comes from the sprite.
void Image::SetSprite(const std::string& path) {
    if (path == m_sprite) return;
    m_sprite = path;
    SetLayoutDirty();
}

bool Image::GetSpriteInfo(SpriteInfo& out) const {
    if (m_sprite.empty()) return false;
    // An installed provider has the last word: if it fails, the loaded sprite is not tried. Sizes
    // must be above zero because DrawRect divides by them.
    if (Provider()) return Provider()(m_sprite, out) && out.size.x > 0 && out.size.y > 0;
    const Sprite* sp = DrawnSprite();
    // A placeholder counts as unknown, so a missing sprite asks the layout for 0 rather than for
    // the placeholder's size.
    if (!sp || sp->isPlaceholder()) return false;
    out.size = sp->rect().size();
    out.borderLeft = sp->border().left;
    out.borderBottom = sp->border().bottom;
    out.borderRight = sp->border().right;
    out.borderTop = sp->border().top;
    out.pixelsPerUnit = sp->pixelsPerUnit();
    return out.size.x > 0 && out.size.y > 0;
}

namespace detail {
const std::shared_ptr<Sprite>& WhiteSprite() {
    static std::shared_ptr<Sprite> white = [] {
        PixelImage img(4, 4);
        img.Fill({255, 255, 255, 255});
        return Sprite::FromImage(std::move(img));
    }();
    return white;
}

std::shared_ptr<Sprite> LoadSpriteOrPlaceholder(const std::string& path) {
    if (auto sp = Resources::Load<Sprite>(path)) return sp;
    return Sprite::Placeholder(path);
}
}  // namespace detail

const Sprite* Image::DrawnSprite() const {
    if (m_sprite.empty()) return detail::WhiteSprite().get();
    // A placeholder is cached like a real sprite, so a missing path is not looked up again until
    // the path changes. The returned pointer is owned by m_loaded and may end when another path is
    // loaded.
    if (!m_loaded || m_loadedPath != m_sprite) {
        m_loaded = detail::LoadSpriteOrPlaceholder(m_sprite);
        m_loadedPath = m_sprite;
    }
    return m_loaded.get();
}

namespace {
const Material* GreyMaterial() {
    static Material grey("UI/UIGray");
    return &grey;
}
}  // namespace

void Image::Render(DrawContext& ctx, const UIDrawItem& item) const {
    const Sprite* sp = DrawnSprite();
    if (!sp) return;
    const Material* mat = isGray() ? GreyMaterial() : nullptr;
    Rect r = DrawRect();
    // UI units per sprite pixel: the canvas counts 100 pixels to the unit, as sprites do by default.
    float unitsPerPixel = 100.0f / (sp->pixelsPerUnit() * m_pixelsPerUnitMultiplier);
    // Shadows and image share this lambda, differing in transform and colour, so a shadow has the
    // same shape as its image.
    auto draw = [&](const Affine2D& xf, Color c) {
        switch (m_type) {
            case Type::Sliced:
                // Without borders there is nothing to slice, so the sprite is stretched whole and
                // fillCenter has no effect.
                if (sp->border().any()) ctx.DrawSliced(sp, xf, r, c, mat, unitsPerPixel, m_fillCenter);
                else ctx.DrawSprite(sp, xf, r, c, mat);
                break;
            case Type::Tiled: ctx.DrawTiled(sp, xf, r, c, mat, unitsPerPixel); break;
            case Type::Filled:
                // The cast goes by number, so the two FillMethod enums have to keep matching
                // values.
                ctx.DrawFilled(sp, xf, r, c, mat, static_cast<engine::FillMethod>(m_fillMethod), m_fillOrigin,
                               m_fillAmount, m_fillClockwise);
                break;
            default: ctx.DrawSprite(sp, xf, r, c, mat); break;
        }
    };
    // Shadows go first so that the image covers them. The offset is applied before localToWorld,
    // so it turns and scales with the image.
    ForEachComponent<Shadow>(*gameObject(), [&](Shadow* shadow) {
        if (!shadow->isActiveAndEnabled()) return;
        Color sc = shadow->CopyColor(item.color);
        for (int i = 0; i < shadow->CopyCount(); ++i)
            draw(item.localToWorld * Affine2D::TRS(shadow->CopyOffset(i), 0, {1, 1}), sc);
    });
    draw(item.localToWorld, item.color);
}

void Image::SetNativeSize() {
    SpriteInfo info;
    RectTransform* rt = rectTransform();
    if (!rt) return;
    if (!GetSpriteInfo(info)) {
        WarnOnce("nativesize:" + ObjectPath(gameObject()),
                 Format("Image {0}: no sprite to take the native size from", ObjectPath(gameObject())));
        return;
    }
    // Joining the anchors makes sizeDelta the actual size: a 64x32 sprite gives a 64x32 rect even
    // if the rect was stretched before.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(info.size);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    SpriteInfo info;
    // Sliced and tiled images fill the whole rect. The size checks also keep the two divisions
    // below from dividing by zero.
    if (!m_preserveAspect || (m_type != Type::Simple && m_type != Type::Filled) || !GetSpriteInfo(info) ||
        r.width <= 0 || r.height <= 0)
        return r;
    float spriteRatio = info.size.x / info.size.y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
    // The pivot decides where the spare room goes. A 200x100 sprite in a 100x100 rect has ratio 2
    // against 1, so the height becomes 50, and a pivot of 0.5 moves it up by 25.
    if (spriteRatio > rectRatio) {
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

float Image::preferredWidth() const {
    SpriteInfo info;
    return GetSpriteInfo(info) ? info.size.x : 0.0f;
}

float Image::preferredHeight() const {
    SpriteInfo info;
    return GetSpriteInfo(info) ? info.size.y : 0.0f;
}

void Image::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    v.Field("sprite", m_sprite);
    v.Field("imageType", m_type);  // "type" names the component in prefab files
    v.Field("fillMethod", m_fillMethod);
    v.Field("fillAmount", m_fillAmount);
    v.Field("fillClockwise", m_fillClockwise);
    v.Field("fillOrigin", m_fillOrigin);
    v.Field("fillCenter", m_fillCenter);
    v.Field("preserveAspect", m_preserveAspect);
    v.Field("pixelsPerUnitMultiplier", m_pixelsPerUnitMultiplier);
    if (v.IsReading()) {
        // Reading writes the field directly, so it is passed through the setter to be clamped: 1.7
        // becomes 1.
        SetFillAmount(m_fillAmount);
        // Straight fills have two origins, 0 and 1; radial ones have four, 0 to 3.
        int maxOrigin = m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical ? 1 : 3;
        if (m_fillOrigin < 0 || m_fillOrigin > maxOrigin) {
            Log::Warning(Format("Image {0}: fill origin {1} out of range, set to 0", name(), m_fillOrigin));
            m_fillOrigin = 0;
        }
        // Render divides by this value. Written as a negated test, the check catches NaN as well
        // as zero and negatives.
        if (!(m_pixelsPerUnitMultiplier > 0)) m_pixelsPerUnitMultiplier = 1.0f;
    }
}

}  // namespace engine
