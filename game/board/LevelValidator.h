#pragma once
// Checks a level file for what the board cannot play or the author surely did
// not mean: shape of the rows, known kinds and covers, parameters in range,
// moves, stars, goals and colours. Used by the level tool and the tests.

#include <vector>

#include "game/board/LevelInfo.h"
#include "game/board/LevelIssue.h"

namespace game {

class LevelValidator {
public:
    static constexpr int MinColumns = 2;

    // Issues in board order (level fields first, then tiles row by row).
    static std::vector<LevelIssue> Validate(const LevelInfo& level);
    static bool HasErrors(const std::vector<LevelIssue>& issues);

private:
    static void Check(const LevelInfo& level, std::vector<LevelIssue>& issues);
};

}  // namespace game
