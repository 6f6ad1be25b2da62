#include "game/home/HomeQueueStandIns.h"

#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/rewards/TaskBanner.h"

namespace game::standin {

namespace {

bool ShowByName(const char* panelName, const char* issue) {
    if (!PanelMgr::bCheckExist()) return false;
    PanelMgr& panels = PanelMgr::Instance();
    const bool hasAsset = panels.GetPanelById(panelName) ||
                          engine::Resources::Exists<engine::Prefab>(std::string(UILayers::PanelPath) + panelName);
    if (hasAsset && panels.ShowPopByName(panelName, {})) return true;
    NoteOnce(std::string(panelName) + " is not built yet (" + issue + "): it does not open");
    return false;
}

}  // namespace

bool ShowDailyAdPanel() { return ShowByName("DailyAdPanel", "daily ads"); }
bool ShowGoldenLeaguePanel() { return ShowByName("GoldenLeaguePanel", "events"); }
bool ShowDeclinePopPanel() { return ShowByName("DeclinePopPanel", "events"); }
bool ShowGmPanel() { return ShowByName("GmPanel", "debug tools"); }

bool GmToolsEnabledForBuild() {
    NoteOnce("GmToolsEnabledForBuild: the debug tools' build switch is not built yet; debug builds count");
    return BuildSettings::IsDebugBuild();
}

engine::Transform* TaskBannerTargetIcon(TaskBanner* banner) {
    if (!banner) return nullptr;
    NoteOnce("TaskBanner.Img_TaskTargetIcon is not built yet: the banner's \"Icon\" child stands in");
    return banner->transform()->Find("Icon");
}

void TaskBannerAddTaskExp(TaskBanner*, std::function<void()> onCallBack) {
    NoteOnce("TaskBanner.AddTaskExp is not built yet: the experience stays waiting");
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(true);
    if (onCallBack) onCallBack();
}

void ResetHomeQueueStandInsForTests() { ResetFrameworkStandInsForTests(); }

}  // namespace game::standin
