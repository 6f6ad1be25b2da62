#pragma once
// A rune: set off, it clears every ball on screen of one colour (the hitter's,
// else a random colour of the board), each by a rainbow trail; a double-colour
// ball counts by either colour. Plain API: BallFactory::CreateBall(BallType::Rune);
// EliminateEffect(hitter) sets it off.

#include <vector>

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace game {

class RuneBall : public BaseBall {
    ENGINE_COMPONENT(RuneBall)
public:
    RuneBall() = default;
    RuneBall(const RuneBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;

    // Collects the targets into aimBalls, then clears them.
    void RuneSkill(BaseBall* hitter);
    void UseRuneSkill();

    // The colour a hitter sets: its own when it is of a coloured kind, else a
    // random colour of the board (Red on a board without colours).
    static BallColorType RuneColour(const BaseBall* hitter);
    // The balls on screen of a coloured kind that carry the colour.
    static void CollectColour(BallColorType colour, std::vector<engine::Ref<BaseBall>>& out);

    std::vector<engine::Ref<BaseBall>> aimBalls;
};

}  // namespace game
