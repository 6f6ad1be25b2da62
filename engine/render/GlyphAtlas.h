#pragma once
// Glyphs rasterised once per font, size, style and outline into shared pages
// (textures), so a text is drawn as one quad per glyph and a changed number
// costs its quads, not a new bitmap. Pages are filled shelf by shelf; a full
// page starts another. Past the page limit everything starts over (the text
// cache drops its layouts when the generation changes).

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderDevice.h"
#include "engine/render/TextRasterizer.h"

namespace engine {

class Texture2D;

class GlyphAtlas {
public:
    struct Glyph {
        int page = -1;  // -1: nothing to draw (a blank, or too large for a page)
        IntRect rect;   // in the page
        int left = 0;   // from the pen position to the rect's left edge
        int top = 0;    // from the line's top to the rect's top edge
        int advance = 0;
    };

    explicit GlyphAtlas(int pageSize = 512, int maxPages = 16);
    ~GlyphAtlas();

    // The glyph of a font; with outline > 0 its outline: the coverage grown by
    // that many pixels (drawn under the glyphs in the outline colour).
    const Glyph& Get(TextRasterizer& r, const FontKey& key, uint32_t codepoint, float outline = 0);

    int pageCount() const { return static_cast<int>(m_pages.size()); }
    const Texture2D* page(int i) const;
    int pageSize() const { return m_pageSize; }
    // Glyphs rasterised so far.
    int64_t rasterizations() const { return m_rasterizations; }
    // Changes whenever the atlas starts over (glyph rects from before are void).
    int generation() const { return m_generation; }
    void Clear();

private:
    struct Page {
        std::shared_ptr<Texture2D> texture;
        int x = 0, y = 0, shelf = 0;  // the open shelf: its top, its height, the next free x
    };
    struct Font {
        std::unordered_map<uint32_t, Glyph> glyphs;
    };
    bool Place(int w, int h, int& page, IntRect& at);
    Font& FontFor(const FontKey& key, float outline);

    int m_pageSize;
    int m_maxPages;
    std::vector<Page> m_pages;
    std::unordered_map<std::string, Font> m_fonts;
    FontKey m_lastFontKey;
    float m_lastOutline = 0;
    Font* m_lastFont = nullptr;
    int64_t m_rasterizations = 0;
    int m_generation = 0;
    bool m_warnedLarge = false;
};

}  // namespace engine
