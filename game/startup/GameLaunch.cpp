/*
 * Runs the start-up from Awake: analytics, then InitGame, then GameMain, which opens the loading
 * screen. Steps are logged before they run, so the last "[Launch]" line shows how far a stuck
 * start got. The camera sizing keeps no state and can be called again with another size.
 */
#include "game/startup/GameLaunch.h"

#include "game/startup/ThridManager.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/balls/PoolManager.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/startup/GameController.h"
#include "game/startup/GameMain.h"
#include "game/startup/GameService.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/ThridManager.h"

namespace game {

void GameLaunch::LogStep(std::string_view step) { engine::Log::Info(std::string("[Launch] ").append(step)); }

void GameLaunch::Awake() {
    LogStep("analytics");
    // An outside service: it starts once the player has said yes (now, or when the answer comes).
    ProgressionAnalytics::SetCollectionAllowed(ThridManager::StoredConsentGranted());
    ProgressionAnalytics::Initialize();
    InitGame();
    LogStep("GameMain.EnterGame");
    GameMain::Instance().EnterGame();
}

void GameLaunch::InitGame() {
    LogStep("tween capacity");
    engine::Tweens::SetCapacity(kTweenCapacity, kSequenceCapacity);
    LogStep("target frame rate");
    engine::Application::SetTargetFrameRate(kTargetFrameRate);
    LogStep("GameService.OnInit");
    GameService::Instance().OnInit();
    LogStep("PoolManager.OnInit");
    PoolManager::Instance().OnInit();
    // Logs its own steps, hence no line here.
    GameController::Instance().GameStarted();
    LogStep("TaskDataManager.OnSingletonInit");
    TaskDataManager::Instance().OnSingletonInit();
    LogStep("PanelMgr on GameUI");
    // Has to come before EnterGame, which shows its panel through PanelMgr. A manager already on
    // the object is kept; without the object the launch reports it and goes on.
    if (engine::GameObject* ui = engine::GameObject::Find("GameUI")) ui->GetOrAddComponent<PanelMgr>();
    else engine::Log::Error("GameLaunch: the first scene has no \"GameUI\" object");
    LogStep("SetGameFightCamera");
    SetGameFightCamera(kStartCameraSize);
}

float GameLaunch::FightCameraSize(int size, float screenWidth, float screenHeight) {
    constexpr float kTallest = 1.7777778f;  // 16:9; wider screens still use it
    // A zero width would divide by zero, so it takes the 16:9 value.
    float ratio = screenWidth > 0 ? screenHeight / screenWidth : kTallest;
    // Size 11 at 1080 x 1920: 11 * 0.5 * 1.02 * 1.7778 * 0.5 = about 4.99. At 1080 x 2400 the
    // ratio is 2.2222 and the result about 6.23, so a taller screen sees more height.
    return static_cast<float>(size) * 0.5f * 1.02f * std::max(ratio, kTallest) * 0.5f;
}

void GameLaunch::SetGameFightCamera(int size) {
    const float ortho = FightCameraSize(size, static_cast<float>(engine::Screen::width()),
                                        static_cast<float>(engine::Screen::height()));
    // Either camera may be absent; the other still gets its size.
    if (engine::Camera* fight = UILayers::GameFightCamera.get()) fight->SetOrthographicSize(ortho);
    if (engine::Camera* ui = UILayers::ui_camera.get()) ui->SetOrthographicSize(ortho);
}

}  // namespace game
