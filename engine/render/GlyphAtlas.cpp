/*
 * Turns code points into rectangles on shared glyph textures. Get drives it: FontFor finds the
 * glyph table, and on a miss the glyph is rasterised, cropped to its ink, grown if outlined, given
 * room by Place and written to its page. Only the last page takes new glyphs. When no page is
 * left, Clear empties pages and tables and raises the generation, which voids page numbers, rects
 * and Glyph references from before.
 */
#include "engine/render/GlyphAtlas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {
constexpr int kGap = 1;  // between glyphs, so filtering never reaches a neighbour

// Bounds of the inked pixels (alpha > 0); empty when there are none.
IntRect Inked(const PixelImage& img) {
    int x0 = img.width, y0 = img.height, x1 = -1, y1 = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (img.pixels[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 +
                           3]) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// At least one page is allowed, so a glyph that fits a page always finds room after Clear.
GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : m_pageSize(std::clamp(pageSize, 64, PixelImage::kMaxSide)), m_maxPages(std::max(1, maxPages)) {}

GlyphAtlas::~GlyphAtlas() = default;

const Texture2D* GlyphAtlas::page(int i) const {
    return i >= 0 && i < pageCount() ? m_pages[static_cast<size_t>(i)].texture.get() : nullptr;
}

void GlyphAtlas::Clear() {
    m_pages.clear();
    m_fonts.clear();
    // Points into m_fonts, so it must go when the map is emptied.
    m_lastFont = nullptr;
    ++m_generation;
}

// Remembers the last font so a run of text skips building the id string. The pointer stays good as
// fonts are added, since unordered_map does not move its elements.
GlyphAtlas::Font& GlyphAtlas::FontFor(const FontKey& key, float outline) {
    if (m_lastFont && key == m_lastFontKey && outline == m_lastOutline) return *m_lastFont;
    m_lastFontKey = key;
    m_lastOutline = outline;
    std::string id = key.font;
    // Keeps name and size apart: without it font "A1" at size 2 and "A" at size 12 would share an
    // id.
    id += '\x1f';
    id += std::to_string(key.size);
    id += key.bold ? 'b' : '-';
    id += key.italic ? 'i' : '-';
    if (outline > 0) id += ToText(outline);
    m_lastFont = &m_fonts[id];
    return *m_lastFont;
}

bool GlyphAtlas::Place(int w, int h, int& pageIndex, IntRect& at) {
    if (w + kGap > m_pageSize || h + kGap > m_pageSize) return false;
    // The first try uses the last page, the second a page just added, which has room for anything
    // that passed the size test.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!m_pages.empty()) {
            Page& p = m_pages.back();
            // At x 500 on a 512 page, a glyph 20 wide would need 521 pixels.
            if (p.x + w + kGap > m_pageSize) {  // the shelf is full: open the next
                p.y += p.shelf;
                p.x = 0;
                p.shelf = 0;
            }
            if (p.y + h + kGap <= m_pageSize) {
                at = {p.x, p.y, w, h};
                p.x += w + kGap;
                p.shelf = std::max(p.shelf, h + kGap);
                pageIndex = pageCount() - 1;
                return true;
            }
        }
        if (pageCount() >= m_maxPages) return false;
        Page fresh;
        fresh.texture = std::make_shared<Texture2D>(PixelImage(m_pageSize, m_pageSize));
        fresh.texture->SetPath("glyphs:" + std::to_string(pageCount()));
        m_pages.push_back(std::move(fresh));
    }
    return false;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(TextRasterizer& r, const FontKey& key, uint32_t cp, float outline) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(outline > 0) || !std::isfinite(outline)) outline = 0;
    outline = std::min(outline, 16.0f);
    Font* font = &FontFor(key, outline);
    if (auto it = font->glyphs.find(cp); it != font->glyphs.end()) return it->second;

    GlyphImage img;
    r.RenderGlyph(key, cp, img);
    ++m_rasterizations;
    Glyph g;
    g.advance = img.advance;
    IntRect ink = Inked(img.image);
    if (!ink.empty()) {
        PixelImage cut = img.image.Crop(ink.x, ink.y, ink.w, ink.h);
        g.left = img.left + ink.x;
        g.top = img.top + ink.y;
        if (outline > 0) {
            // Rounded up to whole pixels: an outline of 2.5 moves the glyph's origin out by 3.
            int rad = static_cast<int>(std::ceil(outline));
            cut = DilateCoverage(cut, outline, rad);
            g.left -= rad;
            g.top -= rad;
        }
        int pageIndex = -1;
        IntRect at;
        if (!Place(cut.width, cut.height, pageIndex, at)) {
            if (pageCount() >= m_maxPages && cut.width + kGap <= m_pageSize && cut.height + kGap <= m_pageSize) {
                // Every page is full: start over; layouts made before are dropped with the generation.
                Log::Info(Format("Text: the glyph atlas is full ({0} pages); starting over", pageCount()));
                Clear();
                // Clear destroyed the table that font pointed to, so it is looked up again before
                // the insert below.
                font = &FontFor(key, outline);
                Place(cut.width, cut.height, pageIndex, at);
            } else if (!m_warnedLarge) {
                m_warnedLarge = true;
                Log::Warning(
                    Format("Text: a {0}x{1} glyph does not fit the atlas; it is not drawn", cut.width, cut.height));
            }
        }
        if (pageIndex >= 0) {
            m_pages[static_cast<size_t>(pageIndex)].texture->Write(cut, at.x, at.y);
            g.page = pageIndex;
            g.rect = at;
        }
    }
    // Blanks and oversized glyphs are stored too, with page -1, so they are not rasterised on
    // every call. The reference holds until Clear, which a later Get may trigger.
    return font->glyphs.emplace(cp, g).first->second;
}

}  // namespace engine
