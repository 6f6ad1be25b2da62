#pragma once
// The attempt a delayed step belongs to: the level loaded when it began. A
// restart loads the level afresh, so a step of the old attempt sees Still()
// false and does nothing (not even lower the counter, which the restart reset).
// Without a board controller (tools, tests) every step belongs to the one attempt.

#include <memory>

namespace game {

struct LevelDataPair;

struct LevelAttempt {
    static LevelAttempt Now();
    bool Still() const;

    std::weak_ptr<LevelDataPair> level;
    bool withLayer = false;
};

}  // namespace game
