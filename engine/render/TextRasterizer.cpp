/*
 * Holds the current rasterizer behind a mutex, counts installs so that TextCache::Get can notice a
 * change and clear itself, and draws single glyphs through MeasureWidth and RenderRun.
 */
#include "engine/render/TextRasterizer.h"

#include <atomic>
#include <mutex>

namespace engine {

namespace {
std::mutex g_mu;
std::shared_ptr<TextRasterizer> g_current;
std::atomic<int> g_generation{0};
}  // namespace

void TextRasterizer::Install(std::shared_ptr<TextRasterizer> r) {
    std::lock_guard lk(g_mu);
    g_current = std::move(r);
    ++g_generation;
}

TextRasterizer* TextRasterizer::Current() {
    std::lock_guard lk(g_mu);
    return g_current.get();
}

int TextRasterizer::Generation() { return g_generation.load(); }

// Encodes cp as UTF-8 and treats it as a run of one character: 0x20AC becomes E2 82 AC.
bool TextRasterizer::RenderGlyph(const FontKey& key, uint32_t cp, GlyphImage& out) {
    char s[4];
    size_t n = 0;
    if (cp < 0x80) {
        s[n++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
        s[n++] = static_cast<char>(0xC0 | (cp >> 6));
        s[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        s[n++] = static_cast<char>(0xE0 | (cp >> 12));
        s[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        s[n++] = static_cast<char>(0xF0 | ((cp >> 18) & 0x07));
        s[n++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s[n++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s[n++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    std::string_view run(s, n);
    out = GlyphImage{};
    out.advance = MeasureWidth(key, run);
    // A failed render leaves an empty image but keeps the advance, and the result is still true.
    if (!RenderRun(key, run, out.image)) out.image = PixelImage{};
    return true;
}

}  // namespace engine
