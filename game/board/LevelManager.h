#pragma once
// The level in play. Every level start loads the level afresh through SetLevel.

#include <cstdint>
#include <functional>
#include <memory>

#include "game/board/LevelDataPair.h"
#include "game/framework/GameMode.h"
#include "game/framework/Singleton.h"

namespace game {

class LevelManager : public Singleton<LevelManager> {
public:
    std::shared_ptr<LevelDataPair> level;  // null before the first start and after a failed load
    int32_t currentLevel = 0;              // the level number the player plays and sees
    int32_t currentUseLevel = 0;           // the file played in place of a number beyond the last authored level

    // What SetLevel needs from its neighbours. The player data, the game
    // controller and the board fill these in when they start; until then a
    // missing hook reads as "nothing loaded", no maximum level, mode None.
    struct Services {
        // Loads a level file by number (the player data's level loader); null when unreadable.
        std::function<std::shared_ptr<LevelDataPair>(int32_t fileNumber)> loadLevel;
        std::function<int32_t()> maxLevel;         // highest authored level number
        std::function<int32_t()> nextLevelToPlay;  // the player's next level
        std::function<GameMode()> gameMode;        // mode of the running level
        // Starts the board of a freshly loaded level: its mode, its moves (posting
        // the moves text) and a shooter queue of two balls.
        std::function<void(LevelDataPair&)> startBoard;
        std::function<int32_t(const BoardState&)> boardScore;  // score of the board
    };
    Services services;

    // Makes level `number` the level in play. False, logged, when its file
    // cannot be read: `level` is then null and the caller should return home.
    bool SetLevel(int32_t number);
    // 0..3 for the score of the level in play; 0 with no level.
    int GetStars() const;
    // A level is loaded and it is the player's next level to play.
    bool IsCurrentLevel() const;

    static int StarsForScore(const LevelInfo& info, int64_t score);
};

}  // namespace game
