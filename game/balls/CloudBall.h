#pragma once
// The cloud: holds the balls around it up like the top row. A plain shot landing
// next to it vanishes with it; a cloud left with no neighbour goes by itself.

#include "game/balls/BaseBall.h"

namespace game {

class CloudBall : public BaseBall {
    ENGINE_COMPONENT(CloudBall)
public:
    CloudBall() = default;
    CloudBall(const CloudBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
};

}  // namespace game
