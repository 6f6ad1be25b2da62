#pragma once
// Laid-out texts, one per distinct content, style, box and raster scale, as
// glyphs of the cache's atlas. Colours are not part of a layout (they are the
// glyph quads' colours), so fades and recolouring reuse it; a changed text is
// laid out again from glyphs the atlas already holds. Least recently used
// layouts go once the byte budget is exceeded.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/TextLayout.h"
#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"

namespace engine {

class TextCache {
public:
    struct Entry {
        TextGlyphLayout layout;  // raster pixels
        float scale = 1;         // raster pixels per text unit
        size_t bytes = 0;
    };

    explicit TextCache(size_t budgetBytes = 4u << 20) : m_budget(budgetBytes) {}

    // Box in text units (zero sides unbounded); scale is raster pixels per unit.
    std::shared_ptr<const Entry> Get(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box,
                                     float scale = 1.0f);

    GlyphAtlas& atlas() { return m_atlas; }
    // Glyphs rasterised so far (a text of known glyphs costs none).
    int64_t rasterizations() const { return m_atlas.rasterizations() - m_rasterBase; }
    int64_t layouts() const { return m_layouts; }
    int64_t hits() const { return m_hits; }
    size_t bytes() const { return m_bytes; }
    size_t count() const { return m_map.size(); }
    size_t budget() const { return m_budget; }
    void SetBudget(size_t bytes);
    // Drops the layouts and the glyphs.
    void Clear();
    void ResetStats() {
        m_rasterBase = m_atlas.rasterizations();
        m_layouts = m_hits = 0;
    }

private:
    void Trim();
    void DropLayouts();
    struct Slot {
        std::list<std::string>::iterator lru;
        std::shared_ptr<const Entry> entry;
    };
    GlyphAtlas m_atlas;
    size_t m_budget;
    size_t m_bytes = 0;
    int64_t m_rasterBase = 0;
    int64_t m_layouts = 0;
    int64_t m_hits = 0;
    int m_generation = -1;
    int m_atlasGeneration = 0;
    std::list<std::string> m_lru;  // most recent first
    std::unordered_map<std::string, Slot> m_map;
};

}  // namespace engine
