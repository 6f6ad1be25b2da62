#pragma once
// A change-colour ball: always shows the colour of the shooter's current ball.
// It listens to the shooter while it is out of its pool, and only then.

#include "game/balls/BaseBall.h"
#include "game/framework/EventArgs.h"

namespace game {

class ChangeColorBall : public BaseBall {
    ENGINE_COMPONENT(ChangeColorBall)
public:
    ChangeColorBall() = default;
    ChangeColorBall(const ChangeColorBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    void Recycle() override;
    // Back in the pool by any path (a level reset takes balls back without Recycle).
    void OnDisable() override;

    void OnShooterBallChanged(EventArgs& args);

private:
    void StopListening();
};

}  // namespace game
