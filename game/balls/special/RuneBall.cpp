/*
 * Chooses a colour, gathers the on-screen balls that have it and sends a trail to each, which
 * eliminates the ball on landing. RuneSkill fills aimBalls and UseRuneSkill empties it, so they
 * have to run in that order. One raise of the animation counter covers all the trails, and the
 * last landing gives it back.
 */
#include "game/balls/special/RuneBall.h"

#include <memory>

#include "engine/core/Transform.h"
#include "game/balls/BallLinks.h"
#include "game/balls/DoubleColorFields.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/LevelAttempt.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"

namespace game {

void RuneBall::Init() {
    ballType = BallType::Rune;
    aimBalls.clear();
    BaseBall::Init();
}

void RuneBall::EliminateBall(BaseBall* hitter) { RuneSkill(hitter); }

BallColorType RuneBall::RuneColour(const BaseBall* hitter) {
    // A coloured hitter decides the colour. With any other hitter, or none, it is drawn from the
    // colours on the board, and a board without colours gives Red without a draw.
    if (hitter && BoardSearch::IsColouredType(hitter->ballType)) return hitter->ballColorType;
    BoardState* board = BoardState::Current();
    const std::vector<BallColorType> colours = board ? board->GetBoardColours() : std::vector<BallColorType>{};
    if (colours.empty()) return BallColorType::Red;
    return colours[static_cast<std::size_t>(BoardState::Rng().Range(0, static_cast<int>(colours.size())))];
}

void RuneBall::CollectColour(BallColorType colour, std::vector<engine::Ref<BaseBall>>& out) {
    BoardState* board = BoardState::Current();
    if (!board) return;
    for (BaseBall* b : board->GetBallsOnScreen(0)) {
        if (!BoardSearch::IsColouredType(b->ballType) || b->isEliminate) continue;
        bool match = b->ballColorType == colour;
        // A two-colour ball matches by either half: one that is red first and blue second is also
        // collected by a blue rune.
        if (!match && (b->ballType == BallType::DoubleColor || b->ballType == BallType::DoubleColor2))
            if (const DoubleColorFields* two = DoubleColorFields::Of(b)) match = two->secondColorType == colour;
        if (match) out.emplace_back(b);
    }
}

void RuneBall::RuneSkill(BaseBall* hitter) {
    aimBalls.clear();
    CollectColour(RuneColour(hitter), aimBalls);
    UseRuneSkill();
}

void RuneBall::UseRuneSkill() {
    BoardControllerLink& controller = BallLinks::Board();
    engine::Vector3 from = transform()->position();
    // The tile's node is the preferred starting point; the ball's own position serves when there
    // is no board or no node.
    if (BoardState* board = Board())
        if (engine::Transform* node = board->GetTileNode(row, column)) from = node->position();
    EffectAnimation* fx = SpecialBallSteps::Fx();
    if (fx) fx->ShowRainbowBoomEffect(from.x, from.y);
    controller.AddAnmCount();
    BallLinks::PlaySound("Audios/Sound/10004");
    // The trails hold their own list: the rune leaves the board now and may be reused before they land.
    std::vector<engine::Ref<BaseBall>> marked;
    marked.swap(aimBalls);
    // The counter is already raised here, so an empty list has to lower it before leaving; no
    // landing would do it.
    if (marked.empty()) {
        controller.SubAnmCount();
        return;
    }
    // Shared, because every trail holds its own copy of `land` and all must count down the same
    // number. It starts at the full count: with three balls it goes 2, 1, 0, and only the third
    // landing lowers the animation counter.
    auto left = std::make_shared<int>(static_cast<int>(marked.size()));
    const LevelAttempt attempt = LevelAttempt::Now();
    for (const engine::Ref<BaseBall>& ref : marked) {
        const HeldBall aim(ref.get());
        auto land = [attempt, aim, left] {
            if (!attempt.Still()) return;
            // A target that has gone or is already eliminated is skipped but still counted as
            // landed; otherwise the count would never reach 0.
            if (BaseBall* b = aim.Live(); b && !b->isEliminate) b->EliminateEffect(nullptr);
            if (--*left == 0) BallLinks::Board().SubAnmCount();
        };
        // Without the effects object each ball is hit at once, inside this loop. That works
        // because the count was set to the full number beforehand.
        if (fx) fx->ShowRainbowBallTrail(from, ref->transform()->position(), land);
        else land();
    }
}

}  // namespace game
