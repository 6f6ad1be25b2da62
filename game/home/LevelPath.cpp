#include "game/home/LevelPath.h"

#include <algorithm>

namespace game {

int32_t LevelPath::TotalPage(int32_t maxLevel) { return std::max(0, maxLevel) / kNodesPerPage + 1; }

LevelPath::ScrollTarget LevelPath::ScrollTargetOf(int32_t currentLevel, int32_t maxLevel, int32_t totalPage) {
    const int32_t a = std::max(1, std::min(currentLevel, std::max(1, maxLevel)));
    const int32_t p = (a - 1) / kNodesPerPage;
    const int32_t b = (a - 1) % kNodesPerPage;
    // Level 1 sits one row past the last (the list holds it at the bottom). The other levels with b = 0
    // (13, 25, ...) are the top node of page p: the row's top edge, not its middle, where they would be out of view.
    if (b == 0) return {totalPage - p, p == 0 ? 0.0f : 0.5f};
    return {totalPage - p - 1, static_cast<float>(b) / kNodesPerPage - 0.5f};
}

const char* LevelPath::NodeSpriteName(int32_t difficulty, bool locked) {
    switch (difficulty) {
        case 1: return locked ? "level4" : "level3";
        case 2: return locked ? "level7" : "level6";
        default: return locked ? "level2" : "level1";
    }
}

std::string LevelPath::StarSpriteName(int32_t stars) { return "level_star" + std::to_string(std::clamp(stars, 0, 3)); }

int32_t LevelPath::GoldenLeagueLevel(int32_t maxLevel, float draw) {
    if (maxLevel < 1) return 1;
    const int32_t first = maxLevel >= kGoldenLeagueFirstFile ? kGoldenLeagueFirstFile : 1;
    const int32_t span = maxLevel - first + 1;
    const int32_t pick = static_cast<int32_t>(std::clamp(draw, 0.0f, 0.999999f) * static_cast<float>(span));
    return first + std::min(pick, span - 1);
}

}  // namespace game
