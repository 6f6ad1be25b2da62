#pragma once
// A level as its file describes it. Fields are in file order; their defaults
// are what a level file without the key gets.

#include <cstdint>
#include <string>
#include <vector>

#include "game/board/BallColorType.h"
#include "game/board/EnergyPropType.h"
#include "game/board/LevelGoal.h"
#include "game/board/LevelMode.h"
#include "game/board/LevelRow.h"

namespace game {

class LevelInfo {
public:
    int32_t LevelNumber = 0;
    LevelMode Mode = LevelMode::ClearAll;
    int32_t Difficult = 0;
    int32_t Rows = 0;     // number of entries of TileRows
    int32_t Columns = 0;  // width of a long row; a short row is one tile narrower
    int32_t ActionNumber = 0;
    int32_t Star1Score = 0;
    int32_t Star2Score = 0;
    int32_t Star3Score = 0;
    int32_t BgNumber = 1;
    bool AutoFall = false;
    float FallSpeed = 0.2f;  // rows per second
    std::string OrderColor;  // "/"-separated colour numbers 1..6, 0 for none
    std::vector<LevelRow> TileRows;
    std::vector<BallColorType> RandomColors;
    std::vector<LevelGoal> Goals;
    EnergyPropType EnergyProp = EnergyPropType::None;
    std::string EnergyPropVars;
    int32_t easy = 0;  // random-change tier; <= 0 random 3..6, > 10 the strongest
    bool isLongLineHead = true;

    bool operator==(const LevelInfo&) const = default;
};

}  // namespace game
