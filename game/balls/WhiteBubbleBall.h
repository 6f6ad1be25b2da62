#pragma once
// White bubbles: colourless balls that take the colour of a coloured neighbour
// eliminated next to them, becoming a colour ball of that colour with their cover.
// The second kind (WhiteBubble2Ball) has the board match the new ball when the
// turn settles, so it can start a group of its own. Only effects (or an elf pick)
// eliminate a bubble directly.

#include "game/balls/BaseBall.h"

namespace game {

class WhiteBubbleBall : public BaseBall {
    ENGINE_COMPONENT(WhiteBubbleBall)
public:
    static constexpr float kChangeBlockSeconds = 0.1f;
    static constexpr float kMatchHoldSeconds = 0.3f;

    WhiteBubbleBall() = default;
    WhiteBubbleBall(const WhiteBubbleBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
    void OnSideEliminate(BaseBall* neighbour) override;
    // Blocks a second change for 0.1 s.
    void ExecuteBallEffect();
    void ResetColorChanged() { isColorChanged = false; }
    // A colour ball of the colour with the saved cover in the bubble's tile; nothing without a template.
    BaseBall* ReplaceWithColorBall(BallColorType colour);

    // --- fields, in declaration order
    bool isColorChanged = false;
    BallCoverType saveBallCoverType = BallCoverType::None;
    BallColorType sourceBallBallColorType = BallColorType::Red;

protected:
    // The kind this class sets up; the second kind differs only here.
    virtual BallType Kind() const { return BallType::WhiteBubble; }
    void PlayBoom();
};

// Shares the first kind's fields and steps (a departure: the two kinds differ in
// three lines, so the second derives from the first instead of from BaseBall).
class WhiteBubble2Ball : public WhiteBubbleBall {
    ENGINE_COMPONENT(WhiteBubble2Ball)
public:
    WhiteBubble2Ball() = default;
    WhiteBubble2Ball(const WhiteBubble2Ball& o) : WhiteBubbleBall(o) {}

protected:
    BallType Kind() const override { return BallType::WhiteBubble2; }
};

}  // namespace game
