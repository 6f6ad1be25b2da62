/*
 * Carries the player from launch to the home page or the first level. Awake finds the parts, Start
 * asks SceneMgr for the home scene, and Update copies the displayed progress into the bar. When
 * the scene is ready, a callback does the rest in a fixed order: package update, fight or home
 * menu, removal of this panel, music.
 */
#include "game/home/LoadingUIPanel.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/ActivityBase.h"
#include "game/events/LiveEvents.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LogTools.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/startup/GameController.h"
#include "game/startup/GameService.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/SceneMgr.h"

namespace game {

void LoadingUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void LoadingUIPanel::InitUIComponents() {
    auto find = [this](const char* path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        // A missing child is logged and leaves its reference empty; the loading goes on without
        // it.
        if (!t) engine::Log::Error(engine::Format("LoadingUIPanel: no child \"{0}\"", path));
        return t ? t->gameObject() : nullptr;
    };
    Obj_Panel = find("Obj_Panel");
    if (engine::GameObject* bar = find("Obj_Panel/Img_loading")) {
        Img_loading = bar->GetComponent<engine::Image>();
        if (!Img_loading) engine::Log::Error("LoadingUIPanel: \"Obj_Panel/Img_loading\" has no image");
    }
    Txt_Loading = find("Obj_Panel/Txt_Loading");
}

void LoadingUIPanel::Start() { OnPanelStart(m_selfTransform.get()); }

void LoadingUIPanel::OnPanelStart(engine::Transform*) {
    // The callback checks this reference, so a load that ends after the panel is gone does
    // nothing.
    engine::Ref<LoadingUIPanel> self(this);
    SceneMgr::Instance().LoadSceneAsyn(kHomeScene, [self] {
        if (LoadingUIPanel* p = self.get()) p->EnterHomeSceneComplete();
    });
}

void LoadingUIPanel::Update() { SetFill(SceneMgr::Instance().LoadScene().displayProgress); }

void LoadingUIPanel::SetFill(float amount) {
    // Kept even when there is no bar image, so fillAmount() still reports the progress.
    m_fFillAmount = std::clamp(amount, 0.0f, 1.0f);
    if (engine::Image* bar = Img_loading.get()) bar->SetFillAmount(m_fFillAmount);
}

void LoadingUIPanel::EnterHomeSceneComplete() {
    // The panel is removed below, so no later Update can be relied on to draw the last progress.
    SetFill(SceneMgr::Instance().LoadScene().displayProgress);
    CheckDefaultPackageUpdate();
    if (PlayerDataHub::IsDirectEnterGame()) {
        JsonValueTypeRegistry::RegisterAll();
        GameService::Instance().OnInit();
        LiveEvents::OnFirstRunLoading();
        PlayerDataHub::UpdateDirectEnterGame(false);
        // ShowFightScene is given no level, so the level is set first.
        LevelManager::Instance().currentLevel = 1;
        PanelMgr::Instance().ShowFightScene(GameMode::MainLine, nullptr);
    } else {
        PanelMgr::Instance().ShowMainScene(false);
    }
    // After this call no member may be touched; the music line needs only a constant and the audio
    // manager.
    PanelMgr::Instance().DestoryPanel<LoadingUIPanel>();
    AudioMgr::Instance().PlayMusic(kMusic, true);
}

// "5,9" gives {5, 9}, "7" gives {7, 7} and "x,9" gives {0, 9}; parts after the second are ignored.
std::pair<int64_t, int64_t> LoadingUIPanel::ParseVersionWindow(const std::string& text) {
    if (text.empty()) return {0, 0};
    auto parts = engine::Split(text, ',');
    auto bound = [](const std::string& s) { return engine::ParseInt64(s).value_or(0); };
    const int64_t min = parts.empty() ? 0 : bound(parts[0]);
    const int64_t max = parts.size() > 1 ? bound(parts[1]) : min;
    return {min, max};
}

bool LoadingUIPanel::IsVersionInWindow(const std::string& window, int64_t versionCode) {
    auto [min, max] = ParseVersionWindow(window);
    // Both ends are included. An empty window is {0, 0} and admits version code 0 alone.
    return versionCode >= min && versionCode <= max;
}

bool LoadingUIPanel::CheckDefaultPackageUpdate() {
    if (!GameService::Instance().UseHotUpdateHostServer()) return false;
    // Runs before the window test, so the server is set up even when this version is not updated.
    HotUpdateAssetsManager::Instance().InitHotUpdateServer(ActivityBase::GetResourceBaseUrl());
    if (!IsVersionInWindow(ConfigRegistry::GetABTestConfig()->UseHotUpdateDefaultPackageVersion,
                           DeviceInfo::GetVersionCode()))
        return false;
    HotUpdateAssetsManager::Instance().AddUpdateQueue(kDefaultPackage, "1");
    // The handler captures nothing, so it still works after this panel is removed. It hears of
    // each package and has to filter by name.
    HotUpdateAssetsManager::OnEachPackageUpdateSuccessCallBack.Add([](const HotUpdatePackageConfig& package) {
        if (package.packageName != kDefaultPackage) return;
        UIEventDispatcher::Instance().Dispatch(kPackageReadyEvent, EventArgs::Of(package));
        LogTools::LogGreen(" ", package.packageName, "   更新完成 ");
        ConfigRegistry::LoadLevelChangeConfig(true);
    });
    return true;
}

}  // namespace game
