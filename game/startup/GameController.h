#pragma once
// The state of the whole run that no single feature owns: the screen state,
// the mode and exit action of the level being played, the forced-quit marks,
// the once-a-second ad-ready broadcast and the daily crash log. Starts every
// service of the run in a fixed order (GameStarted). Lives for the process.

#include <functional>

#include "engine/core/Transform.h"
#include "engine/run/Coroutine.h"
#include "game/framework/GameMode.h"
#include "game/framework/MonoSingleton.h"

namespace game {

enum class GameSceneKind { None = 0, Loading = 1, Home = 2, Game = 3 };
enum class PlatformType { EM_PLATFORM_PC_EDITOR = 0, EM_PLATFORM_ANDROID = 1, EM_PLATFORM_IOS = 2 };

class GameController : public MonoSingleton<GameController> {
    ENGINE_COMPONENT(GameController)
public:
    using Action = std::function<void()>;

    GameController() = default;
    GameController(const GameController&) = default;

    // Once, by the launch.
    void GameStarted();
    // Repeating the current state does nothing; every real change empties the pools.
    void OnChangeScene(GameSceneKind kind);
    // Dispatches "IsAdReady" now.
    void DispatchAdMsg();
    GameSceneKind CurScene() const { return m_curScene; }

    // The controller object's canvas gets the main camera when it has none; its
    // scaler matches height only when the two aspect ratios divide to 0.
    static void SetScreenAdaptToChange();
    static void ChangeTransMask(engine::Transform* t, int layer, bool recursive);

    void OnDestroy() override;
    void Serialize(engine::PropertyVisitor& v) override;

    bool skipAnimation = false;
    int m_nMaxLevel = 4000;
    bool bUseLocalConfigOnly = false;
    bool bSkipVideo = false;
    PlatformType EM_PLATFORM = PlatformType::EM_PLATFORM_PC_EDITOR;
    engine::CoroutineHandle m_AdCoroutine;

    static inline bool bHomeFromWin = false;
    static inline GameMode eGameMode = GameMode::None;
    static inline Action mGameExitAction;

    static constexpr const char* kVersionCodeKey = "version_code";

    // Tests only: statics back to their start values.
    static void ResetForTests();

private:
    void InitPlatformSettings();
    void InitServices();
    void SaveVersionCode();
    void StartAdReadyTimer();

    GameSceneKind m_curScene = GameSceneKind::None;
};

}  // namespace game
