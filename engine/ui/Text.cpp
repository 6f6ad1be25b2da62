/*
 * Measures, sizes and draws a text graphic. Measuring goes to an installed measurer, else to the
 * current rasterizer, else to an estimate, and best fit and the preferred sizes all build on it.
 * Drawing puts shadows first, then draws the text either whole or, when a mesh effect is active,
 * glyph by glyph. For the second way a cached stream of quads is built, the effects alter a copy
 * of it, and each glyph is drawn shifted by the difference.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/ComponentQuery.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/render/DrawContext.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

namespace {
Text::Measurer& CurrentMeasurer() {
    // Created on first use and empty until SetMeasurer fills it, which Measure takes as none
    // installed.
    static Text::Measurer m;
    return m;
}

// Rough advance of one code point, in font sizes: CJK and other wide scripts are square.
float Advance(uint32_t cp) {
    if (cp == ' ') return 0.3f;
    if (cp >= 0x2E80) return 1.0f;
    return 0.55f;
}

// Decodes one UTF-8 sequence and moves i past it. The lead byte gives the length and its remaining
// bits start the value: E4 B8 AD has length 3, starts with 4 and ends as 0x4E2D. An invalid lead
// byte counts as one byte, so the loop still advances. In a sequence cut off at the end, i can
// pass the end of the string, so callers must compare with < and clamp before slicing.
uint32_t NextCodePoint(const std::string& s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    uint32_t cp = n == 1 ? c : (c & (0x7F >> n));
    for (size_t k = 1; k < n && i + k < s.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += n;
    return cp;
}
}  // namespace

void Text::SetMeasurer(Measurer m) { CurrentMeasurer() = std::move(m); }

// A wrapWidth of zero or less means no wrapping.
Vector2 Text::Measure(const std::string& text, const TextStyle& style, float wrapWidth) {
    if (CurrentMeasurer()) return CurrentMeasurer()(text, style, wrapWidth);
    if (TextRasterizer* r = TextRasterizer::Current()) {
        TextStyle s = style;
        s.wrap = wrapWidth > 0;
        // The caller's font size is the one to measure; best fit would replace it, and
        // ResolvedFontSize runs its search through this method.
        s.bestFit = false;
        return TextLayout::Measure(*r, text, s, {wrapWidth > 0 ? wrapWidth : 0.0f, 0.0f});
    }
    return EstimateSize(text, style, wrapWidth);
}

Vector2 Text::EstimateSize(const std::string& raw, const TextStyle& style, float wrapWidth) {
    std::string text;
    if (style.richText) {
        // Markup tags are stripped first, so that they take up no width.
        for (auto& run : TextLayout::ParseMarkup(raw, true)) text += run.text;
    } else {
        text = raw;
    }
    if (text.empty()) return {};
    float size = static_cast<float>(std::max(style.fontSize, 1));
    float lineHeight = size * 1.15f * style.lineSpacing;
    // The current word is kept apart from the finished part of the line, so that a wrap can move
    // it whole. At size 10 and wrap width 20, "ab cd" puts 14 on the line (11 plus a 3 wide
    // space); "cd" would reach 25, so it moves down. The result is 14 wide and two lines high.
    float widest = 0, line = 0, word = 0;
    int lines = 1;
    auto breakLine = [&] {
        widest = std::max(widest, line);
        line = 0;
        ++lines;
    };
    for (size_t i = 0; i < text.size();) {
        uint32_t cp = NextCodePoint(text, i);
        if (cp == '\n') {
            line += word;
            word = 0;
            breakLine();
            continue;
        }
        float w = Advance(cp) * size;
        if (cp == ' ') {
            line += word + w;
            word = 0;
            continue;
        }
        word += w;
        // With nothing before it on the line, an overlong word is not broken, so the width
        // returned can exceed wrapWidth.
        if (wrapWidth > 0 && line + word > wrapWidth && line > 0) {
            // The word moves to a new line.
            breakLine();
        }
    }
    line += word;
    widest = std::max(widest, line);
    return {widest, lineHeight * static_cast<float>(lines)};
}

void Text::SetText(const std::string& t) {
    if (t == m_text) return;
    m_text = t;
    SetLayoutDirty();
}

void Text::SetFontSize(int s) {
    // Clamped before the comparison, so a request beyond the limit does not dirty the layout when
    // the size is already at that limit.
    s = std::clamp(s, 1, 1000);
    if (s == m_style.fontSize) return;
    m_style.fontSize = s;
    SetLayoutDirty();
}

void Text::SetFont(const std::string& f) {
    if (f == m_style.font) return;
    m_style.font = f;
    SetLayoutDirty();
}

void Text::SetFontStyle(FontStyle s) {
    if (s == m_style.fontStyle) return;
    m_style.fontStyle = s;
    SetLayoutDirty();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode m) {
    if (m == m_horizontalOverflow) return;
    m_horizontalOverflow = m;
    SetLayoutDirty();
}

void Text::SetResizeTextSizes(int minSize, int maxSize) {
    m_bestFitMin = std::clamp(minSize, 1, 1000);
    // The maximum is held at or above the minimum: 20 and 10 become 20 and 20. The preferred sizes
    // use the plain font size, so a redraw is enough here and no layout pass is asked for.
    m_bestFitMax = std::clamp(maxSize, m_bestFitMin, 1000);
    VisibleChanges::Mark();
}

void Text::SetLineSpacing(float s) {
    // NaN differs even from itself, so without this it would pass the comparison below every time.
    if (!std::isfinite(s)) s = 1.0f;
    if (s == m_style.lineSpacing) return;
    m_style.lineSpacing = s;
    SetLayoutDirty();
}

// Binary search that relies on text growing with its font size. For 10..40 with 24 the largest
// that fits, it tries 25, 17, 21, 23 and 24. When no size fits, the minimum is returned.
int Text::ResolvedFontSize() const {
    if (!m_bestFit) return m_style.fontSize;
    RectTransform* rt = rectTransform();
    if (!rt) return m_style.fontSize;
    Rect r = rt->rect();
    bool wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    // The largest size whose text fits the rect.
    int lo = m_bestFitMin, hi = m_bestFitMax, best = m_bestFitMin;
    TextStyle s = m_style;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        s.fontSize = mid;
        Vector2 size = Measure(m_text, s, wrap ? r.width : 0);
        // The small tolerance keeps float rounding from rejecting a size that fits exactly.
        if (size.x <= r.width + 0.01f && size.y <= r.height + 0.01f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

TextStyle Text::DrawStyle(Color color) const {
    TextStyle s = m_style;
    s.color = color;
    s.alignment = m_alignment;
    s.wrap = m_horizontalOverflow == HorizontalWrapMode::Wrap;
    s.bestFit = m_bestFit;
    s.minSize = m_bestFitMin;
    s.maxSize = m_bestFitMax;
    s.outlineWidth = 0;
    if (auto* o = FindComponent<Outline>(*gameObject(), [](Outline* c) { return c->isActiveAndEnabled(); })) {
        s.outlineColor = o->CopyColor(color);
        // The outline has a single width, so the larger distance counts: (1, -2) gives 2.
        s.outlineWidth = std::max(std::fabs(o->effectDistance().x), std::fabs(o->effectDistance().y));
    }
    return s;
}

void Text::Render(DrawContext& ctx, const UIDrawItem& item) const {
    RectTransform* rt = rectTransform();
    if (!rt || m_text.empty()) return;
    Rect box = rt->rect();
    TextStyle s = DrawStyle(item.color);
    // Shadows (outlines are drawn by the text itself) go underneath.
    ForEachComponent<Shadow>(*gameObject(), [&](Shadow* shadow) {
        // An Outline is also visited as a Shadow, so it is skipped here to avoid drawing it twice.
        if (!shadow->isActiveAndEnabled() || dynamic_cast<Outline*>(shadow)) return;
        TextStyle ss = s;
        ss.color = shadow->CopyColor(item.color);
        ss.richText = false;  // the shadow is one colour
        ss.outlineWidth = 0;
        // The offset is applied before localToWorld, so it turns and scales with the graphic.
        ctx.DrawText(m_text, ss, item.localToWorld * Affine2D::TRS(shadow->effectDistance(), 0, {1, 1}), box);
    });
    if (FindComponent<BaseMeshEffect>(*gameObject(), [](BaseMeshEffect* e) { return e->isActiveAndEnabled(); })) {
        RenderGlyphs(ctx, item, s);
        return;
    }
    ctx.DrawText(m_text, s, item.localToWorld, box);
}

// Lays the text out as one quad of six vertices per code point, with the byte range of each kept
// in a parallel list. The returned reference points into the cache and its contents are replaced
// when the stream is rebuilt.
const std::vector<UIVertex>& Text::GlyphStream() const {
    RectTransform* rt = rectTransform();
    const Rect r = rt ? rt->rect() : Rect{};
    const int size = ResolvedFontSize();
    GlyphCache& g = m_glyphs;
    if (g.text == m_text && g.fontSize == size && g.rect == r && g.alignment == m_alignment) return g.stream;
    g.text = m_text;
    g.fontSize = size;
    g.rect = r;
    g.alignment = m_alignment;
    g.stream.clear();
    g.bytes.clear();
    TextStyle style = m_style;
    style.fontSize = size;
    style.richText = false;
    const Vector2 whole = Measure(m_text, style, 0);
    const int h = HorizontalPart(m_alignment), v = VerticalPart(m_alignment);
    const float x0 = h == 0 ? r.x : h == 1 ? r.x + (r.width - whole.x) * 0.5f : r.xMax() - whole.x;
    // y points up. In a rect from 0 to 100, a middle-aligned text 20 high has its top at 60 and
    // its bottom at 40.
    const float top = v == 0 ? r.yMax() : v == 1 ? r.y + (r.height + whole.y) * 0.5f : r.y + whole.y;
    const float bottom = top - whole.y;
    float left = 0;
    std::string prefix;
    for (size_t i = 0; i < m_text.size();) {
        const size_t start = i;
        NextCodePoint(m_text, i);
        i = std::min(i, m_text.size());
        prefix.assign(m_text, 0, i);
        // Each right edge is the width of the whole text up to here, so spacing between glyphs is
        // included as the measurer sees it. The cost is one measurement per code point, each
        // longer than the last.
        const float right = Measure(prefix, style, 0).x;
        const float index = static_cast<float>(g.bytes.size());
        const Vector3 bl{x0 + left, bottom, 0}, tl{x0 + left, top, 0}, tr{x0 + right, top, 0},
            br{x0 + right, bottom, 0};
        // RenderGlyphs reads vertex 0 as the bottom left corner and vertex 2 as the top right, so
        // this order must stay.
        for (const Vector3& p : {bl, tl, tr, tr, br, bl}) g.stream.push_back({p, m_color, {index, 0}});
        g.bytes.emplace_back(static_cast<uint32_t>(start), static_cast<uint32_t>(i - start));
        left = right;
    }
    return g.stream;
}

void Text::RenderGlyphs(DrawContext& ctx, const UIDrawItem& item, const TextStyle& s) const {
    const std::vector<UIVertex>& base = GlyphStream();
    // Effects work on a copy, because the untouched base is needed both for the comparison below
    // and for the next frame.
    m_effectStream.assign(base.begin(), base.end());
    ForEachComponent<BaseMeshEffect>(*gameObject(), [&](BaseMeshEffect* effect) {
        if (effect->isActiveAndEnabled()) effect->ModifyMesh(m_effectStream);
    });
    TextStyle glyph = s;
    glyph.fontSize = m_glyphs.fontSize;
    glyph.alignment = TextAnchor::MiddleCenter;
    glyph.wrap = false;
    glyph.bestFit = false;
    glyph.richText = false;
    const std::string_view text(m_text);
    // An effect may change the number of vertices; only quads present in both streams are drawn.
    const size_t quads = std::min(m_glyphs.bytes.size(), std::min(base.size(), m_effectStream.size()) / 6);
    for (size_t q = 0; q < quads; ++q) {
        const auto [at, length] = m_glyphs.bytes[q];
        if (length == 1 && text[at] == ' ') continue;
        Vector3 from, to;
        for (size_t k = 0; k < 6; ++k) {
            from += base[q * 6 + k].position;
            to += m_effectStream[q * 6 + k].position;
        }
        // The average movement of the six vertices: if each rises by 3, the sum is 18 and the
        // shift is 3. Only this displacement reaches the glyph; turning or scaling a quad about
        // its centre does not.
        const Vector3 shift = (to - from) * (1.0f / 6.0f);
        const Vector3 bl = base[q * 6].position, tr = base[q * 6 + 2].position;
        const Rect box{bl.x, bl.y, tr.x - bl.x, tr.y - bl.y};
        ctx.DrawText(text.substr(at, length), glyph, item.localToWorld * Affine2D::TRS({shift.x, shift.y}, 0, {1, 1}),
                     box);
    }
}

// Measured without wrapping, so the width does not depend on the current rect.
float Text::preferredWidth() const { return Measure(m_text, m_style, 0).x; }

float Text::preferredHeight() const {
    RectTransform* rt = rectTransform();
    float wrap = (m_horizontalOverflow == HorizontalWrapMode::Wrap && rt) ? rt->rect().width : 0.0f;
    // Wrapped height depends on the rect's present width, so the width has to be settled first. A
    // rect without width is measured as unwrapped.
    return Measure(m_text, m_style, wrap > 0 ? wrap : 0).y;
}

void Text::Serialize(PropertyVisitor& v) {
    Graphic::Serialize(v);
    v.Field("text", m_text);
    v.Field("font", m_style.font);
    v.Field("fontSize", m_style.fontSize);
    v.Field("fontStyle", m_style.fontStyle);
    v.Field("lineSpacing", m_style.lineSpacing);
    v.Field("richText", m_style.richText);
    v.Field("alignment", m_alignment);
    v.Field("horizontalOverflow", m_horizontalOverflow);
    v.Field("verticalOverflow", m_verticalOverflow);
    v.Field("bestFit", m_bestFit);
    v.Field("minSize", m_bestFitMin);
    v.Field("maxSize", m_bestFitMax);
    if (v.IsReading()) {
        int a = static_cast<int>(m_alignment);
        if (a < 0 || a > 8) {
            Log::Warning(Format("Text {0}: alignment {1} out of range, set to upper left", name(), a));
            m_alignment = TextAnchor::UpperLeft;
        }
        m_style.fontSize = std::clamp(m_style.fontSize, 1, 1000);
        // Goes through the setter to restore minimum <= maximum, which the search in
        // ResolvedFontSize needs.
        SetResizeTextSizes(m_bestFitMin, m_bestFitMax);
        if (!std::isfinite(m_style.lineSpacing)) m_style.lineSpacing = 1.0f;
    }
}

}  // namespace engine
