#pragma once
// Turns a text and a style into one image: markup runs, word wrapping in the
// box width, best fit, line spacing, horizontal alignment and outline.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/PixelImage.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"

namespace engine {

struct TextRun {
    std::string text;
    Color color;
    bool hasColor = false;
    bool bold = false;
    bool italic = false;
};

struct TextLayoutResult {
    PixelImage image;      // the block of lines, outline padding included
    bool tintable = true;  // white glyphs: drawn with the style colour as tint
    int fontSize = 0;      // the size used (best fit may shrink it)
    int lineCount = 0;
    int padding = 0;   // outline margin around the lines on every side
    Vector2 textSize;  // the lines without padding (preferred size)
};

class GlyphAtlas;

// One glyph of a laid-out text: a rectangle of an atlas page at a place in the block.
struct PlacedGlyph {
    int page = 0;
    IntRect source;    // in the page
    Vector2 position;  // top-left, raster pixels from the block's top-left
    bool outline = false;
    bool hasColor = false;  // a colour tag's colour; otherwise the style's
    Color color;
};

struct TextGlyphLayout {
    std::vector<PlacedGlyph> glyphs;  // outlines first, then the glyphs
    int fontSize = 0;
    int lineCount = 0;
    int padding = 0;   // outline margin around the lines on every side
    Vector2 textSize;  // the lines without padding
};

class TextLayout {
public:
    // Colour and style tags when rich; unknown or broken tags stay as text.
    static std::vector<TextRun> ParseMarkup(std::string_view text, bool rich);

    // Box in pixels at the raster size; a zero side is unbounded.
    static TextLayoutResult Build(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box);
    // The same lines as glyphs of the atlas (rasterising only glyphs it lacks).
    static TextGlyphLayout BuildGlyphs(TextRasterizer& r, GlyphAtlas& atlas, std::string_view text,
                                       const TextStyle& style, Vector2 box);
    // The size the text needs (no image is made).
    static Vector2 Measure(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box);

    // Right-to-left shaping hook (none installed: the text is laid out as given).
    using Shaper = std::function<std::string(std::string_view text)>;
    static void SetRightToLeftShaper(Shaper s);
};

// White with the most coverage within a disc of the radius (outlines), on an
// image grown by margin pixels on every side.
PixelImage DilateCoverage(const PixelImage& src, float radius, int margin);

// "#RRGGBB[AA]" or a colour name ("red", "white", "grey"...).
bool ParseColorText(std::string_view text, Color& out);

}  // namespace engine
