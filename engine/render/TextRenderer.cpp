/*
 * Draws a world text by passing its string, style and a scaled transform to the draw context, and
 * reads or writes its fields through a property visitor. Draw also stores the size it gets back.
 */
#include "engine/render/TextRenderer.h"

#include "engine/core/Transform.h"
#include "engine/render/DrawContext.h"

namespace engine {

void TextRenderer::Draw(DrawContext& ctx) {
    if (m_text.empty() || m_style.color.a <= 0) return;
    Affine2D xf = transform()->localToWorld() * Affine2D::TRS({0, 0}, 0, {m_characterSize, m_characterSize});
    Rect box;
    if (m_box.x > 0 || m_box.y > 0) {
        // The box sits around the origin as the anchor says.
        int hp = HorizontalPart(m_style.alignment), vp = VerticalPart(m_style.alignment);
        box.width = m_box.x;
        box.height = m_box.y;
        // For a box 200 wide, a left anchor gives x = 0, a centre one -100 and a right one -200.
        box.x = -m_box.x * (hp * 0.5f);
        // The upper row gives -height and the lower row 0, so an upper anchor hangs the box below
        // the origin.
        box.y = -m_box.y * (1.0f - vp * 0.5f);
    }
    m_drawn = ctx.DrawText(m_text, m_style, xf, box);
}

void TextRenderer::Serialize(PropertyVisitor& v) {
    Renderer::Serialize(v);
    v.Field("text", m_text);
    v.Field("font", m_style.font);
    v.Field("fontSize", m_style.fontSize);
    bool bold = m_style.fontStyle == FontStyle::Bold;
    v.Field("bold", bold);
    if (v.IsReading()) m_style.fontStyle = bold ? FontStyle::Bold : FontStyle::Normal;
    v.Field("color", m_style.color);
    int anchor = static_cast<int>(m_style.alignment);
    v.Field("anchor", anchor);
    if (v.IsReading())
        m_style.alignment = (anchor >= 0 && anchor <= 8) ? static_cast<TextAnchor>(anchor) : TextAnchor::MiddleCenter;
    v.Field("characterSize", m_characterSize);
    // Written as a negated test so that NaN is replaced as well.
    if (!(m_characterSize > 0)) m_characterSize = 0.01f;
    v.Field("outlineColor", m_style.outlineColor);
    v.Field("outlineWidth", m_style.outlineWidth);
    v.Field("richText", m_style.richText);
    v.Field("lineSpacing", m_style.lineSpacing);
    v.Field("box", m_box);
    v.Field("wrap", m_style.wrap);
}

}  // namespace engine
