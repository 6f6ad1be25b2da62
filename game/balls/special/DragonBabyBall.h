#pragma once
// A dragon baby: a coloured ball matched in groups; popped, it flies to the
// display's goal icon and counts. Loose, it flies to a free tile (the base Fall).

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SkeletonAnimation;
class SpriteRenderer;
}  // namespace engine

namespace game {

class DragonBabyBall : public BaseBall {
    ENGINE_COMPONENT(DragonBabyBall)
public:
    static constexpr const char* kCollectEffect = "Effect/bubble_shooter/baoshi_XG";

    DragonBabyBall() = default;
    DragonBabyBall(const DragonBabyBall& o) : BaseBall(o) {}

    // The factory's set-up (DragonBaby and RandomDragonBaby).
    void Init(int colour);
    void EliminateBall(BaseBall* hitter) override;
    void FlyToTarget();

    // The skin of a colour: "yel", "gre", "blu", "pur", else "red".
    static const char* SkinOf(BallColorType colour);

    engine::Ref<engine::SpriteRenderer> DragonBabySprite;
    engine::Ref<engine::SkeletonAnimation> skeleton;

private:
    using BaseBall::Init;
};

}  // namespace game
