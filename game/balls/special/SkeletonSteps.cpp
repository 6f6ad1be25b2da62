/*
 * Playing and timing an animation both ask one check first, and that check shares a set of the
 * skeleton and animation pairs already warned about. A second path sets off lists of balls: a
 * blast collects its neighbours from the board and hands them to the common elimination step. That
 * step prefers the board layer's run and falls back to the balls' own effects.
 */
#include "game/balls/special/SkeletonSteps.h"

#include <set>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/BaseBall.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"

namespace game::SkeletonSteps {

namespace {

std::set<std::pair<std::string, std::string>>& Logged() {
    static std::set<std::pair<std::string, std::string>> logged;
    return logged;
}

bool Has(engine::SkeletonAnimation* anim, const std::string& name) {
    if (anim && anim->skeletonInstance().HasAnimation(name)) return true;
    const std::string skeleton = anim ? anim->skeletonName() : std::string("(none)");
    // emplace yields true only for a pair not yet in the set; null skeletons all count as
    // "(none)".
    if (Logged().emplace(skeleton, name).second)
        engine::Log::Warning("Skeleton " + skeleton + " has no animation \"" + name + "\"; its step completes at once");
    return false;
}

}  // namespace

bool Play(engine::SkeletonAnimation* anim, const std::string& name, bool loop, int track) {
    if (!Has(anim, name)) return false;
    anim->state().SetAnimation(track, name, loop);
    return true;
}

float Duration(engine::SkeletonAnimation* anim, const std::string& name) {
    return Has(anim, name) ? anim->GetAnimationDuration(name) : 0.0f;
}

void ResetForTests() { Logged().clear(); }

void EliminateAll(const std::vector<BaseBall*>& balls, BaseBall* cause, float step) {
    if (GameLayer* layer = GameLayer::Instance.get()) {
        layer->PlayEliminateBallAnimation(balls, cause, step);
        return;
    }
    for (BaseBall* b : balls)
        if (b) b->EliminateEffect(cause);
}

void BlastAround(int row, int column, int reach, const BaseBall* self, BaseBall* cause) {
    BoardState* board = BoardState::Current();
    if (!board) return;
    // Gathered in full before the first ball is set off, so eliminations cannot change the set
    // being walked.
    std::vector<BaseBall*> blast;
    for (BaseBall* b : board->GetNeighbourBalls(row, column, reach))
        if (b != self) blast.push_back(b);
    EliminateAll(blast, cause, 0);
}

}  // namespace game::SkeletonSteps
