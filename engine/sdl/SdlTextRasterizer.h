#pragma once
// TextRasterizer over SDL_ttf. Font names are files of the font folder
// (BUBBLE_FONT_DIR, the DejaVu fonts) without ".ttf", or a ".ttf" under the
// asset roots ("Fonts/Title"); bold and italic pick the "-Bold" / "-Oblique"
// files when they exist and SDL_ttf's synthetic styles otherwise. A missing
// font is logged once and drawn with DejaVuSans.

#include <map>
#include <mutex>
#include <set>
#include <string>

#include "engine/render/TextRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlTextRasterizer : public TextRasterizer {
public:
    explicit SdlTextRasterizer(std::string fontDir);
    ~SdlTextRasterizer() override;

    FontMetrics Metrics(const FontKey& key) override;
    int MeasureWidth(const FontKey& key, std::string_view utf8) override;
    bool RenderRun(const FontKey& key, std::string_view utf8, PixelImage& out) override;
    bool RenderGlyph(const FontKey& key, uint32_t codepoint, GlyphImage& out) override;
    int Kerning(const FontKey& key, uint32_t left, uint32_t right) override;

    // Fonts opened so far (tests, diagnostics).
    size_t openFonts() const { return m_fonts.size(); }

private:
    TTF_Font* Font(const FontKey& key);
    TTF_Font* OpenFont(const FontKey& key);
    std::string FindFile(const std::string& name, bool bold, bool italic, bool& styled);
    std::string m_dir;
    std::mutex m_mu;
    struct Opened {
        TTF_Font* font;
    };
    std::map<std::string, Opened> m_fonts;                        // by file and size
    std::map<std::string, std::pair<std::string, bool>> m_files;  // name+style -> file, style built in
    std::set<std::string> m_warned;
    // Texts ask for the same font many times in a row.
    FontKey m_lastKey;
    TTF_Font* m_lastFont = nullptr;
    bool m_haveLast = false;
};

}  // namespace engine
