#pragma once
// A slime: at every turn end it pushes the balls of its row one tile along in
// the way it faces (Type 1: rising columns, else falling) up to the first empty
// tile, and breeds a plain colour ball next to itself, shown when its splash
// goes "boom". Plain API: BallFactory::CreateBall with a Slime tile whose
// specialParam is the direction; the board controller calls CreatBall.

#include <cstdint>

#include "engine/core/Object.h"
#include "game/balls/BaseBall.h"
#include "game/balls/special/LevelAttempt.h"
#include "game/balls/special/SpecialBallSteps.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class SlimeBall : public BaseBall {
    ENGINE_COMPONENT(SlimeBall)
public:
    static constexpr float kShiftSeconds = 0.5f;
    static constexpr const char* kSlimePath = "Ball_Sprite/Spine1";
    static constexpr const char* kSplashPath = "Ball_Sprite/Spine2";

    SlimeBall() = default;
    SlimeBall(const SlimeBall& o) : BaseBall(o) {}

    void EliminateBall(BaseBall* hitter) override;
    void Init() override;
    // Leaving mid-splash (eliminated or dropped) finishes the splash first.
    void Recycle() override;

    // The turn-end step.
    void CreatBall();
    // A splash is waiting for its "boom".
    bool SplashPending() const { return m_splashPending; }

    int Type = 0;
    engine::Ref<engine::SkeletonAnimation> skeleton1;
    engine::Ref<engine::SkeletonAnimation> skeleton2;
    HeldBall NewCreatBall;
    bool isEventHandlerAdded = false;

private:
    void AttachSplashHandler();
    void DetachSplashHandler();
    // The "boom": the counter goes down once and the new ball shows (or goes, when its tile is taken).
    void FinishSplash();
    bool FacesRight() const { return Type == 1; }

    int m_handlerId = 0;
    bool m_splashPending = false;
    LevelAttempt m_splashAttempt;
};

}  // namespace game
