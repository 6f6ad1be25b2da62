#include "engine/render/TextCache.h"

#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Numbers go in shortest round-trip form, straight into the key's own room.
void Put(std::string& k, float v) {
    char buf[48];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general);
    k.append(buf, r.ptr);
    k += '\x1f';
}
void Put(std::string& k, int v) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    k.append(buf, r.ptr);
    k += '\x1f';
}
}  // namespace

std::shared_ptr<const TextCache::Entry> TextCache::Get(TextRasterizer& r, std::string_view text, const TextStyle& style,
                                                       Vector2 box, float scale) {
    if (m_generation != TextRasterizer::Generation()) {
        Clear();
        m_generation = TextRasterizer::Generation();
    }
    if (m_atlasGeneration != m_atlas.generation()) {
        DropLayouts();
        m_atlasGeneration = m_atlas.generation();
    }
    if (!(scale > 0.01f) || !std::isfinite(scale)) scale = 1.0f;
    TextStyle s = style;
    auto scaled = [&](int v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
    s.fontSize = scaled(style.fontSize);
    s.minSize = scaled(style.minSize);
    s.maxSize = scaled(style.maxSize);
    s.outlineWidth = style.outlineWidth * scale;
    Vector2 rbox{box.x > 0 ? box.x * scale : 0.0f, box.y > 0 ? box.y * scale : 0.0f};
    // Only what places the glyphs goes into the key: the box only when it shapes the lines.
    bool outline = s.outlineWidth > 0 && s.outlineColor.a > 0;
    static thread_local std::string key;  // reused: a lookup that hits allocates nothing
    key.assign(text);
    key += '\x1e';
    key += s.font;
    key += '\x1f';
    Put(key, s.fontSize);
    Put(key, static_cast<int>(s.fontStyle));
    Put(key, HorizontalPart(s.alignment));
    Put(key, (s.wrap ? 1 : 0) | (s.bestFit ? 2 : 0) | (s.richText ? 4 : 0) | (s.rightToLeft ? 8 : 0));
    if (s.wrap || s.bestFit) Put(key, std::floor(rbox.x));
    if (s.bestFit) {
        Put(key, std::floor(rbox.y));
        Put(key, s.minSize);
        Put(key, s.maxSize);
    }
    Put(key, s.lineSpacing);
    if (outline) Put(key, s.outlineWidth);
    Put(key, scale);

    if (auto it = m_map.find(key); it != m_map.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        ++m_hits;
        return it->second.entry;
    }

    auto e = std::make_shared<Entry>();
    e->layout = TextLayout::BuildGlyphs(r, m_atlas, text, s, rbox);
    if (m_atlasGeneration != m_atlas.generation()) {
        // The atlas started over while this text was laid out: lay it out once more on the fresh pages.
        DropLayouts();
        m_atlasGeneration = m_atlas.generation();
        e->layout = TextLayout::BuildGlyphs(r, m_atlas, text, s, rbox);
    }
    ++m_layouts;
    e->scale = scale;
    e->bytes = e->layout.glyphs.size() * sizeof(PlacedGlyph) + key.size() * 2 + sizeof(Entry) + 64;
    m_lru.push_front(key);
    m_map[key] = Slot{m_lru.begin(), e};
    m_bytes += e->bytes;
    Trim();
    return e;
}

void TextCache::Trim() {
    // The newest entry always stays, even when it alone exceeds the budget.
    while (m_bytes > m_budget && m_map.size() > 1) {
        auto it = m_map.find(m_lru.back());
        m_bytes -= it->second.entry->bytes;
        m_map.erase(it);
        m_lru.pop_back();
    }
}

void TextCache::SetBudget(size_t bytes) {
    m_budget = bytes;
    Trim();
}

void TextCache::DropLayouts() {
    m_map.clear();
    m_lru.clear();
    m_bytes = 0;
}

void TextCache::Clear() {
    DropLayouts();
    m_atlas.Clear();
    m_atlasGeneration = m_atlas.generation();
}

}  // namespace engine
