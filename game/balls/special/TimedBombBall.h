#pragma once
// A timed bomb: counts 3, 2, 1 down at each turn end and goes off by itself at
// 0 with a blast of one ring; set off earlier, its blast reaches as many rings
// as the count it shows.

#include <string>

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class TimedBombBall : public BaseBall {
    ENGINE_COMPONENT(TimedBombBall)
public:
    TimedBombBall() = default;
    TimedBombBall(const TimedBombBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // The turn-end count-down; holds the turn for its 0.2 s flip.
    void SubNum();
    // The number picture shows the count.
    void RefreshUi();
    static std::string NumSpritePath(int count);

    static constexpr int kStartCount = 3;
    static constexpr float kFlipSeconds = 0.1f;

    int Type = kStartCount;  // the count
    engine::Ref<engine::SpriteRenderer> NumImg;
};

}  // namespace game
