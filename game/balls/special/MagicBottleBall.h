#pragma once
// A magic bottle: broken, it hits every ball around its tile 0.05 s later.

#include "game/balls/BaseBall.h"

namespace game {

class MagicBottleBall : public BaseBall {
    ENGINE_COMPONENT(MagicBottleBall)
public:
    static constexpr float kHitSeconds = 0.05f;

    MagicBottleBall() = default;
    MagicBottleBall(const MagicBottleBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;

    // Set false by Init; not read.
    bool isFind = false;
};

}  // namespace game
