#pragma once
// TextRasterizer over SDL_ttf. Font names are files of the font folder
// (BUBBLE_FONT_DIR, the DejaVu fonts) without ".ttf", or a ".ttf" under the
// asset roots ("Fonts/Title"); bold and italic pick the "-Bold" / "-Oblique"
// files when they exist and SDL_ttf's synthetic styles otherwise. A missing
// font is logged once and drawn with DejaVuSans. Code points the font lacks
// (Korean, Chinese) are drawn from a CJK fallback font (fonts-wqy-microhei)
// when it is installed; without it they draw as the font's missing glyph and
// the absence is logged once.

#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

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
    // The fallback files looked for, in order; tests may point it elsewhere.
    void SetFallbackFiles(std::vector<std::string> files);
    // The fallback file found, or empty.
    std::string FallbackFile();

private:
    TTF_Font* Font(const FontKey& key);
    TTF_Font* OpenFont(const FontKey& key);
    std::string FindFile(const std::string& name, bool bold, bool italic, bool& styled);
    TTF_Font* FallbackFont(const FontKey& key);
    // The font that draws cp: the key's own, else the fallback when it has it.
    TTF_Font* FontFor(TTF_Font* own, TTF_Font* fallback, uint32_t cp) const;
    // Width of a run that mixes the own and the fallback font.
    int MixedWidth(TTF_Font* own, TTF_Font* fallback, std::string_view utf8);
    bool NeedsFallback(TTF_Font* own, std::string_view utf8) const;
    bool RenderMixedRun(TTF_Font* own, TTF_Font* fallback, std::string_view utf8, PixelImage& out);
    std::string m_dir;
    std::mutex m_mu;
    struct Opened {
        TTF_Font* font;
    };
    std::map<std::string, Opened> m_fonts;                        // by file and size
    std::map<std::string, std::pair<std::string, bool>> m_files;  // name+style -> file, style built in
    std::set<std::string> m_warned;
    std::vector<std::string> m_fallbackFiles;
    std::optional<std::string> m_fallbackFile;  // looked up once
    std::map<int, TTF_Font*> m_fallbackFonts;   // by size and style
    // Texts ask for the same font many times in a row.
    FontKey m_lastKey;
    TTF_Font* m_lastFont = nullptr;
    bool m_haveLast = false;
};

}  // namespace engine
