/*
 * Measures and draws UTF-8 text with SDL_ttf, giving white pixels whose alpha is the glyph
 * coverage. A font key is resolved to a file by FindFile, opened by OpenFont and remembered by
 * Font; characters that font lacks are taken from a second, fallback font. Text needing both fonts
 * is split into segments, and measuring and drawing split it the same way so that widths agree.
 * The caches of files and open fonts are shared state: the measuring and drawing calls lock m_mu
 * before touching them, and the helpers expect the lock to be held already.
 */
#include "engine/sdl/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Also the end of the recursion in FindFile and OpenFont: both retry with this name, and give up
// when it is the one that failed.
constexpr const char* kDefaultFont = "DejaVuSans";

// Accepts relative names only, since the name is appended to a directory. The ".." test compares
// whole path parts, so "a/../b" is refused while "a..b" passes.
bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    for (auto& part : fs::path(name))
        if (part == "..") return false;
    return true;
}

// The error_code overload keeps a file system error from throwing; such a path just counts as not
// a file.
bool IsFile(const std::string& f) {
    std::error_code ec;
    return fs::is_regular_file(f, ec);
}

// Where Debian puts the CJK font of fonts-wqy-microhei (Korean and Chinese glyphs).
const std::vector<std::string> kFallbackFiles = {"/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
                                                 "/usr/share/fonts/wqy-microhei/wqy-microhei.ttc"};

// The next code point of UTF-8 text; a broken byte reads as itself.
uint32_t NextCodePoint(std::string_view s, size_t& i) {
    // Needs i < s.size(). It moves i on by at least one byte whatever the input, which is what
    // lets the loops over a text end.
    const auto c = static_cast<unsigned char>(s[i]);
    // The leading bits give the length: 110 starts two bytes, 1110 three, 11110 four. A stray
    // continuation byte falls through to 1.
    const size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    // A sequence cut off by the end of the text is consumed one byte at a time rather than read
    // past the end.
    if (len == 1 || i + len > s.size()) {
        ++i;
        return c;
    }
    // The mask drops the length bits of the first byte, then each further byte adds six bits. For
    // C3 A9, C3 & 1F is 3, and 3 << 6 | 29 gives E9, "é".
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    i += len;
    return cp;
}

// Consecutive code points drawn by one font.
struct Segment {
    // Borrowed from the rasterizer's font maps, which close it; a segment must not outlive them.
    TTF_Font* font;
    std::string text;
};
}  // namespace

SdlTextRasterizer::SdlTextRasterizer(std::string fontDir) : m_dir(std::move(fontDir)), m_fallbackFiles(kFallbackFiles) {
    if (!TTF_WasInit() && TTF_Init() != 0) Log::Error(Format("Text: SDL_ttf failed to start: {0}", TTF_GetError()));
}

SdlTextRasterizer::~SdlTextRasterizer() {
    // Once SDL_ttf has been shut down its fonts may no longer be closed, so the pointers are
    // simply dropped.
    if (!TTF_WasInit()) return;
    for (auto& [k, f] : m_fonts)
        if (f.font) TTF_CloseFont(f.font);
    for (auto& [k, f] : m_fallbackFonts)
        if (f) TTF_CloseFont(f);
}

// Open fallback fonts are keyed by size and style without the file name, so they must go when the
// list changes, or the old file's fonts would still be handed out.
void SdlTextRasterizer::SetFallbackFiles(std::vector<std::string> files) {
    std::lock_guard lk(m_mu);
    for (auto& [k, f] : m_fallbackFonts)
        if (f) TTF_CloseFont(f);
    m_fallbackFonts.clear();
    m_fallbackFiles = std::move(files);
    // Unset means "not searched yet", so the next character needing a fallback goes through the
    // new list.
    m_fallbackFile.reset();
}

std::string SdlTextRasterizer::FallbackFile() {
    if (!m_fallbackFile) {
        // An empty string records that the search took place. Without it a machine with no such
        // font would check the files and log the warning on each call.
        m_fallbackFile = std::string();
        for (const std::string& f : m_fallbackFiles)
            if (IsFile(f)) {
                m_fallbackFile = f;
                break;
            }
        if (m_fallbackFile->empty())
            Log::Warning(
                "Text: no CJK fallback font (install fonts-wqy-microhei); Korean and Chinese text draws as "
                "missing glyphs");
    }
    return *m_fallbackFile;
}

TTF_Font* SdlTextRasterizer::FallbackFont(const FontKey& key) {
    const std::string file = FallbackFile();
    if (file.empty()) return nullptr;
    const int size = std::clamp(key.size, 1, 512);
    const int style = (key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0);
    // The style bits are 0 to 3, so multiplying the size by 4 leaves room for them: size 20 bold
    // italic gives 20 * 4 + 3 = 83, and no two pairs collide.
    const int id = size * 4 + style;
    if (auto it = m_fallbackFonts.find(id); it != m_fallbackFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f) {
        if (m_warned.insert(file).second) Log::Error(Format("Text: cannot open font {0}: {1}", file, TTF_GetError()));
    } else {
        TTF_SetFontStyle(f, style);
    }
    // A failed open is stored as null too, so it is not tried again for this size and style.
    m_fallbackFonts[id] = f;
    return f;
}

// The own font wins whenever it has the glyph. ASCII stays with it without asking, and so does a
// character that neither font has, which then draws as the own font's missing glyph.
TTF_Font* SdlTextRasterizer::FontFor(TTF_Font* own, TTF_Font* fallback, uint32_t cp) const {
    if (!fallback || cp < 0x80 || TTF_GlyphIsProvided32(own, cp)) return own;
    return TTF_GlyphIsProvided32(fallback, cp) ? fallback : own;
}

// A cheap test made before the fallback font is looked up or the text split; text the own font
// covers entirely is handled in one SDL_ttf call.
bool SdlTextRasterizer::NeedsFallback(TTF_Font* own, std::string_view utf8) const {
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextCodePoint(utf8, i);
        if (cp >= 0x80 && !TTF_GlyphIsProvided32(own, cp)) return true;
    }
    return false;
}

namespace {
// Only neighbours are merged, so the text order is kept: "ab한c", with the middle character from
// the fallback, becomes "ab", "한", "c".
std::vector<Segment> SplitByFont(std::string_view utf8, const std::function<TTF_Font*(uint32_t)>& pick) {
    std::vector<Segment> out;
    for (size_t i = 0; i < utf8.size();) {
        const size_t start = i;
        TTF_Font* f = pick(NextCodePoint(utf8, i));
        if (out.empty() || out.back().font != f) out.push_back({f, {}});
        // Copies the original bytes instead of encoding the code point again, so broken bytes
        // reach SDL_ttf unchanged.
        out.back().text.append(utf8.substr(start, i - start));
    }
    return out;
}
}  // namespace

// A segment that cannot be measured adds nothing here, and RenderMixedRun skips it without moving
// its pen, so the two stay in step.
int SdlTextRasterizer::MixedWidth(TTF_Font* own, TTF_Font* fallback, std::string_view utf8) {
    int total = 0;
    for (const Segment& seg : SplitByFont(utf8, [&](uint32_t cp) { return FontFor(own, fallback, cp); })) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(seg.font, seg.text.c_str(), &w, &h) == 0) total += w;
    }
    return total;
}

// Sets styled when the file itself has the requested bold or italic shape, so that OpenFont does
// not apply the style a second time. Answers are kept for the object's lifetime, so a file added
// later under a name already resolved is not noticed.
std::string SdlTextRasterizer::FindFile(const std::string& name, bool bold, bool italic, bool& styled) {
    std::string key = name + (bold ? "#b" : "") + (italic ? "#i" : "");
    if (auto it = m_files.find(key); it != m_files.end()) {
        styled = it->second.second;
        return it->second.first;
    }
    std::vector<std::string> suffixes;
    if (bold && italic) suffixes = {"-BoldOblique", "-BoldItalic"};
    else if (bold) suffixes = {"-Bold"};
    else if (italic) suffixes = {"-Oblique", "-Italic"};
    std::string base = EndsWith(name, ".ttf") ? name.substr(0, name.size() - 4) : name;
    std::vector<std::string> dirs;
    if (SafeName(base)) {
        // A name with a slash is looked up only under the resource roots; a bare name tries the
        // font directory first.
        if (base.find('/') == std::string::npos) dirs.push_back(m_dir);
        for (auto& r : Resources::Roots()) dirs.push_back(r);
    }
    std::string file;
    styled = false;
    // The directory counts before the style: a plain file in an earlier directory is chosen over a
    // bold one in a later directory.
    for (auto& d : dirs) {
        for (auto& s : suffixes)
            if (IsFile(d + "/" + base + s + ".ttf")) {
                file = d + "/" + base + s + ".ttf";
                styled = true;
                break;
            }
        if (!file.empty()) break;
        if (IsFile(d + "/" + base + ".ttf")) {
            file = d + "/" + base + ".ttf";
            break;
        }
    }
    if (file.empty()) {
        if (m_warned.insert(name).second)
            Log::Warning(Format("Text: font \"{0}\" not found; using {1}", name, kDefaultFont));
        if (name != kDefaultFont) return FindFile(kDefaultFont, bold, italic, styled);
        file.clear();
    }
    m_files[key] = {file, styled};
    return file;
}

TTF_Font* SdlTextRasterizer::Font(const FontKey& key) {
    // Remembers just the latest key, which spares building strings and searching maps when the
    // same font is asked for repeatedly. The pointer stays good because fonts in m_fonts are
    // closed only by the destructor. m_haveLast is separate since null is a valid remembered
    // answer.
    if (m_haveLast && key == m_lastKey) return m_lastFont;
    TTF_Font* f = OpenFont(key);
    m_lastKey = key;
    m_lastFont = f;
    m_haveLast = true;
    return f;
}

TTF_Font* SdlTextRasterizer::OpenFont(const FontKey& key) {
    int size = std::clamp(key.size, 1, 512);
    bool styled = false;
    std::string file = FindFile(key.font, key.bold, key.italic, styled);
    if (file.empty()) return nullptr;
    // Bold found as its own "-Bold" file opens with the normal style; bold with only the plain
    // file available is synthesized by SDL_ttf.
    int style = styled ? TTF_STYLE_NORMAL : ((key.bold ? TTF_STYLE_BOLD : 0) | (key.italic ? TTF_STYLE_ITALIC : 0));
    // Keyed by the resolved file rather than the requested name, so different names that lead to
    // one file share an open font.
    std::string id = file + "#" + std::to_string(size) + "#" + std::to_string(style);
    // A font file that cannot be opened (broken, unreadable) draws as the built-in font.
    auto fallback = [&] {
        FontKey k = key;
        k.font = kDefaultFont;
        return key.font == kDefaultFont ? nullptr : OpenFont(k);
    };
    if (auto it = m_fonts.find(id); it != m_fonts.end()) return it->second.font ? it->second.font : fallback();
    TTF_Font* f = TTF_OpenFont(file.c_str(), size);
    if (!f && key.font != kDefaultFont) {
        if (m_warned.insert(file).second)
            Log::Error(Format("Text: cannot open font {0}: {1}; using {2}", file, TTF_GetError(), kDefaultFont));
        // The null entry marks the file as unusable at this size and style; later calls go to the
        // default font without opening it again.
        m_fonts[id] = {nullptr};
        return fallback();
    }
    if (!f) {
        if (m_warned.insert(file).second) Log::Error(Format("Text: cannot open font {0}: {1}", file, TTF_GetError()));
    } else {
        TTF_SetFontStyle(f, style);
    }
    m_fonts[id] = {f};
    return f;
}

FontMetrics SdlTextRasterizer::Metrics(const FontKey& key) {
    std::lock_guard lk(m_mu);
    FontMetrics m;
    if (TTF_Font* f = Font(key)) {
        m.ascent = TTF_FontAscent(f);
        m.descent = TTF_FontDescent(f);
        m.lineSkip = TTF_FontLineSkip(f);
    } else {
        // Estimates for when no font could be opened, so that layout still works: size 16 gives
        // ascent 16, descent -4 and line skip 20.
        m.ascent = key.size;
        m.descent = -key.size / 4;
        m.lineSkip = key.size * 5 / 4;
    }
    return m;
}

int SdlTextRasterizer::MeasureWidth(const FontKey& key, std::string_view utf8) {
    if (utf8.empty()) return 0;
    std::lock_guard lk(m_mu);
    TTF_Font* f = Font(key);
    // Without a font, half the size is assumed per byte, not per character: 10 bytes at size 16
    // measure 80.
    if (!f) return static_cast<int>(utf8.size()) * key.size / 2;
    if (NeedsFallback(f, utf8))
        if (TTF_Font* fb = FallbackFont(key)) return MixedWidth(f, fb, utf8);
    // The view need not end in a zero byte, which SDL_ttf requires, hence the copy.
    std::string s(utf8);
    int w = 0, h = 0;
    if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
    return w;
}

namespace {
// The coverage of a rendered surface as white pixels.
PixelImage CoverageOf(SDL_Surface* surf) {
    PixelImage out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return out;
    out = PixelImage(rgba->w, rgba->h);
    if (!out.empty()) {
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // Rows are stepped by pitch, which may be larger than width * 4. RGBA32 means R, G, B,
            // A in memory order on any machine, so the fourth byte is the alpha.
            const uint8_t* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * static_cast<size_t>(rgba->pitch);
            for (int x = 0; x < rgba->w; ++x) out.Set(x, y, {255, 255, 255, row[x * 4 + 3]});
        }
        SDL_UnlockSurface(rgba);
    }
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

// False means there is no font at all. True may still come with an empty image, as for a space,
// and out.advance is set in either case.
bool SdlTextRasterizer::RenderGlyph(const FontKey& key, uint32_t cp, GlyphImage& out) {
    out = GlyphImage{};
    std::lock_guard lk(m_mu);
    TTF_Font* f = Font(key);
    if (!f) {
        out.advance = key.size / 2;
        return false;
    }
    // The fallback is fetched only for a glyph that is lacking, so text without such characters
    // does not trigger the file search or its warning.
    const bool lacking = cp >= 0x80 && !TTF_GlyphIsProvided32(f, cp);
    if (TTF_Font* fb = lacking ? FallbackFont(key) : nullptr) f = FontFor(f, fb, cp);
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    // A code point the font lacks measures and draws as its replacement glyph.
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) advance = key.size / 2;
    out.advance = advance;
    if (cp == ' ' || cp == '\t') return true;
    SDL_Surface* surf = TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (!surf) return true;  // nothing drawn, the pen still moves
    out.image = CoverageOf(surf);
    SDL_FreeSurface(surf);
    // Drawn like a run of one character: the pen starts right of a negative left bearing.
    out.left = std::min(0, minx);
    return true;
}

bool SdlTextRasterizer::RenderMixedRun(TTF_Font* own, TTF_Font* fallback, std::string_view utf8, PixelImage& out) {
    // Each segment in its own font, on the own font's baseline.
    const int width = MixedWidth(own, fallback, utf8);
    const int height = TTF_FontHeight(own);
    // Checked before allocating; on false, out has not been touched.
    if (width <= 0 || height <= 0 || !PixelImage::ValidSize(width, height)) return false;
    out = PixelImage(width, height);
    int x = 0;
    for (const Segment& seg : SplitByFont(utf8, [&](uint32_t cp) { return FontFor(own, fallback, cp); })) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(seg.font, seg.text.c_str(), &w, &h) != 0) continue;
        if (SDL_Surface* surf = TTF_RenderUTF8_Blended(seg.font, seg.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            const PixelImage part = CoverageOf(surf);
            SDL_FreeSurface(surf);
            // Lines up the baselines: with ascents of 15 for the own font and 17 for the
            // segment's, dy is -2 and the segment starts two rows higher. Rows falling outside the
            // own font's height are dropped below.
            const int dy = TTF_FontAscent(own) - TTF_FontAscent(seg.font);
            for (int yy = 0; yy < part.height; ++yy)
                for (int xx = 0; xx < part.width; ++xx) {
                    const int tx = x + xx, ty = yy + dy;
                    if (tx < 0 || ty < 0 || tx >= width || ty >= height) continue;
                    const uint8_t a = part.Get(xx, yy).a;
                    // Where neighbouring segments overlap the stronger coverage stays, so the
                    // transparent edge of one does not erase the other.
                    if (a > out.Get(tx, ty).a) out.Set(tx, ty, {255, 255, 255, a});
                }
        }
        x += w;
    }
    return true;
}

int SdlTextRasterizer::Kerning(const FontKey& key, uint32_t left, uint32_t right) {
    std::lock_guard lk(m_mu);
    TTF_Font* f = Font(key);
    if (!f) return 0;
    // No kerning across two fonts.
    if ((left >= 0x80 && !TTF_GlyphIsProvided32(f, left)) || (right >= 0x80 && !TTF_GlyphIsProvided32(f, right)))
        return 0;
    return TTF_GetFontKerningSizeGlyphs32(f, left, right);
}

// Callers must go by the result: on empty text or a missing font, out keeps its earlier content.
bool SdlTextRasterizer::RenderRun(const FontKey& key, std::string_view utf8, PixelImage& out) {
    if (utf8.empty()) return false;
    std::lock_guard lk(m_mu);
    TTF_Font* f = Font(key);
    if (!f) return false;
    if (NeedsFallback(f, utf8))
        if (TTF_Font* fb = FallbackFont(key)) return RenderMixedRun(f, fb, utf8, out);
    std::string s(utf8);
    SDL_Surface* surf = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surf) return false;
    out = CoverageOf(surf);
    SDL_FreeSurface(surf);
    return !out.empty();
}

}  // namespace engine
