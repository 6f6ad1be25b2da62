/*
 * Starts the run's services in order, then holds the screen state. GameStarted sets the platform,
 * initialises the services, enters Loading and reports the start; afterwards a repeating timer
 * broadcasts ad readiness and OnChangeScene keeps the forced-quit marks and the pools in step with
 * the screen. The stores and the shop are reached through optional hooks, so a run without them
 * still starts.
 */
#include "game/startup/GameController.h"

#include <cstdint>
#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/PlayerProfileUpload.h"
#include "game/data/RewardStoreHooks.h"
#include "game/framework/ActionQueue.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/ui/audio/AudioService.h"
#include "game/startup/CrashLogWriter.h"
#include "game/startup/GameLaunch.h"
#include "game/startup/GameServerApi.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/NativeUtils.h"
#include "game/startup/ShopFrontHooks.h"
#include "game/startup/ThridManager.h"

namespace game {

void GameController::GameStarted() {
    GameLaunch::LogStep("GameController.GameStarted");
    // Hooked ahead of the services, so that errors logged while they initialise reach the day's
    // file.
    CrashLogWriter::Register();
    InitPlatformSettings();
    InitServices();
    OnChangeScene(GameSceneKind::Loading);
    PlayerProfileUpload profile = PlayerProfileUpload::Create();
    GameStatsReporter::ReportGameStart(profile, true);
}

void GameController::InitPlatformSettings() {
    // The desktop loop always runs in the background and has no shadows to fit.
    EM_PLATFORM = PlatformType::EM_PLATFORM_ANDROID;
}

void GameController::InitServices() {
    // Set before LoadConfigMap, so the load already runs under this choice.
    RemoteConfigCache::SetUseLocalConfigOnly(bUseLocalConfigOnly);
    GameLaunch::LogStep("RemoteConfigCache.LoadConfigMap");
    RemoteConfigCache::LoadConfigMap();
    GameLaunch::LogStep("ConfigRegistry.LoadAllConfigs");
    ConfigRegistry::LoadAllConfigs();
    GameLaunch::LogStep("EnergyManager.InitEnergy");
    // A hook that is not connected is noted and skipped; calling an empty std::function would
    // throw and end the start-up here.
    if (const auto& init = RewardStoreHooks::Get().initEnergy) init(true);
    else standin::NoteOnce("no energy store connected: energy is not initialised");
    GameLaunch::LogStep("ThridManager.OnInit");
    ThridManager::Instance().OnInit();
    GameLaunch::LogStep("PlayerDataHub.RefreshForNewDay");
    PlayerDataHub::RefreshForNewDay();
    GameLaunch::LogStep("ItemManager.InitItem");
    if (const auto& init = RewardStoreHooks::Get().initItems) init();
    else standin::NoteOnce("no item store connected: items are not initialised");
    GameLaunch::LogStep("PurchaseMgr.OnInit");
    if (const auto& init = ShopFrontHooks::Get().initStore) init();
    else standin::NoteOnce("no store connected: nothing can be bought");
    GameLaunch::LogStep("SaveVersionCode");
    SaveVersionCode();
    GameLaunch::LogStep("ActionQueue.Init");
    // The queue gets its query before Init, so it is in place by the time the queue starts.
    ActionQueue::SetRemoteConfigQuery([] { GameServerApi::QueryRemoteConfig(); });
    ActionQueue::Instance().Init();
    GameLaunch::LogStep("TodayCountingDown.Init");
    if (const auto& init = RewardStoreHooks::Get().initDayClock) init();
    else standin::NoteOnce("no day clock connected: the day is not counted");
    GameLaunch::LogStep("AudioService.OnInit");
    korve::AudioService::Instance().OnInit();
    GameLaunch::LogStep("StartAdReadyTimer");
    StartAdReadyTimer();
}

void GameController::SaveVersionCode() {
    try {
        const int64_t code = NativeUtils::Instance().AppVersionCode();
        // Checked at 64 bits before narrowing: 3000000000 is over INT32_MAX (2147483647), so it is
        // reported and the stored code stays as it was.
        if (code < INT32_MIN || code > INT32_MAX) {
            engine::Log::Warning(
                engine::Format("SaveVersionCode: version code {0} does not fit the stored integer", code));
            return;
        }
        auto& prefs = PrefsStore::Instance();
        // Writes only on a change. A missing entry reads as 0, so the first run with a nonzero
        // code stores it.
        if (prefs.Get<int>(kVersionCodeKey, 0) != code) prefs.Set<int>(kVersionCodeKey, static_cast<int>(code));
    } catch (const std::exception& e) {
        engine::Log::Warning(e.what());
    } catch (...) {
        engine::Log::Warning("SaveVersionCode failed");
    }
}

void GameController::StartAdReadyTimer() {
    auto& helper = IEnumeratorHelper::Instance();
    // A second call replaces the timer; without the stop, two would broadcast side by side.
    if (m_AdCoroutine) helper.Stop(m_AdCoroutine);
    // The timer belongs to the helper and may outlast this object. The callback therefore holds a
    // Ref and does nothing once it gives null, where a bare pointer would dangle.
    engine::Ref<GameController> self(this);
    m_AdCoroutine = helper.RepeatCallback(
        1.0f,
        [self] {
            if (GameController* c = self.get()) c->DispatchAdMsg();
        },
        0, 0.0f);
}

void GameController::DispatchAdMsg() {
    const auto& isReady = ShopFrontHooks::Get().isAdReady;
    // With bSkipVideo on, the answer is ready without asking the shop. Otherwise a missing hook
    // counts as not ready.
    const bool ready = bSkipVideo || (isReady && isReady());
    GameEventBus::Instance().Send("IsAdReady", ready);
}

void GameController::OnChangeScene(GameSceneKind kind) {
    // The state starts as None, so the first Loading counts as a change. Repeats stop here, before
    // the pools are emptied again.
    if (kind == m_curScene) return;
    m_curScene = kind;
    switch (kind) {
        // Entering a level sets the mark in advance and reaching Home clears it, so it stays set
        // when the level is left without getting Home. Loading leaves it as it is.
        case GameSceneKind::Home: PlayerDataHub::SetWinInRowForceQuit(false); break;
        case GameSceneKind::Game:
            PlayerDataHub::SetWinInRowForceQuit(true);
            if (const auto& mark = RewardStoreHooks::Get().setForceQuit) mark(true);
            break;
        default: break;
    }
    PoolRegistry::ClearAll();
}

void GameController::SetScreenAdaptToChange() {
    engine::GameObject* go = Instance().gameObject();
    if (auto* canvas = go->GetComponent<engine::Canvas>(); canvas && !canvas->worldCamera())
        canvas->SetWorldCamera(engine::Camera::main());
    if (auto* scaler = go->GetComponent<engine::CanvasScaler>()) {
        const float screenW = static_cast<float>(engine::Screen::width());
        const float screenH = static_cast<float>(engine::Screen::height());
        const engine::Vector2 ref = scaler->referenceResolution;
        // Zero sizes give no ratio: treated as "not 0".
        const bool sized = screenW > 0 && screenH > 0 && ref.y != 0;
        const float ratio = sized ? (ref.x / ref.y) / (screenW / screenH) : 1.0f;
        scaler->matchWidthOrHeight = ratio == 0 ? 1.0f : 0.0f;
    }
}

// The object and its direct children get the layer in either case; recursive decides about the
// deeper ones. For A > B > C with recursive false, A and B change and C keeps its layer.
void GameController::ChangeTransMask(engine::Transform* t, int layer, bool recursive) {
    if (!t) return;
    t->gameObject()->SetLayer(layer);
    for (engine::Transform* child : t->children()) {
        if (recursive) ChangeTransMask(child, layer, true);
        else child->gameObject()->SetLayer(layer);
    }
}

void GameController::OnDestroy() { CrashLogWriter::Unregister(); }

void GameController::Serialize(engine::PropertyVisitor& v) {
    // These two can be set from serialized data; the other fields keep their defaults.
    v.Field("m_nMaxLevel", m_nMaxLevel);
    v.Field("bUseLocalConfigOnly", bUseLocalConfigOnly);
}

void GameController::ResetForTests() {
    // Statics do not belong to the instance, so they are put back by hand; the base class's reset
    // deals with the singleton itself.
    bHomeFromWin = false;
    eGameMode = GameMode::None;
    mGameExitAction = nullptr;
    CrashLogWriter::Unregister();
    MonoSingleton<GameController>::ResetForTests();
}

}  // namespace game
