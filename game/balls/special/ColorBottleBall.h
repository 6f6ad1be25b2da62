#pragma once
// A colour bottle: broken by a shot next to it, it paints the plain colour
// balls within two tiles its colour 0.15 s later, then lets loose balls fall.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class ColorBottleBall : public BaseBall {
    ENGINE_COMPONENT(ColorBottleBall)
public:
    static constexpr float kPaintSeconds = 0.15f;

    ColorBottleBall() = default;
    ColorBottleBall(const ColorBottleBall& o) : BaseBall(o) {}

    // The factory's set-up (ColorBottle and RandomColorBottle).
    void Init(int colour);
    void EliminateBall(BaseBall* hitter) override;
    // Paints the plain colour balls within two tiles of (row, column); returns how many.
    static int PaintNeighbours(int row, int column, BallColorType colour);

    static std::string BottleSpritePath(BallColorType colour);

    engine::Ref<engine::SpriteRenderer> ballColorSprite;

private:
    using BaseBall::Init;
};

}  // namespace game
