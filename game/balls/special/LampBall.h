#pragma once
// A lamp: a board piece that switches on and off at each turn end, smoking
// while on. Only a blast takes it; it is not a ball to clear.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class Transform;
}

namespace game {

class LampBall : public BaseBall {
    ENGINE_COMPONENT(LampBall)
public:
    LampBall() = default;
    LampBall(const LampBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    // The level tile's parameter: 1 off, 2 on, anything else keeps the state.
    void Init() override;

    // Shows the state: with `animate`, the switch's smoke puff and animation; the
    // smoke particles run only while on.
    void ChangeDrop(bool animate);

    static constexpr int kSmokeWhileOn = 200;

    bool LampSwitch = false;
    engine::Ref<engine::Transform> effect;  // the switch's smoke, under the skeleton
};

}  // namespace game
