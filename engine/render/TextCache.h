#pragma once
// Rasterised texts, one per distinct content, style, box and raster scale.
// Least recently used entries go once the byte budget is exceeded; an
// unchanged text is never rasterised again while it stays in the cache.

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/TextRasterizer.h"
#include "engine/render/TextStyle.h"
#include "engine/render/Texture2D.h"

namespace engine {

class TextCache {
public:
    struct Entry {
        std::shared_ptr<Texture2D> texture;  // nothing for an empty text
        bool tintable = true;
        int padding = 0;   // raster pixels of outline margin
        Vector2 textSize;  // raster pixels, without padding
        int fontSize = 0;  // raster size used
        float scale = 1;   // raster pixels per text unit
        size_t bytes = 0;
    };

    explicit TextCache(size_t budgetBytes = 32u << 20) : m_budget(budgetBytes) {}

    // Box in text units (zero sides unbounded); scale is raster pixels per unit.
    std::shared_ptr<const Entry> Get(TextRasterizer& r, std::string_view text, const TextStyle& style, Vector2 box,
                                     float scale = 1.0f);

    int64_t rasterizations() const { return m_rasterizations; }
    int64_t hits() const { return m_hits; }
    size_t bytes() const { return m_bytes; }
    size_t count() const { return m_map.size(); }
    size_t budget() const { return m_budget; }
    void SetBudget(size_t bytes);
    void Clear();
    void ResetStats() { m_rasterizations = m_hits = 0; }

private:
    void Trim();
    struct Slot {
        std::list<std::string>::iterator lru;
        std::shared_ptr<const Entry> entry;
    };
    size_t m_budget;
    size_t m_bytes = 0;
    int64_t m_rasterizations = 0;
    int64_t m_hits = 0;
    int m_generation = -1;
    std::list<std::string> m_lru;  // most recent first
    std::unordered_map<std::string, Slot> m_map;
};

}  // namespace engine
