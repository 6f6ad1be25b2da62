#pragma once
// A black hole: a plain ball landing next to it is swallowed (taken off without
// score, drawn into the hole and recycled). A hitter carrying a skill is taken
// off and recycled at once, not drawn in. The hole itself never goes.

#include "game/balls/BaseBall.h"

namespace game {

class BlackHoleBall : public BaseBall {
    ENGINE_COMPONENT(BlackHoleBall)
public:
    static constexpr float kTakeDelay = 0.05f;
    static constexpr float kMoveSeconds = 0.5f;
    static constexpr float kShrinkSeconds = 0.6f;

    BlackHoleBall() = default;
    BlackHoleBall(const BlackHoleBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;

    // The swallow both holes share. Holds the board's animation counter until it
    // ends; a hitter recycled meanwhile (reused by its pool) is left alone and only
    // the counter is lowered. drawSkillHitter: a hitter with a skill is drawn in too.
    static void Swallow(BaseBall* hole, BaseBall* hitter, BallType holeKind, bool drawSkillHitter);
};

}  // namespace game
