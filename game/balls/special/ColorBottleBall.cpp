/*
 * Breaks the bottle in two steps: the burst effect shows at once, and the painting follows in a
 * delayed call. That call works from copies of the tile and colour, so it needs nothing from the
 * bottle itself. The search for loose balls comes after the painting, and the animation count
 * drops only when both are done.
 */
#include "game/balls/special/ColorBottleBall.h"

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/BallLinks.h"
#include "game/balls/ColorBall.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"

namespace game {

// The enum's number is part of the asset name, here and in the burst effect, so renumbering
// BallColorType would mean renaming those assets.
std::string ColorBottleBall::BottleSpritePath(BallColorType colour) {
    return "Sprites/Atlas/Ball/ColorBottle/Ball_ColorBottle_" + std::to_string(static_cast<int>(colour));
}

void ColorBottleBall::Init(int colour) {
    ballType = BallType::ColorBottle;
    BaseBall::Init();
    ballColorType = IsDefinedColour(colour) ? static_cast<BallColorType>(colour) : BallColorType::Red;
    if (!ballColorSprite) ballColorSprite = BallPicture();
    if (ballColorSprite) ballColorSprite->SetSpritePath(BottleSpritePath(ballColorType));
}

void ColorBottleBall::EliminateBall(BaseBall*) {
    const std::string effect = "Effect/bubble_shooter/ColorBottle/" + std::to_string(static_cast<int>(ballColorType));
    // The effect hangs on the bottle's parent, not on the bottle, so it does not depend on the
    // bottle staying active.
    if (engine::Transform* parent = transform()->parent()) {
        if (engine::GameObject* fx = engine::Resources::Instantiate(effect, parent)) {
            fx->transform()->SetLocalPosition(transform()->localPosition());
            fx->transform()->SetLocalScale({1.7f, 1.7f, 1.7f});
            engine::Destroy(fx, 1.0f);  // the burst lasts half a second
        }
    }
    // The paint holds the turn until it has run.
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const int r = row, c = column;
    const BallColorType colour = ballColorType;
    controller.DelayCall(kPaintSeconds, [r, c, colour] {
        PaintNeighbours(r, c, colour);
        BoardSearch::ForEachSearchedBall();
        BallLinks::Board().SubAnmCount();
    });
}

// Returns 0 without a board. A ball that already has the colour is painted and counted too.
int ColorBottleBall::PaintNeighbours(int row, int column, BallColorType colour) {
    BoardState* board = Board();
    if (!board) return 0;
    int painted = 0;
    for (BaseBall* b : board->GetNeighbourBalls(row, column, 2)) {
        // Exactly a plain colour ball: other kinds keep their colour.
        if (b->ballType != BallType::BaseColor || !dynamic_cast<ColorBall*>(b)) continue;
        b->UpdateColor(colour);
        ++painted;
    }
    return painted;
}

}  // namespace game
