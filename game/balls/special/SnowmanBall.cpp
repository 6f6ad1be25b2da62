/*
 * Drives the snowman's countdown and the snowball that follows it, both leaving through one shared
 * splash. SnowmanSkill either jumps onto a ball picked at random or, on its last step, changes the
 * snowman into a snowball. A jump gives the snowman its new tile at once, while the visible move,
 * the snowball and the target's removal come later from the controller's delayed calls. Calls that
 * touch the board or the counter check the attempt first. The counter goes up when a step starts
 * and down in its last call.
 */
#include "game/balls/special/SnowmanBall.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/LevelAttempt.h"
#include "game/balls/special/SnowballBall.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"

namespace game {

namespace {

// Consumes a plain hitter, splashes and leaves through a run of its own.
void SplashAway(BaseBall* ball, BaseBall* hitter) {
    // A hitter of another kind is left alone here and just passed on as the cause.
    if (hitter && hitter->ballType == BallType::BaseColor) SpecialBallSteps::ConsumeHitter(hitter);
    const engine::Vector3 at = ball->transform()->position();
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) fx->ShowSlimeEffect(at.x, at.y);
    SpecialBallSteps::EliminateRun(ball, hitter, 0.1f);
}

}  // namespace

void SnowballBall::Init() {
    ballType = BallType::Snowball;
    BaseBall::Init();
}

void SnowballBall::EliminateBall(BaseBall* hitter) { SplashAway(this, hitter); }

void SnowmanBall::Init() {
    ballType = BallType::Snowman;
    // Reset here as well as in the class, since a pooled snowman runs Init again with its
    // countdown used up.
    CreateBallTime = kSteps;
    if (engine::Transform* t = transform()->Find("Ball_Sprite/Spine"))
        skeleton = t->gameObject()->GetComponent<engine::SkeletonAnimation>();
    BaseBall::Init();
    if (skeleton) skeleton->state().SetAnimation(0, "idle", true);
}

void SnowmanBall::EliminateBall(BaseBall* hitter) { SplashAway(this, hitter); }

bool SnowmanBall::CanJumpOnto(const BaseBall* b) {
    // The inactive test also rules out a slime's new ball that is still hidden until its splash.
    if (!b || b->isEliminate || b->IsFall || !b->gameObject()->activeInHierarchy()) return false;
    // Multi-tile balls, and kinds whose loss breaks a goal or a lock, stay.
    if (!b->expandGrids.empty()) return false;
    // Kinds not listed may be jumped onto, so a new kind that a goal needs has to be added here.
    switch (b->ballType) {
        case BallType::Snowball:
        case BallType::Snowman:
        case BallType::Gem:
        case BallType::RandomGem:
        case BallType::DragonBaby:
        case BallType::RandomDragonBaby:
        case BallType::Key:
        case BallType::Animal:
        case BallType::Gravity:
        case BallType::Placeholder:
        case BallType::Balloon: return false;
        default: return true;
    }
}

// Static, so a delayed call can place the snowball after the snowman itself has gone.
BaseBall* SnowmanBall::PlaceSnowball(int r, int c) {
    return SpecialBallSteps::PlaceNewBall(BallType::Snowball, r, c, BallCoverType::None);
}

void SnowmanBall::SnowmanSkill() {
    // From 3, the first two calls see 3 and 2 and jump, the third sees 1 and changes the snowman;
    // later calls see 0 or less and do nothing while it waits to go.
    const int before = CreateBallTime--;
    if (before == 1) {
        TurnIntoSnowball();
        return;
    }
    if (before < 1) return;
    BoardState* board = Board();
    if (!board) return;
    std::vector<BaseBall*> targets;
    for (BaseBall* b : board->GetBallsOnScreen(0))
        if (b != this && CanJumpOnto(b)) targets.push_back(b);
    if (targets.empty()) return;  // stays put; the step still counts
    JumpOnto(targets[static_cast<std::size_t>(BoardState::Rng().Range(0, static_cast<int>(targets.size())))]);
}

void SnowmanBall::TurnIntoSnowball() {
    if (skeleton) skeleton->state().SetAnimation(0, "die", false);
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const HeldBall self(this);
    const LevelAttempt attempt = LevelAttempt::Now();
    controller.DelayCall(kDieSeconds, [self, attempt] {
        if (!attempt.Still()) return;
        // A snowman eliminated during the 0.75 seconds leaves no snowball, but the counter is
        // still lowered.
        if (BaseBall* snowman = self.Live(); snowman && !snowman->isEliminate) {
            const int r = snowman->row, c = snowman->column;
            snowman->SetBallEliminate(false, true);
            snowman->Recycle();
            PlaceSnowball(r, c);
        }
        BallLinks::Board().SubAnmCount();
    });
}

void SnowmanBall::JumpOnto(BaseBall* target) {
    BoardState* board = Board();
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const int fromRow = row, fromColumn = column;
    const HeldBall aim(target);
    const int toRow = target->row, toColumn = target->column;
    // The world position is kept, so the snowman appears to stay until the tween starts 0.2
    // seconds later.
    if (engine::Transform* node = board->GetTileNode(toRow, toColumn)) transform()->SetParent(node, true);
    // Its old tile is free for the snowball.
    board->SetBall(fromRow, fromColumn, nullptr);
    SetRowColumn(toRow, toColumn);
    // The target no longer holds a tile: leaving later, it must not clear the snowman's.
    target->row = -1;
    target->column = -1;
    if (skeleton) skeleton->state().SetAnimation(0, "jump", false);
    const HeldBall self(this);
    const LevelAttempt attempt = LevelAttempt::Now();
    // Tests the tile again, since another ball may have taken it in the 0.2 seconds.
    controller.DelayCall(kSnowballDelay, [attempt, fromRow, fromColumn] {
        if (!attempt.Still()) return;
        if (BoardState* b = BoardState::Current(); b && !b->GetBall(fromRow, fromColumn))
            PlaceSnowball(fromRow, fromColumn);
    });
    engine::Ref<engine::Transform> me(transform());
    controller.DelayCall(kSnowballDelay, [me] {
        if (me) engine::DOLocalMove(me.get(), {0, 0, 0}, kJumpSeconds);
    });
    // Lands at 0.2 + 0.5 = 0.7 seconds, when the tween is due to end; the local position is then
    // set outright.
    controller.DelayCall(kSnowballDelay + kJumpSeconds, [attempt, self, aim] {
        if (!attempt.Still()) return;
        if (BaseBall* snowman = self.Live()) {
            if (auto* s = dynamic_cast<SnowmanBall*>(snowman); s && s->skeleton) {
                s->skeleton->state().SetAnimation(0, "skill", false);
                s->skeleton->state().AddAnimation(0, "idle", true, 0);
            }
            snowman->transform()->SetLocalPosition({0, 0, 0});
        }
        // The target left the board when the snowman took its tile: no points, no goal.
        if (BaseBall* target = aim.Live()) {
            // Live() is null if the target has gone back to the pool meanwhile, so it is not
            // recycled twice.
            target->SetBallEliminate(false, false);
            target->Recycle();
        }
        BallLinks::Board().SubAnmCount();
    });
}

}  // namespace game
