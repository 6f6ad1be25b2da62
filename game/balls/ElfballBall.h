#pragma once
// The elf ball: matched in its colour like a colour ball; when it goes, an elf
// effect ball is made at its place that later picks a group to pop.

#include "game/balls/BaseBall.h"

namespace game {

class ElfballBall : public BaseBall {
    ENGINE_COMPONENT(ElfballBall)
public:
    static constexpr const char* kBadge = "Elf";

    ElfballBall() = default;
    ElfballBall(const ElfballBall& o) : BaseBall(o) {}

    // The factory's set-up: an Elfball (also for RandomElfball) of the colour (Red outside 0..5).
    void Init(int colour);
    void EliminateBall(BaseBall* hitter) override;

private:
    using BaseBall::Init;
};

}  // namespace game
