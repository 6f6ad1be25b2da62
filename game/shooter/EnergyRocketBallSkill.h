#pragma once
// The energy rocket's launcher in a level: at the top rocket rank every
// main-line level carries it. Its counter starts at a value drawn from the
// board; each eliminated ball of its colour (any colour for skin 6) counts it
// down, and at zero three rockets go onto the board, once per turn.
//
// Scene layout under its object: "huojian" (the launcher skeleton, skins
// "1".."6", animations "idle" and "skill") and "huojian/Text" (the counter).
// Main thread only.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/board/BallColorType.h"
#include "game/framework/BaseGameComponent.h"

namespace engine {
class GameObject;
class TextRenderer;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;

class EnergyRocketBallSkill : public BaseGameComponent {
    ENGINE_COMPONENT(EnergyRocketBallSkill)
public:
    static constexpr int kAllColours = 5;  // the slot of Color6: every colour counts
    static constexpr int kMaxStart = 99;

    EnergyRocketBallSkill() = default;
    EnergyRocketBallSkill(const EnergyRocketBallSkill& o) : BaseGameComponent(o) {}

    // --- fields, in declaration order ------------------------------------------------
    static inline engine::Ref<EnergyRocketBallSkill> Instance;
    engine::Ref<PlayerController> playerController;
    int maxExp = 0;
    int useSkin = 0;
    int currentExp = 0;
    int showCurrentExp = 0;
    bool isPlayBallAnimation = false;
    engine::Ref<engine::GameObject> huojian;
    engine::Ref<engine::TextRenderer> huojianText;
    bool unLock = false;
    bool rocketFlag = false;

    // "SetEnergyRocket": the launcher for the level just built.
    void SetUp(int levelNumber);
    // "AddEnergyRocketBallSkill": count down by count; at zero (once a turn) three rockets.
    void CountDown(int count, engine::Transform* eliminated);
    void RefreshEnergyProgressImage();
    // After each resolved shot: the launcher may fire again, showing its full count first.
    void RearmForTurn();
    // A rocket point's flight arrived: the shown count - 1, not below 0.
    void OnPointArrived();
    // The launcher plays its launch animation.
    void PlayLaunch();

    // The colour value (0..4, or 5 for all colours) and the start value for the counts.
    // counts: the balls of each of the level's colours, in its RandomColors order.
    struct Draw {
        int colour = kAllColours;
        int start = 0;
    };
    static Draw DrawLauncher(const std::vector<std::pair<BallColorType, int>>& counts, float r);

    static void ResetForTests() { Instance.reset(); }

    void Awake() override;
    void OnDestroy() override;

protected:
    void RegisterEvents() override;

private:
    void FindChildren();
    void PlaySkin();
};

}  // namespace game
