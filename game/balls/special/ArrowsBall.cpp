/*
 * Keeps the direction of an arrows ball, rotates its picture to match and, on elimination, clears
 * the balls along that direction. EliminateBall takes out the ball itself and its hitter before
 * the ray is cast; the targets are gathered in full before the first is eliminated, and one search
 * for loose balls follows. SetRandomDirection changes only the stored direction, so the picture
 * keeps its old angle until UpdateDirection is called.
 */
#include "game/balls/special/ArrowsBall.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/special/SpecialBallSteps.h"
#include "game/board/BoardSearch.h"
#include "game/board/BoardState.h"
#include "game/board/GameScreenLayout.h"

namespace game {

namespace {
constexpr int kDirections = 4;
}

void ArrowsBall::Init(int direction) {
    // The check comes before the cast, so the stored value is one of the four directions that the
    // switches below handle.
    if (direction < 0 || direction >= kDirections) {
        engine::Log::Warning(engine::Format("Tile row {0}, column {1}: arrows direction {2} is not 0..3; Left",
                                            info.row, info.column, direction));
        direction = static_cast<int>(ArrowsBallDirection::Left);
    }
    currentArrowsBallDirection = static_cast<ArrowsBallDirection>(direction);
    ballType = BallType::Arrows;
    BaseBall::Init();
    UpdateDirection();
}

void ArrowsBall::SetRandomDirection() {
    const int current = static_cast<int>(currentArrowsBallDirection);
    auto& rng = BoardState::Rng();
    // Starting from the current direction forces at least one draw, and equal draws are repeated.
    // The count of numbers taken from the stream therefore varies: with current 1, the draws 1, 1,
    // 3 use up three.
    int next = current;
    while (next == current) next = rng.Range(0, kDirections);
    currentArrowsBallDirection = static_cast<ArrowsBallDirection>(next);
}

void ArrowsBall::UpdateDirection() {
    if (engine::SpriteRenderer* picture = BallPicture()) picture->transform()->SetRotationZ(GetAngle());
}

float ArrowsBall::AngleOf(ArrowsBallDirection direction) {
    switch (direction) {
        case ArrowsBallDirection::Right: return 0;
        // Picture angles are a table of their own, not computed from RayOf: RightUp is drawn at 60
        // degrees while its ray (0.55, 1) runs at about 61. A new direction needs an entry in
        // both.
        case ArrowsBallDirection::LeftUp: return 125;
        case ArrowsBallDirection::RightUp: return 60;
        case ArrowsBallDirection::Left:
        default: return -180;
    }
}

float ArrowsBall::GetAngle() const { return AngleOf(currentArrowsBallDirection); }

engine::Vector2 ArrowsBall::RayOf(ArrowsBallDirection direction) {
    switch (direction) {
        case ArrowsBallDirection::Right: return {1, 0};
        case ArrowsBallDirection::LeftUp: return engine::Vector2{-0.55f, 1}.normalized();
        case ArrowsBallDirection::RightUp: return engine::Vector2{0.55f, 1}.normalized();
        case ArrowsBallDirection::Left:
        default: return {-1, 0};
    }
}

void ArrowsBall::EliminateBall(BaseBall* hitter) {
    SpecialBallSteps::EliminateRun(this, hitter, 0.1f);
    SetBallEliminate(false, true);
    Recycle();
    // The hitter can be absent, be this ball, or already be eliminated by the run above; the test
    // keeps it from being recycled a second time.
    if (hitter && hitter != this && !hitter->isEliminate) {
        hitter->SetBallEliminate(false, true);
        hitter->Recycle();
    }
    RadiateRaysInASpecifiedDirection();
}

std::vector<BaseBall*> ArrowsBall::BallsOnRay(engine::Vector2 from, ArrowsBallDirection direction,
                                              const BaseBall* self) {
    std::vector<BaseBall*> out;
    for (const auto& hit : engine::Physics2D::RaycastAll(from, RayOf(direction))) {
        engine::GameObject* go = hit.gameObject();
        // Walls and the top line are skipped, they do not end the ray, so balls behind them are
        // still collected.
        if (!go || go->CompareTag("Wall") || go->CompareTag("TopLine")) continue;
        // The ball itself is told by its component, not by its object's name: balls off
        // the board share one.
        BaseBall* b = go->GetComponentInParent<BaseBall>();
        if (!b || b == self || !GameScreenLayout::IsBallBelowTop(b, 0)) continue;
        // One ball can be hit through several colliders; only its first hit is kept, which also
        // keeps the order of the hits.
        if (std::find(out.begin(), out.end(), b) == out.end()) out.push_back(b);
    }
    return out;
}

void ArrowsBall::RadiateRaysInASpecifiedDirection() {
    const engine::Vector3 at = transform()->position();
    if (EffectAnimation* fx = SpecialBallSteps::Fx()) fx->ShowArrowsBallEffect(at.x, at.y, GetAngle());
    for (BaseBall* b : BallsOnRay({at.x, at.y}, currentArrowsBallDirection, this)) b->EliminateEffect(this);
    // The search waits until all the ray's balls are gone, because each removal can cut others
    // loose.
    BoardSearch::ForEachSearchedBall();
}

}  // namespace game
