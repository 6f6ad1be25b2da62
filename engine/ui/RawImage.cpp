/*
 * Draws a texture through a sprite that is loaded on first need and kept until the path changes.
 * Render and SetNativeSize both get it from DrawnSprite, so either of them can trigger the load.
 */
#include "engine/ui/RawImage.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIUtility.h"

namespace engine {

const Sprite* RawImage::DrawnSprite() const {
    if (m_texture.empty()) return detail::WhiteSprite().get();
    // The path is compared here because SetTexture and Serialize change m_texture alone. A failed
    // load that gave a placeholder is kept too, and is not repeated for each draw.
    if (!m_loaded || m_loadedPath != m_texture) {
        m_loaded = detail::LoadSpriteOrPlaceholder(m_texture);
        m_loadedPath = m_texture;
    }
    return m_loaded.get();
}

void RawImage::SetNativeSize() {
    const Sprite* sp = m_texture.empty() ? nullptr : DrawnSprite();
    RectTransform* rt = rectTransform();
    if (!rt) return;
    // A placeholder's size says nothing about the wanted texture, so the rect keeps its size and a
    // warning keyed by object path is given.
    if (!sp || sp->isPlaceholder()) {
        WarnOnce("rawnative:" + ObjectPath(gameObject()),
                 Format("RawImage {0}: no texture to take the native size from", ObjectPath(gameObject())));
        return;
    }
    // Anchors joined in one point make the size delta equal the rect's size. A 256 wide sprite
    // with a uv width of 0.5 then gives 128.
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({sp->rect().width * m_uvRect.width, sp->rect().height * m_uvRect.height});
}

void RawImage::Render(DrawContext& ctx, const UIDrawItem& item) const {
    RectTransform* rt = rectTransform();
    const Sprite* sp = DrawnSprite();
    if (!rt || !sp) return;
    ctx.DrawSpriteUV(sp, item.localToWorld, rt->rect(), m_uvRect, item.color);
}

void RawImage::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    v.Field("texture", m_texture);
    v.Field("uvRect", m_uvRect);
}

}  // namespace engine
