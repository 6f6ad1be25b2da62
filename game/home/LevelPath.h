#pragma once
// The arithmetic of the home page's level path: rows are pages of 12 nodes,
// the top row shows the highest page, page 1 (the bottom row) also holds the
// level-1 node. Node pictures and star pictures are named by difficulty, lock
// and stars.

#include <cstdint>
#include <string>

namespace game {

struct LevelPath {
    static constexpr int32_t kNodesPerPage = 12;
    static constexpr const char* kSpriteFolder = "Sprites/Atlas/Home/";

    // Where the list scrolls for a level: a row in the centred mode and an offset in row heights.
    struct ScrollTarget {
        int32_t row = 0;
        float offset = 0;
    };

    // (max div 12) + 1; at least 1.
    static int32_t TotalPage(int32_t maxLevel);
    // The current level held to 1..max; rows counted from the top.
    static ScrollTarget ScrollTargetOf(int32_t currentLevel, int32_t maxLevel, int32_t totalPage);
    // The level of node `index` on page `page` (1-based) of a row with `nodes` nodes.
    static int32_t LevelOfNode(int32_t page, int32_t index, int32_t nodes) { return index + (page - 1) * nodes + 2; }
    // The list row that shows a page.
    static int32_t RowOfPage(int32_t page, int32_t totalPage) { return totalPage - page; }
    // The node that carries the marker: the current level, or the last one once all are passed.
    static int32_t MarkerLevel(int32_t currentLevel, int32_t maxLevel) {
        return currentLevel < maxLevel ? currentLevel : maxLevel;
    }
    // "level1".."level7" by difficulty (0 normal, 1 hard, 2 super hard; others as 0) and lock.
    static const char* NodeSpriteName(int32_t difficulty, bool locked);
    // "level_star0".."level_star3"; stars outside 0..3 are held to it.
    static std::string StarSpriteName(int32_t stars);
    // The built-in level a golden-league stage plays while the league has no
    // files of its own: files 100 to max when they exist, else any of 1 to max.
    // `draw` is a uniform draw in [0, 1).
    static int32_t GoldenLeagueLevel(int32_t maxLevel, float draw);
    static constexpr int32_t kGoldenLeagueFirstFile = 100;
};

}  // namespace game
