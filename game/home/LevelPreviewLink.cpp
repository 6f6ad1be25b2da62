#include "game/home/LevelPreviewLink.h"

#include <any>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"

namespace game::LevelPreviewLink {

void Open(int32_t level, std::function<void()> enter) {
    if (!PanelMgr::bCheckExist()) return;
    PanelMgr& panels = PanelMgr::Instance();
    const bool hasAsset = panels.GetPanelById(kPanelName) ||
                          engine::Resources::Exists<engine::Prefab>(std::string(UILayers::PanelPath) + kPanelName);
    if (hasAsset && panels.ShowPopByName(kPanelName, {std::any(level), std::any(enter)})) return;
    standin::NoteOnce("EnterLevelPreviewPanel is not built yet: the level starts without its preview");
    if (enter) enter();
}

void EnterMainLine() {
    if (!PanelMgr::bCheckExist()) return;
    PanelMgr::Instance().DestoryPanel("MainMenuUIPanel");
    PanelMgr::Instance().ShowFightScene(GameMode::MainLine, nullptr);
}

}  // namespace game::LevelPreviewLink
