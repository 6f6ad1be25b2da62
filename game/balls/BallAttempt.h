#pragma once
// The attempt a ball's delayed step belongs to. An attempt is its loaded level:
// every start of a level (a restart too) loads it afresh. A step captures it at
// its start and, when it runs, acts only while that attempt is still loaded.

#include <memory>

namespace game {

struct LevelDataPair;

class BallAttempt {
public:
    // The attempt being played now; an empty one without a board controller.
    static BallAttempt Current();
    // Still the loaded level: no restart or other level since.
    bool IsCurrent() const;
    // Current, and still in play (not won or lost).
    bool IsInPlay() const;

private:
    std::weak_ptr<LevelDataPair> m_level;
};

}  // namespace game
