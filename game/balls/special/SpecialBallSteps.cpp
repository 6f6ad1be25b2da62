/*
 * Remembers a ball across a delay, makes balls and fits them into tiles, and passes eliminations
 * and effects on to the board layer and the effect pools. The board, layer and effects are looked
 * up on each call, and a helper that finds its target absent returns early or takes a simpler
 * path. A delayed step stores a HeldBall when it starts and asks Live() when it runs.
 */
#include "game/balls/special/SpecialBallSteps.h"

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"

namespace game {

HeldBall::HeldBall(BaseBall* b) : ball(b) {
    // A null ball leaves the default values, and Live() then returns null.
    if (!b) return;
    recycled = b->recycleCount;
    eliminated = b->isEliminate;
    row = b->row;
    column = b->column;
}

// Held at recycleCount 4, the ball is live while the count reads 4 and no longer at 5. Elimination
// alone does not end it; a ball already eliminated when held must also still be so.
BaseBall* HeldBall::Live() const {
    BaseBall* b = ball.get();
    // A reused ball went through Init, which clears isEliminate.
    return b && b->recycleCount == recycled && (!eliminated || b->isEliminate) ? b : nullptr;
}

namespace SpecialBallSteps {

BaseBall* PlaceNewBall(BallType kind, int row, int column, BallCoverType cover) {
    BoardState* board = BoardState::Current();
    if (!board || row < 0 || column < 0) return nullptr;
    TileInfo tile(kind, 0, BallCoverType::None);
    tile.row = row;
    tile.column = column;
    engine::GameObject* go = BallFactory::CreateBall(tile);
    BaseBall* ball = go ? go->GetComponent<BaseBall>() : nullptr;
    if (!ball) {
        engine::Log::Error(
            engine::Format("Tile row {0}, column {1}: no {2} ball could be made", row, column, BallTypeName(kind)));
        return nullptr;
    }
    ball->SetBallCover(cover);
    ball->SetRowColumn(row, column);
    // Without a node the ball still has its row and column and is returned, but is not moved.
    if (engine::Transform* node = board->GetTileNode(row, column)) {
        ball->transform()->SetParent(node, false);
        ball->transform()->SetLocalPosition({0, 0, 0});
    }
    return ball;
}

BaseBall* ReplaceWithColorBall(BallColorType colour, BallCoverType cover, int row, int column) {
    BoardState* board = BoardState::Current();
    if (!board || row < 0 || column < 0) return nullptr;
    TileInfo tile(BallType::BaseColor, static_cast<int>(colour), BallCoverType::None);
    tile.row = row;
    tile.column = column;
    engine::GameObject* go = BallFactory::CreateBall(tile);
    // Asks for ColorBall rather than BaseBall, as the Init that takes a colour is called on it
    // below.
    auto* ball = go ? go->GetComponent<ColorBall>() : nullptr;
    if (!ball) return nullptr;
    ball->Init(colour, false);
    ball->SetBallCover(cover);
    ball->SetRowColumn(row, column);
    if (engine::Transform* node = board->GetTileNode(row, column)) {
        ball->transform()->SetParent(node, false);
        ball->transform()->SetLocalPosition({0, 0, 0});
    }
    return ball;
}

void EliminateRun(BaseBall* ball, BaseBall* cause, float step) {
    if (!ball) return;
    // Without a board controller there is no run; the base elimination that follows takes the ball.
    if (GameLayer* layer = GameLayer::Instance.get()) layer->PlayEliminateBallAnimation(ball, cause, step);
}

EffectAnimation* Fx() { return EffectAnimation::Instance.get(); }

void ColourBurst(const BaseBall* ball, BallColorType colour) {
    if (!ball) return;
    const engine::Vector3 at = ball->transform()->position();
    BallLinks::Effects().ShowColorBallEliminateEffect(at.x, at.y, colour);
}

void SendAddBallFlight(const BaseBall* ball, int amount, const std::string& sprite) {
    GameLayer* layer = GameLayer::Instance.get();
    EffectAnimation* fx = Fx();
    if (!layer || !fx) {
        // No flight to carry it: the moves change at once.
        if (BoardState* board = BoardState::Current()) board->AddActionNum(amount, false);
        return;
    }
    // Counts go up before the flight starts: amount 3 adds 1 to AddBall and 3 to AddBallTime.
    ++layer->AddBall;
    layer->AddBallTime += amount;
    // Falls back to the ball's own position when the layer has no player controller.
    engine::Vector3 to = ball->transform()->position();
    if (layer->playerController) to = layer->playerController->transform()->position();
    std::shared_ptr<engine::Sprite> picture;
    if (!sprite.empty()) picture = engine::Resources::Load<engine::Sprite>(sprite);
    fx->ShowAddBallEffectPool(ball->transform()->position(), to, picture, amount);
}

void ConsumeHitter(BaseBall* hitter) {
    // Callers such as SlimeBall pass the hitter on untested, so null has to be accepted.
    if (!hitter) return;
    hitter->SetBallEliminate(false, false);
    hitter->Recycle();
}

}  // namespace SpecialBallSteps
}  // namespace game
