/*
 * Turns one hit into a burst and several throws that fly together, each clearing the place where
 * it lands. EliminateBall stores the throw origin before recycling the ball, and UseLavaSkill
 * reads that stored point instead of the ball's transform. ChooseTargets spreads the throws over
 * the board. Each throw holds the animation counter by itself and gives it back on landing, as
 * long as the level attempt is still the same.
 */
#include "game/balls/special/LavaBall.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/LevelAttempt.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/framework/PooledObject.h"

namespace game {

namespace {

bool Has(const std::vector<BaseBall*>& list, const BaseBall* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}

void ReturnEffect(engine::GameObject* go) {
    if (!go) return;
    go->SetActive(false);
    PooledObject::ReturnToPool(go);
}

// Balls on screen, or the lowest row's when none is.
std::vector<BaseBall*> Candidates(const BoardState& board) { return board.GetBallsOnScreen(0); }

}  // namespace

void LavaBall::Init() {
    ballType = BallType::Lava;
    BaseBall::Init();
}

void LavaBall::EliminateBall(BaseBall* hitter) {
    // Only this line sets the origin, so LavaSkill or UseLavaSkill called without it throws from
    // the point stored last.
    m_throwFrom = transform()->position();
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) fx->ShowLavaBoomEffect(m_throwFrom.x, m_throwFrom.y);
    // Only a plain colour ball is used up; any other hitter, such as another special ball setting
    // this one off, is left as it is.
    if (hitter && hitter->ballType == BallType::BaseColor) SpecialBallSteps::ConsumeHitter(hitter);
    SetBallEliminate(false, true);
    Recycle();
    LavaSkill();
}

std::vector<BaseBall*> LavaBall::ChooseTargets(std::vector<BaseBall*> candidates) {
    std::vector<BaseBall*> chosen;
    BoardState* board = BoardState::Current();
    if (!board) return chosen;
    std::vector<BaseBall*> reserve;
    for (int i = 0; i < kMaxThrows; ++i) {
        // Once every candidate lies within two steps of an earlier target, the draw falls back on
        // the reserve, whose balls stood exactly two steps from one. Throws may then land closer
        // together than three steps.
        if (candidates.empty()) candidates = reserve;
        if (candidates.empty()) break;
        BaseBall* target =
            candidates[static_cast<std::size_t>(BoardState::Rng().Range(0, static_cast<int>(candidates.size())))];
        const std::vector<BaseBall*> near = board->GetNeighbourBalls(target->row, target->column, 2);
        const std::vector<BaseBall*> inner = board->GetNeighbourBalls(target->row, target->column, 1);
        // The old reserve is thinned before the new ring is added. The ring's balls are in `near`
        // too, so the other order would delete them at once.
        std::erase_if(reserve, [&](BaseBall* b) { return Has(near, b); });
        // The ring is what lies within two steps but not within one. A ball one step away leaves
        // both lists, because this throw will clear it anyway.
        for (BaseBall* b : near)
            if (!Has(inner, b) && !Has(reserve, b)) reserve.push_back(b);
        std::erase_if(candidates, [&](BaseBall* b) { return b == target || Has(near, b); });
        chosen.push_back(target);
    }
    return chosen;
}

void LavaBall::LavaSkill() {
    BoardState* board = Board();
    if (!board) return;
    // All throws fly at once.
    for (BaseBall* target : ChooseTargets(Candidates(*board))) UseLavaSkill(target);
}

void LavaBall::UseLavaSkill(BaseBall* target) {
    if (!target) return;
    BoardControllerLink& controller = BallLinks::Board();
    controller.AddAnmCount();
    const LevelAttempt attempt = LevelAttempt::Now();
    const HeldBall held(target);
    const HeldBall self(this);
    const engine::Vector3 from = m_throwFrom;
    const engine::Vector3 to = target->transform()->position();
    EffectAnimation* fx = SpecialBallSteps::Fx();
    engine::GameObject* trail = fx ? fx->ShowLavaTrailEffect(from.x, from.y) : nullptr;
    engine::Ref<engine::GameObject> trailRef(trail);
    auto arrive = [attempt, held, self, trailRef] {
        // The trail goes back before the attempt is checked, so a throw from an abandoned attempt
        // does not leave its effect on screen.
        ReturnEffect(trailRef.get());
        if (!attempt.Still()) return;
        BaseBall* aim = held.Live();
        BoardState* board = BoardState::Current();
        // If the target has gone before the lava lands, nothing is cleared, yet the counter is
        // still lowered below.
        if (aim && board) {
            const engine::Vector3 at = aim->transform()->position();
            if (EffectAnimation* effects = SpecialBallSteps::Fx()) effects->ShowLavaBoomEffect(at.x, at.y);
            std::vector<BaseBall*> run = board->GetNeighbourBalls(aim->row, aim->column, 1);
            run.push_back(aim);
            // The lava ball is long gone by now: it causes the run only while it is still itself.
            BaseBall* cause = self.Live();
            if (GameLayer* layer = GameLayer::Instance.get()) {
                layer->PlayEliminateBallAnimation(run, cause, 0);
            } else {
                // Eliminating one ball may take others of the run with it, so the list holds Refs
                // and each is checked again just before its turn.
                const std::vector<engine::Ref<BaseBall>> refs(run.begin(), run.end());
                for (const engine::Ref<BaseBall>& b : refs)
                    if (b && !b->isEliminate) b->EliminateEffect(cause);
            }
        }
        BallLinks::Board().SubAnmCount();
    };
    // With no trail to move, a timer of the same 0.6 s keeps the landing at the same moment.
    if (!trail) {
        controller.DelayCall(kFlightSeconds, arrive);
        return;
    }
    // The middle point sits halfway across and 0.15 above the higher end, so the path rises even
    // towards a lower target. From (0, 2) to (4, 5) it is (2, 5.15).
    const engine::Vector3 mid{(from.x + to.x) / 2, std::max(from.y, to.y) + kArcLift, (from.z + to.z) / 2};
    engine::DOPath(trail->transform(), {mid, to}, kFlightSeconds, engine::PathType::CatmullRom, 10)
        .SetEase(engine::Ease::OutQuad)
        .OnComplete(arrive);
}

}  // namespace game
