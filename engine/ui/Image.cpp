#include "engine/ui/Image.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/UIUtility.h"

namespace engine {

namespace {
Image::SpriteInfoProvider& Provider() {
    static Image::SpriteInfoProvider p;
    return p;
}
}  // namespace

void Image::SetSpriteInfoProvider(SpriteInfoProvider p) { Provider() = std::move(p); }

void Image::SetSprite(const std::string& path) {
    if (path == m_sprite) return;
    m_sprite = path;
    SetLayoutDirty();
}

bool Image::GetSpriteInfo(SpriteInfo& out) const {
    if (m_sprite.empty() || !Provider()) return false;
    return Provider()(m_sprite, out) && out.size.x > 0 && out.size.y > 0;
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
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta(info.size);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    SpriteInfo info;
    if (!m_preserveAspect || (m_type != Type::Simple && m_type != Type::Filled) || !GetSpriteInfo(info) ||
        r.width <= 0 || r.height <= 0)
        return r;
    float spriteRatio = info.size.x / info.size.y;
    float rectRatio = r.width / r.height;
    Vector2 pivot = rt->pivot();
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
        SetFillAmount(m_fillAmount);
        int maxOrigin = m_fillMethod == FillMethod::Horizontal || m_fillMethod == FillMethod::Vertical ? 1 : 3;
        if (m_fillOrigin < 0 || m_fillOrigin > maxOrigin) {
            Log::Warning(Format("Image {0}: fill origin {1} out of range, set to 0", name(), m_fillOrigin));
            m_fillOrigin = 0;
        }
        if (!(m_pixelsPerUnitMultiplier > 0)) m_pixelsPerUnitMultiplier = 1.0f;
    }
}

}  // namespace engine
