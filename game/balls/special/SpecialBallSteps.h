#pragma once
// Steps the special kinds share: a ball held across a delayed step, a new ball
// put into a tile, the elimination run, effects, the colour burst and the
// add-ball flights. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BallColorType.h"
#include "game/board/BallCoverType.h"
#include "game/board/BallType.h"

namespace game {

class BaseBall;
class EffectAnimation;

// A ball as it was when a delayed step began: the step asks Live() when it runs
// and does nothing (but lower what it raised) once the pool has reused the ball.
struct HeldBall {
    HeldBall() = default;
    explicit HeldBall(BaseBall* b);
    // The ball, while it has not gone back to its pool since.
    BaseBall* Live() const;

    engine::Ref<BaseBall> ball;
    uint32_t recycled = 0;
    bool eliminated = false;  // held once gone: not live once taken out of its pool again
    int row = -1;
    int column = -1;
};

namespace SpecialBallSteps {

// A ball of the kind from the factory in the tile: set up, the cover, its row
// and column, at local (0, 0) under the tile node. Nothing (logged) without one.
BaseBall* PlaceNewBall(BallType kind, int row, int column, BallCoverType cover);
// A plain colour ball of the colour with the cover in the tile.
BaseBall* ReplaceWithColorBall(BallColorType colour, BallCoverType cover, int row, int column);
// GameLayer.PlayEliminateBallAnimation for the ball; nothing without a board controller.
void EliminateRun(BaseBall* ball, BaseBall* cause, float step);
// The effect pools, or nothing.
EffectAnimation* Fx();
// Colour burst at the ball's position.
void ColourBurst(const BaseBall* ball, BallColorType colour);
// One add-ball flight of `amount` moves from the ball to the shooter, with the
// picture (empty: none): the board controller's AddBall + 1 and AddBallTime + amount.
void SendAddBallFlight(const BaseBall* ball, int amount, const std::string& sprite);
// Takes a hitter off the board without score and back to its pool.
void ConsumeHitter(BaseBall* hitter);

}  // namespace SpecialBallSteps
}  // namespace game
