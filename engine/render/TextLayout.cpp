/*
 * Breaks a text into styled runs, tokens and lines, then delivers the lines as a size, a list of
 * atlas glyphs or a finished image. Measure, BuildGlyphs and Build all start with Prepare, which
 * calls LayOut once for a fixed size or repeatedly for best fit. They differ in the width function
 * they pass: Measure and Build ask the rasterizer for the width of a whole string, BuildGlyphs
 * sums glyph advances and kerning. Tokens and pieces name their run by index, so the runs must
 * stay unchanged alongside the lines. The right-to-left shaper is the only changeable state kept
 * between calls.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/core/Format.h"
#include "engine/render/GlyphAtlas.h"

namespace engine {

namespace {

// Held while the shaper runs, not just while it is swapped, so a shaper must not install another
// one or lay out right-to-left text itself.
std::mutex g_shaperMu;
TextLayout::Shaper g_shaper;

struct NamedColor {
    const char* name;
    Color color;
};
// Names must be lower case, because ParseColorText lowers its input before comparing.
const NamedColor kNames[] = {
    {"white", Color::white()},
    {"black", Color::black()},
    {"red", Color::red()},
    {"green", Color(0, 0.5f, 0, 1)},
    {"lime", Color::green()},
    {"blue", Color::blue()},
    {"yellow", Color(1, 1, 0, 1)},
    {"cyan", Color(0, 1, 1, 1)},
    {"aqua", Color(0, 1, 1, 1)},
    {"magenta", Color(1, 0, 1, 1)},
    {"grey", Color::gray()},
    {"gray", Color::gray()},
    {"orange", Color(1, 0.647f, 0, 1)},
    {"purple", Color(0.5f, 0, 0.5f, 1)},
    {"brown", Color(0.647f, 0.165f, 0.165f, 1)},
    {"clear", Color::clear()},
};

// Byte length of the UTF-8 sequence starting with c (1 for stray bytes).
size_t Utf8Len(unsigned char c) {
    // The top bits give the length: 0xC3 >> 5 is 6, so 2 bytes. A continuation byte such as 0x80
    // falls through to 1, so a loop adding the result moves forward on broken text too.
    if (c < 0x80) return 1;
    if ((c >> 5) == 6) return 2;
    if ((c >> 4) == 14) return 3;
    if ((c >> 3) == 30) return 4;
    return 1;
}

// Decodes at i, which must be below s.size(), and moves i past the sequence. The length is cut to
// the bytes left, so a truncated tail is not read beyond the view. For E2 82 AC the mask 0x0F
// leaves 2, then come 0x82 and 0x20AC.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    auto c = static_cast<unsigned char>(s[i]);
    size_t n = std::min(Utf8Len(c), s.size() - i);
    uint32_t cp = n == 1 ? c : (c & (0x7Fu >> n));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3Fu);
    i += n;
    return cp;
}

// Lies within one run. A word whose markup changes halfway becomes several tokens, and LayOut may
// break the line between them.
struct Token {
    size_t run;
    std::string text;
    bool space = false;
    bool newline = false;
};

struct Piece {
    size_t run;
    std::string text;
};

struct Line {
    std::vector<Piece> pieces;
    // A running sum of token widths while the line fills; LayOut replaces it at the end with the
    // measured widths of the merged pieces.
    int width = 0;
    bool wrapped = false;  // started by a wrap rather than a line break
};

// Tags and style are joined with "or", so markup can add bold or italic but not remove what the
// style sets. The size is separate because best fit tries others than style.fontSize.
FontKey KeyFor(const TextStyle& style, const TextRun& run, int size) {
    FontKey k;
    k.font = style.font;
    k.size = size;
    k.bold = run.bold || style.fontStyle == FontStyle::Bold || style.fontStyle == FontStyle::BoldAndItalic;
    k.italic = run.italic || style.fontStyle == FontStyle::Italic || style.fontStyle == FontStyle::BoldAndItalic;
    return k;
}

std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
    std::vector<Token> out;
    for (size_t r = 0; r < runs.size(); ++r) {
        const std::string& s = runs[r].text;
        size_t i = 0;
        while (i < s.size()) {
            char c = s[i];
            if (c == '\n') {
                out.push_back({r, "", false, true});
                ++i;
            } else if (c == ' ' || c == '\t') {
                size_t j = i;
                while (j < s.size() && (s[j] == ' ' || s[j] == '\t')) ++j;
                // Tabs become single spaces, so the trailing trim in LayOut, which looks only for
                // ' ', catches them too.
                out.push_back({r, std::string(j - i, ' '), true, false});
                i = j;
            } else if (c == '\r') {
                // "\r\n" thus makes one break and a lone "\r" none, though it still ends the word
                // before it.
                ++i;
            } else {
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\t' && s[j] != '\n' && s[j] != '\r')
                    j += Utf8Len(static_cast<unsigned char>(s[j]));
                // Stepping by lead byte can carry j past the end when the last sequence is cut
                // short; the min brings it back.
                out.push_back({r, s.substr(i, std::min(j, s.size()) - i), false, false});
                i = j;
            }
        }
    }
    return out;
}

struct Laid {
    std::vector<Line> lines;
    int maxWidth = 0;
    int lineHeight = 0;
    int fontHeight = 0;
    int totalHeight() const {
        if (lines.empty()) return 0;
        // The last line counts with its font height, not the line step: three lines with step 24
        // and height 20 give 2 * 24 + 20 = 68.
        return lineHeight * static_cast<int>(lines.size() - 1) + fontHeight;
    }
};

// Width of a piece of one run in a font.
using WidthOf = std::function<int(const FontKey& key, std::string_view text)>;

// Fills lines greedily. A maxWidth of 0 turns wrapping off and leaves only newline tokens to
// break. Runs and tokens are only read, so best fit can pass the same ones for each size.
Laid LayOut(TextRasterizer& r, const WidthOf& measure, const std::vector<TextRun>& runs,
            const std::vector<Token>& tokens, const TextStyle& style, int size, int maxWidth) {
    Laid laid;
    // The empty run gives the style's own key, so one line height serves the whole text and bold
    // or italic tags do not change it.
    FontMetrics m = r.Metrics(KeyFor(style, TextRun{}, size));
    laid.fontHeight = std::max(1, m.height());
    // With line skip 22, height 20 and spacing 1.5 the step is 33. Negative spacing counts as 0,
    // and the step stays at least 1.
    laid.lineHeight = std::max(
        1, static_cast<int>(std::lround(std::max(m.lineSkip, laid.fontHeight) * std::max(0.0f, style.lineSpacing))));
    laid.lines.emplace_back();
    auto width = [&](size_t run, std::string_view t) { return measure(KeyFor(style, runs[run], size), t); };
    // Joins text of the same run into one piece, so it is later measured and drawn as a whole.
    auto push = [&](size_t run, const std::string& t, int w) {
        Line& line = laid.lines.back();
        if (!line.pieces.empty() && line.pieces.back().run == run) line.pieces.back().text += t;
        else line.pieces.push_back({run, t});
        line.width += w;
    };
    for (const Token& t : tokens) {
        if (t.newline) {
            laid.lines.emplace_back();
            continue;
        }
        int w = width(t.run, t.text);
        // Adding a line can move the vector's elements and leave this reference dangling, so later
        // steps go through laid.lines.back().
        Line& line = laid.lines.back();
        // An exact fit stays: with maxWidth 100 and 80 used, a word of 20 remains on the line and
        // one of 21 does not.
        if (maxWidth > 0 && line.width + w > maxWidth) {
            if (t.space) continue;  // a break swallows the spaces at it
            // A line that is still empty is reused, otherwise an overlong word would leave a blank
            // line above it.
            if (!line.pieces.empty()) {
                laid.lines.emplace_back();
                laid.lines.back().wrapped = true;
            }
            if (w > maxWidth) {
                // A word wider than the box breaks between characters.
                std::string part;
                int partW = 0;
                // Grows part by whole UTF-8 sequences and measures all of it each time. With
                // characters 10 wide and maxWidth 25, "abcde" becomes "ab", "cd", "e". A single
                // character wider than the box gets a line to itself, as an empty part is not
                // pushed.
                for (size_t i = 0; i < t.text.size();) {
                    size_t n = std::min(Utf8Len(static_cast<unsigned char>(t.text[i])), t.text.size() - i);
                    std::string next = part + t.text.substr(i, n);
                    int nw = width(t.run, next);
                    if (nw > maxWidth && !part.empty()) {
                        push(t.run, part, partW);
                        laid.lines.emplace_back();
                        laid.lines.back().wrapped = true;
                        part = t.text.substr(i, n);
                        partW = width(t.run, part);
                    } else {
                        part = std::move(next);
                        partW = nw;
                    }
                    i += n;
                }
                // The rest stays on the open line, so the next word can follow it.
                if (!part.empty()) push(t.run, part, partW);
                continue;
            }
        }
        if (t.space && laid.lines.back().pieces.empty() && laid.lines.back().wrapped) continue;
        push(t.run, t.text, w);
    }
    // Trailing spaces do not count towards alignment; widths of merged pieces are measured again (kerning).
    for (Line& line : laid.lines) {
        // Drops pieces made only of spaces from the end until one holds other text, then cuts that
        // one's tail. A line of spaces ends with width 0 but still takes up its height.
        while (!line.pieces.empty()) {
            std::string& s = line.pieces.back().text;
            size_t end = s.find_last_not_of(' ');
            if (end == std::string::npos) {
                line.pieces.pop_back();
                continue;
            }
            s.resize(end + 1);
            break;
        }
        line.width = 0;
        for (auto& p : line.pieces) line.width += width(p.run, p.text);
        laid.maxWidth = std::max(laid.maxWidth, line.width);
    }
    return laid;
}

// The result holds the rasterizer by reference and must not outlive it.
WidthOf FontWidths(TextRasterizer& r) {
    return [&r](const FontKey& key, std::string_view t) { return r.MeasureWidth(key, t); };
}

struct Prepared {
    std::vector<TextRun> runs;
    std::vector<Token> tokens;
    Laid laid;
    // The size the lines were laid out at. Drawing must build its font keys from this, not from
    // style.fontSize.
    int size = 0;
};

// The order matters: the shaper gets the raw text with its tags still in it, and only its result
// is parsed for markup and split into tokens.
Prepared Prepare(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box,
                 const WidthOf& measure) {
    Prepared p;
    // Owns the characters that text views after shaping, so it must live until ParseMarkup has
    // copied them into the runs.
    std::string shaped;
    if (style.rightToLeft) {
        std::lock_guard lk(g_shaperMu);
        if (g_shaper) {
            shaped = g_shaper(text);
            text = shaped;
        }
    }
    p.runs = TextLayout::ParseMarkup(text, style.richText);
    p.tokens = Tokenize(p.runs);
    // The 0.001 makes up for float error: 99.9995 gives 100 instead of 99. Zero and negative sides
    // become 0, meaning unbounded.
    int boxW = box.x > 0 ? static_cast<int>(std::floor(box.x + 0.001f)) : 0;
    int boxH = box.y > 0 ? static_cast<int>(std::floor(box.y + 0.001f)) : 0;
    // Without wrap the width breaks no lines, but best fit still checks against it.
    int wrapW = style.wrap ? boxW : 0;
    auto clampSize = [](int s) { return std::clamp(s, 1, 512); };
    if (style.bestFit && (boxW > 0 || boxH > 0)) {
        // Sorting the two first keeps the range valid when minSize exceeds maxSize.
        int lo = clampSize(std::min(style.minSize, style.maxSize)),
            hi = clampSize(std::max(style.minSize, style.maxSize));
        auto fits = [&](const Laid& l) {
            return (boxH <= 0 || l.totalHeight() <= boxH) && (boxW <= 0 || l.maxWidth <= boxW);
        };
        // Largest size in [lo, hi] that fits; the smallest when none does.
        int best = lo;
        // Laid out up front as the fallback, so there is a result even if no size fits.
        Laid bestLaid = LayOut(r, measure, p.runs, p.tokens, style, lo, wrapW);
        // Binary search, resting on the assumption that sizes above one that fails also fail. For
        // 10 to 20 with 14 the largest fit, it tries 15, 12, 13 and 14.
        while (lo <= hi) {
            int mid = lo + (hi - lo) / 2;
            Laid l = LayOut(r, measure, p.runs, p.tokens, style, mid, wrapW);
            if (fits(l)) {
                best = mid;
                bestLaid = std::move(l);
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
        p.size = best;
        p.laid = std::move(bestLaid);
    } else {
        p.size = clampSize(style.fontSize);
        p.laid = LayOut(r, measure, p.runs, p.tokens, style, p.size, wrapW);
    }
    return p;
}

}  // namespace

// Reads only the source's alpha. The spread ends at the output's edge, so the margin must cover
// the radius unless the source has an empty border of its own.
PixelImage DilateCoverage(const PixelImage& src, float radius, int margin) {
    PixelImage out(src.width + 2 * margin, src.height + 2 * margin);
    if (out.empty()) return out;
    int rad = static_cast<int>(std::ceil(radius));
    std::vector<std::pair<int, int>> offsets;
    // For radius 1 the limit is 1.5: the centre and its four direct neighbours count, the
    // diagonals at 2 do not.
    for (int dy = -rad; dy <= rad; ++dy)
        for (int dx = -rad; dx <= rad; ++dx)
            if (dx * dx + dy * dy <= radius * radius + 0.5f) offsets.push_back({dx, dy});
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint8_t best = 0;
            for (auto [dx, dy] : offsets) {
                int sx = x - margin + dx, sy = y - margin + dy;
                if (sx < 0 || sy < 0 || sx >= src.width || sy >= src.height) continue;
                best = std::max(
                    best,
                    src.pixels[(static_cast<size_t>(sy) * static_cast<size_t>(src.width) + static_cast<size_t>(sx)) *
                                   4 +
                               3]);
                if (best == 255) break;
            }
            out.Set(x, y, {255, 255, 255, best});
        }
    return out;
}

// Blanks around the text and then one pair of double quotes are removed before matching. If no
// name matches, out keeps its value.
bool ParseColorText(std::string_view text, Color& out) {
    std::string t(Trim(text));
    if (t.size() >= 2 && t.front() == '"' && t.back() == '"') t = t.substr(1, t.size() - 2);
    if (!t.empty() && t[0] == '#') return Color::TryParseHtml(t, out);
    std::string lower = ToLower(t);
    for (auto& n : kNames)
        if (lower == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// Tags match exactly, including case. Each handled tag flushes before it changes the state, so the
// text gathered so far keeps the old style: "a<b>c</b>" gives a plain "a" and a bold "c".
std::vector<TextRun> TextLayout::ParseMarkup(std::string_view text, bool rich) {
    std::vector<TextRun> runs;
    if (!rich) {
        runs.push_back({std::string(text), {}, false, false, false});
        return runs;
    }
    // A stack, so closing an inner colour brings back the outer one. Bold and italic are counters,
    // so they may nest and close in any order.
    std::vector<Color> colors;
    int bold = 0, italic = 0;
    std::string cur;
    auto flush = [&] {
        if (cur.empty()) return;
        TextRun r;
        r.text = std::move(cur);
        // A moved-from string has no guaranteed content, so it is cleared before more text is
        // added.
        cur.clear();
        r.hasColor = !colors.empty();
        if (r.hasColor) r.color = colors.back();
        r.bold = bold > 0;
        r.italic = italic > 0;
        runs.push_back(std::move(r));
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool handled = true;
                Color c;
                if (tag == "b") {
                    flush();
                    ++bold;
                } else if (tag == "/b" && bold > 0) {
                    flush();
                    --bold;
                } else if (tag == "i") {
                    flush();
                    ++italic;
                } else if (tag == "/i" && italic > 0) {
                    flush();
                    --italic;
                } else if (tag == "/color" && !colors.empty()) {
                    flush();
                    colors.pop_back();
                } else if (StartsWith(tag, "color=") && ParseColorText(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else handled = false;
                // Otherwise only the '<' is taken as text and the scan goes on right behind it. In
                // "<x<b>" the first try reads the tag "x<b" and fails, then "<b>" is still found.
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i];
        ++i;
    }
    flush();
    // An empty text or one of tags alone still gives one empty run.
    if (runs.empty()) runs.push_back({});
    return runs;
}

// An empty function removes the hook, as Prepare tests it before the call.
void TextLayout::SetRightToLeftShaper(Shaper s) {
    std::lock_guard lk(g_shaperMu);
    g_shaper = std::move(s);
}

// Leaves out the outline padding and equals the textSize that Build gives for the same input.
Vector2 TextLayout::Measure(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box) {
    Prepared p = Prepare(r, text, style, box, FontWidths(r));
    return {static_cast<float>(p.laid.maxWidth), static_cast<float>(p.laid.totalHeight())};
}

// Needs two passes over the lines, because alignment depends on the widest one. If the atlas
// starts over during the call, the placed glyphs may refer to old pages, so the caller has to
// compare atlas.generation() and repeat, as TextCache::Get does.
TextGlyphLayout TextLayout::BuildGlyphs(TextRasterizer& r, GlyphAtlas& atlas, std::string_view text,
                                        const TextStyle& style, Vector2 box) {
    // Lines are broken by the glyphs' own advances: what wraps is what is drawn, and no run is measured.
    WidthOf glyphWidths = [&r, &atlas](const FontKey& key, std::string_view t) {
        int x = 0;
        // Zero means no glyph before this one, so kerning applies within a string but not across
        // pieces. The loops below follow the same rule.
        uint32_t prev = 0;
        for (size_t i = 0; i < t.size();) {
            uint32_t cp = NextCodePoint(t, i);
            if (prev) x += r.Kerning(key, prev, cp);
            x += atlas.Get(r, key, cp).advance;
            prev = cp;
        }
        return x;
    };
    Prepared p = Prepare(r, text, style, box, glyphWidths);
    TextGlyphLayout res;
    res.fontSize = p.size;
    res.lineCount = static_cast<int>(p.laid.lines.size());
    bool outline = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f;
    float radius = outline ? std::min(style.outlineWidth, 16.0f) : 0.0f;
    // An outline of 2.5 pads by 3 pixels on each side; the cap of 16 on the radius limits the
    // padding too.
    res.padding = outline ? static_cast<int>(std::ceil(radius)) : 0;
    // Pen positions from the glyphs' own advances and kerning, so lines align as drawn.
    struct Pen {
        // Points into p.laid, whose lines and pieces must stay untouched until the glyphs are
        // placed.
        const Piece* piece;
        int x;
    };
    std::vector<std::vector<Pen>> starts(p.laid.lines.size());
    std::vector<int> widths(p.laid.lines.size(), 0);
    int widest = 0;
    for (size_t li = 0; li < p.laid.lines.size(); ++li) {
        int x = 0;
        for (const Piece& piece : p.laid.lines[li].pieces) {
            starts[li].push_back({&piece, x});
            FontKey key = KeyFor(style, p.runs[piece.run], p.size);
            uint32_t prev = 0;
            for (size_t i = 0; i < piece.text.size();) {
                uint32_t cp = NextCodePoint(piece.text, i);
                if (prev) x += r.Kerning(key, prev, cp);
                x += atlas.Get(r, key, cp).advance;
                prev = cp;
            }
        }
        widths[li] = x;
        widest = std::max(widest, x);
    }
    res.textSize = {static_cast<float>(widest), static_cast<float>(p.laid.totalHeight())};
    int hpart = HorizontalPart(style.alignment);
    std::vector<PlacedGlyph> fills;
    for (size_t li = 0; li < p.laid.lines.size(); ++li) {
        // Aligns within the widest line, not the box: for widest 100 and a line of 60, centring
        // shifts by 20 and the far side by 40.
        int shift = res.padding + (hpart == 0 ? 0 : hpart == 1 ? (widest - widths[li]) / 2 : widest - widths[li]);
        int top = res.padding + static_cast<int>(li) * p.laid.lineHeight;
        for (const Pen& pen : starts[li]) {
            const TextRun& run = p.runs[pen.piece->run];
            FontKey key = KeyFor(style, run, p.size);
            int x = shift + pen.x;
            // Must add kerning and advances exactly as the first pass did, or the glyphs would not
            // match the widths used for alignment.
            uint32_t prev = 0;
            for (size_t i = 0; i < pen.piece->text.size();) {
                uint32_t cp = NextCodePoint(pen.piece->text, i);
                if (prev) x += r.Kerning(key, prev, cp);
                prev = cp;
                if (outline) {
                    const GlyphAtlas::Glyph& o = atlas.Get(r, key, cp, radius);
                    if (o.page >= 0)
                        res.glyphs.push_back({o.page,
                                              o.rect,
                                              {static_cast<float>(x + o.left), static_cast<float>(top + o.top)},
                                              true,
                                              false,
                                              {}});
                }
                const GlyphAtlas::Glyph& g = atlas.Get(r, key, cp);
                // A negative page places nothing, yet the advance below still moves the pen.
                if (g.page >= 0)
                    fills.push_back({g.page,
                                     g.rect,
                                     {static_cast<float>(x + g.left), static_cast<float>(top + g.top)},
                                     false,
                                     run.hasColor,
                                     run.color});
                x += g.advance;
            }
        }
    }
    // Outlines go before all fills; mixed together, a glyph's outline could cover part of its
    // neighbour.
    res.glyphs.insert(res.glyphs.end(), fills.begin(), fills.end());
    return res;
}

TextLayoutResult TextLayout::Build(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box) {
    Prepared p = Prepare(r, text, style, box, FontWidths(r));
    TextLayoutResult res;
    res.fontSize = p.size;
    res.lineCount = static_cast<int>(p.laid.lines.size());
    res.textSize = {static_cast<float>(p.laid.maxWidth), static_cast<float>(p.laid.totalHeight())};
    bool outline = style.outlineWidth > 0.0f && style.outlineColor.a > 0.0f;
    bool anyColor = std::any_of(p.runs.begin(), p.runs.end(), [](const TextRun& run) { return run.hasColor; });
    // An outline or a colour tag fixes colours in the pixels, so the image can no longer be tinted
    // as a whole.
    res.tintable = !outline && !anyColor;
    res.padding = outline ? static_cast<int>(std::ceil(std::min(style.outlineWidth, 16.0f))) : 0;
    int w = p.laid.maxWidth + 2 * res.padding, h = p.laid.totalHeight() + 2 * res.padding;
    // The image stays empty here, but size, line count and padding are already filled in.
    if (p.laid.maxWidth <= 0 || !PixelImage::ValidSize(w, h)) return res;
    PixelImage glyphs(w, h);
    // The style's alpha is kept out of the pixels; a tag's colour is used with its own.
    Color base = res.tintable ? Color::white() : style.color.WithAlpha(1.0f);
    int hpart = HorizontalPart(style.alignment);
    int y = res.padding;
    PixelImage run;
    for (const Line& line : p.laid.lines) {
        int x = res.padding + (hpart == 0   ? 0
                               : hpart == 1 ? (p.laid.maxWidth - line.width) / 2
                                            : p.laid.maxWidth - line.width);
        for (const Piece& piece : line.pieces) {
            const TextRun& tr = p.runs[piece.run];
            FontKey key = KeyFor(style, tr, p.size);
            // The same measure that made up line.width, so the pieces end where alignment expects,
            // even if a run fails to render.
            int pw = r.MeasureWidth(key, piece.text);
            if (r.RenderRun(key, piece.text, run) && !run.empty()) {
                Color c = tr.hasColor ? tr.color : base;
                for (int yy = 0; yy < run.height; ++yy)
                    for (int xx = 0; xx < run.width; ++xx) {
                        uint8_t a = run.pixels[(static_cast<size_t>(yy) * static_cast<size_t>(run.width) +
                                                static_cast<size_t>(xx)) *
                                                   4 +
                                               3];
                        if (a) glyphs.BlendPixel(x + xx, y + yy, c, a / 255.0f);
                    }
            }
            x += pw;
        }
        y += p.laid.lineHeight;
    }
    if (outline) {
        // Margin 0 is enough because glyphs already has the padding around its lines.
        PixelImage out = DilateCoverage(glyphs, std::min(style.outlineWidth, 16.0f), 0);
        Color32 oc = Color32::From(style.outlineColor);
        for (size_t i = 0; i + 3 < out.pixels.size(); i += 4) {
            uint8_t a = out.pixels[i + 3];
            out.pixels[i] = oc.r;
            out.pixels[i + 1] = oc.g;
            out.pixels[i + 2] = oc.b;
            // Adding 127 rounds to nearest: 150 * 100 / 255 is 58.8 and gives 59.
            out.pixels[i + 3] = static_cast<uint8_t>((a * oc.a + 127) / 255);
        }
        // Glyphs go on last, since the dilated shape also fills the area beneath them.
        out.BlendImage(glyphs, 0, 0);
        res.image = std::move(out);
    } else {
        res.image = std::move(glyphs);
    }
    return res;
}

}  // namespace engine
