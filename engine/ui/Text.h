#pragma once
// A label on a canvas: font size, colour, alignment in its rect, wrapping or
// overflowing, best fit between two sizes, line spacing and colour markup,
// drawn through the render layer's text (an Outline or Shadow on the object
// outlines or shadows it). Sizes for layout come from the render layer's fonts
// when a font backend is installed, otherwise from a simple estimate.

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class VerticalWrapMode { Truncate = 0, Overflow = 1 };

#include <functional>
#include <string>

#include "engine/core/VisibleChanges.h"
#include "engine/render/TextStyle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/MeshEffect.h"

namespace engine {

class Text : public Graphic, public ILayoutElement {
    ENGINE_COMPONENT(Text)
public:
    Text() { m_style.fontSize = 14; }

    const std::string& text() const { return m_text; }
    void SetText(const std::string& t);
    int fontSize() const { return m_style.fontSize; }
    void SetFontSize(int s);
    const std::string& font() const { return m_style.font; }
    void SetFont(const std::string& f);
    FontStyle fontStyle() const { return m_style.fontStyle; }
    void SetFontStyle(FontStyle s);
    TextAnchor alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { VisibleChanges::Set(m_alignment, a); }
    HorizontalWrapMode horizontalOverflow() const { return m_horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalWrapMode m);
    VerticalWrapMode verticalOverflow() const { return m_verticalOverflow; }
    void SetVerticalOverflow(VerticalWrapMode m) { VisibleChanges::Set(m_verticalOverflow, m); }
    bool resizeTextForBestFit() const { return m_bestFit; }
    void SetResizeTextForBestFit(bool on) { VisibleChanges::Set(m_bestFit, on); }
    int resizeTextMinSize() const { return m_bestFitMin; }
    int resizeTextMaxSize() const { return m_bestFitMax; }
    void SetResizeTextSizes(int minSize, int maxSize);
    float lineSpacing() const { return m_style.lineSpacing; }
    void SetLineSpacing(float s);
    bool supportRichText() const { return m_style.richText; }
    void SetSupportRichText(bool on) { VisibleChanges::Set(m_style.richText, on); }
    const TextStyle& style() const { return m_style; }

    // The size drawn: the font size, or with best fit the largest that fits the rect.
    int ResolvedFontSize() const;

    float minWidth() const override { return 0; }
    float preferredWidth() const override;
    float flexibleWidth() const override { return -1; }
    float minHeight() const override { return 0; }
    float preferredHeight() const override;
    float flexibleHeight() const override { return -1; }

    bool DrawsSomething() const override { return !m_text.empty(); }
    void Serialize(PropertyVisitor& v) override;

    // The style the render layer draws this text with (colour and outline included).
    TextStyle DrawStyle(Color color) const;
    void Render(DrawContext& ctx, const UIDrawItem& item) const override;

    // The glyph quads of the text on one line, six vertices per character, in
    // the rect's space after the alignment (cached until the text, style or
    // rect changes). The vertices' uv0.x holds the character's index.
    const std::vector<UIVertex>& GlyphStream() const;
    // Something changed what the mesh effects produce (they run on every draw).
    void SetVerticesDirty() {
        ++m_vertexVersion;
        VisibleChanges::Mark();
    }
    int vertexVersion() const { return m_vertexVersion; }

    // Width and height of a text in a style; wrapWidth <= 0 means no wrapping.
    using Measurer = std::function<Vector2(const std::string& text, const TextStyle& style, float wrapWidth)>;
    // Replaces the measuring (tests pin the estimate); nothing: the render layer's fonts.
    static void SetMeasurer(Measurer m);
    static Vector2 Measure(const std::string& text, const TextStyle& style, float wrapWidth);
    // The estimate used when no font backend is installed.
    static Vector2 EstimateSize(const std::string& text, const TextStyle& style, float wrapWidth);

private:
    void RenderGlyphs(DrawContext& ctx, const UIDrawItem& item, const TextStyle& s) const;

    std::string m_text;
    TextStyle m_style;
    // Glyph cache of the mesh effects: per character its byte range and quad.
    struct GlyphCache {
        std::string text;
        int fontSize = 0;
        Rect rect;
        TextAnchor alignment = TextAnchor::UpperLeft;
        std::vector<UIVertex> stream;
        std::vector<std::pair<uint32_t, uint32_t>> bytes;
    };
    mutable GlyphCache m_glyphs;
    mutable std::vector<UIVertex> m_effectStream;
    int m_vertexVersion = 0;
    TextAnchor m_alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode m_horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode m_verticalOverflow = VerticalWrapMode::Truncate;
    bool m_bestFit = false;
    int m_bestFitMin = 10;
    int m_bestFitMax = 40;
};

}  // namespace engine
