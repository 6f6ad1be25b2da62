#pragma once
// The one component of the first scene: when the scene creates it, it starts
// the run in a fixed order (analytics, engine settings, game service, ball
// pools, controller, task data, panel manager on "GameUI", camera sizes) and
// opens the loading screen.

#include <string_view>

#include "engine/core/Component.h"

namespace game {

class GameLaunch : public engine::Component {
    ENGINE_COMPONENT(GameLaunch)
public:
    static constexpr int kTweenCapacity = 2000;
    static constexpr int kSequenceCapacity = 1000;
    static constexpr int kTargetFrameRate = 120;
    static constexpr int kStartCameraSize = 11;

    void Awake() override;

    // Steps 2 to 9 of the launch.
    void InitGame();

    // Sets the fight camera's orthographic size from the screen's shape (never
    // wider than 16:9) and gives the UI camera the same size.
    static void SetGameFightCamera(int size);
    static float FightCameraSize(int size, float screenWidth, float screenHeight);

    // One line of the start order in the log.
    static void LogStep(std::string_view step);
};

}  // namespace game
