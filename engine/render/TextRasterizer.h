#pragma once
// The font backend: metrics, widths and rendered runs of one font at one size.
// The SDL layer installs an SDL_ttf implementation; text layout, wrapping,
// markup, outlines and caching are done above it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/PixelImage.h"

namespace engine {

struct FontKey {
    std::string font = "DejaVuSans";
    int size = 24;
    bool bold = false;
    bool italic = false;
    bool operator==(const FontKey&) const = default;
};

struct FontMetrics {
    int ascent = 0;
    int descent = 0;  // negative below the baseline
    int lineSkip = 0;
    int height() const { return ascent - descent; }
};

// One glyph as the atlas keeps it.
struct GlyphImage {
    PixelImage image;  // white, coverage in alpha; empty for blanks
    int left = 0;      // the image's left edge from the pen position
    int top = 0;       // the image's top edge below the top of the line
    int advance = 0;   // how far the pen moves
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    // A font that is missing falls back to the default one (logged once per name).
    virtual FontMetrics Metrics(const FontKey& key) = 0;
    virtual int MeasureWidth(const FontKey& key, std::string_view utf8) = 0;
    // White pixels with the glyph coverage in alpha; height is the font height.
    virtual bool RenderRun(const FontKey& key, std::string_view utf8, PixelImage& out) = 0;
    // One code point; one missing from the font draws the font's replacement box.
    // By default a run of that one character.
    virtual bool RenderGlyph(const FontKey& key, uint32_t codepoint, GlyphImage& out);
    // Extra pen movement between two code points (kerning), in pixels.
    virtual int Kerning(const FontKey& key, uint32_t left, uint32_t right) { return 0; }

    // The process-wide backend (nullptr: texts are not drawn; logged once).
    static void Install(std::shared_ptr<TextRasterizer> r);
    static TextRasterizer* Current();
    // Changes whenever another backend is installed (caches drop their texts).
    static int Generation();
};

}  // namespace engine
