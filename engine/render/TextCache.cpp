#include "engine/render/TextCache.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/render/TextLayout.h"

namespace engine {

namespace {
void Put(std::string& k, float v) {
    k += ToText(v);
    k += '\x1f';
}
void Put(std::string& k, int v) {
    k += ToText(v);
    k += '\x1f';
}
void Put(std::string& k, const Color& c) {
    k += c.ToHtml(true);
    k += '\x1f';
}
}  // namespace

std::shared_ptr<const TextCache::Entry> TextCache::Get(TextRasterizer& r, std::string_view text, const TextStyle& style,
                                                       Vector2 box, float scale) {
    if (m_generation != TextRasterizer::Generation()) {
        Clear();
        m_generation = TextRasterizer::Generation();
    }
    if (!(scale > 0.01f) || !std::isfinite(scale)) scale = 1.0f;
    TextStyle s = style;
    auto scaled = [&](int v) { return std::max(1, static_cast<int>(std::lround(v * scale))); };
    s.fontSize = scaled(style.fontSize);
    s.minSize = scaled(style.minSize);
    s.maxSize = scaled(style.maxSize);
    s.outlineWidth = style.outlineWidth * scale;
    Vector2 rbox{box.x > 0 ? box.x * scale : 0.0f, box.y > 0 ? box.y * scale : 0.0f};
    // Only what changes the pixels goes into the key: the colour only when it is
    // baked in (outlines and colour tags); the box only when it shapes the lines.
    bool baked =
        (s.outlineWidth > 0 && s.outlineColor.a > 0) || (s.richText && text.find("<color") != std::string_view::npos);
    std::string key(text);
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
    if (baked) Put(key, s.color.WithAlpha(1));
    if (s.outlineWidth > 0) {
        Put(key, s.outlineColor);
        Put(key, s.outlineWidth);
    }
    Put(key, scale);

    if (auto it = m_map.find(key); it != m_map.end()) {
        m_lru.splice(m_lru.begin(), m_lru, it->second.lru);
        ++m_hits;
        return it->second.entry;
    }

    TextLayoutResult laid = TextLayout::Build(r, text, s, rbox);
    ++m_rasterizations;
    auto e = std::make_shared<Entry>();
    e->tintable = laid.tintable;
    e->padding = laid.padding;
    e->textSize = laid.textSize;
    e->fontSize = laid.fontSize;
    e->scale = scale;
    e->bytes = laid.image.byteSize() + key.size() + sizeof(Entry);
    if (!laid.image.empty()) {
        e->texture = std::make_shared<Texture2D>(std::move(laid.image));
        e->texture->SetPath("text:" + std::string(text.substr(0, 32)));
    }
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

void TextCache::Clear() {
    m_map.clear();
    m_lru.clear();
    m_bytes = 0;
}

}  // namespace engine
