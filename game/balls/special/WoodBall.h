#pragma once
// A wood block: each landing shot next to it takes one of its hits (3 unless
// the tile says otherwise); an effect breaks it at once.

#include "game/balls/BaseBall.h"

namespace game {

class WoodBall : public BaseBall {
    ENGINE_COMPONENT(WoodBall)
public:
    static constexpr float kBreakSeconds = 0.6f;

    WoodBall() = default;
    WoodBall(const WoodBall& o) : BaseBall(o) {}

    void Init() override;
    void EliminateBall(BaseBall* hitter) override;
    void RefreshWoodSprite();

    // Hits left (kept in the tile record, so a falling copy starts with them).
    int HitsLeft() const { return info.specialParam; }

    static std::string WoodSpritePath(int hits);
};

}  // namespace game
