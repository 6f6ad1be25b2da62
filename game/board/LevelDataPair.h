#pragma once

#include <memory>

#include "game/board/LevelInfo.h"

namespace game {

class BoardState;  // the runtime board; the board builds it from the level info

// One loaded level: its file model and the board made from it at load time.
struct LevelDataPair {
    std::shared_ptr<BoardState> levelData;
    std::shared_ptr<LevelInfo> levelInfo;
};

}  // namespace game
