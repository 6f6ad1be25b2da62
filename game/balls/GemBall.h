#pragma once
// A gem: a coloured ball matched in groups that, popped or dropped, is
// collected: its picture flies to the display's goal icon and the goal is checked.

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class GemBall : public BaseBall {
    ENGINE_COMPONENT(GemBall)
public:
    static constexpr const char* kCollectEffect = "Effect/bubble_shooter/baoshi_XG";

    GemBall() = default;
    GemBall(const GemBall& o) : BaseBall(o) {}

    // The factory's set-up: a Gem (also for RandomGem) of the colour.
    void Init(int colour);
    void EliminateBall(BaseBall* hitter) override;
    // A gem that drops is collected too.
    void Fall(bool keepInPlace) override;
    // Counts the gem (once) and flies its picture to the goal icon.
    void FlyToTarget();

    engine::Ref<engine::SpriteRenderer> gemSpriteRenderer;

    // "Sprites/Atlas/Ball/Ball_Gem_Red" and the like.
    static std::string GemSpritePath(BallColorType colour);
    // "Sprites/Atlas/Ball/Gem/Ball_Gem_Red": the flying picture.
    static std::string FlySpritePath(BallColorType colour);

private:
    using BaseBall::Init;
    bool m_collected = false;
};

}  // namespace game
