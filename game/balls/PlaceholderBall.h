#pragma once
// Fills an empty tile under a Lock cover; goes when its lock goes or when it falls.

#include "game/balls/BaseBall.h"

namespace game {

class PlaceholderBall : public BaseBall {
    ENGINE_COMPONENT(PlaceholderBall)
public:
    PlaceholderBall() = default;
    PlaceholderBall(const PlaceholderBall& o) : BaseBall(o) {}

    void Init() override;
};

}  // namespace game
