/*
 * Hands a level and an enter action to the preview panel, and supplies the action that swaps the
 * home menu for the main-line fight.
 */
#include "game/home/LevelPreviewLink.h"

#include <any>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"

namespace game::LevelPreviewLink {

void Open(int32_t level, std::function<void()> enter) {
    if (!PanelMgr::bCheckExist()) return;
    PanelMgr& panels = PanelMgr::Instance();
    // A panel the manager already has skips the asset lookup. A show that fails falls through to
    // the direct start, like a missing asset.
    const bool hasAsset = panels.GetPanelById(kPanelName) ||
                          engine::Resources::Exists<engine::Prefab>(std::string(UILayers::PanelPath) + kPanelName);
    if (hasAsset && panels.ShowPopByName(kPanelName, {std::any(level), std::any(enter)})) return;
    engine::Log::Warning("LevelPreviewLink: the level preview did not open; the level starts without it");
    if (enter) enter();
}

void EnterMainLine() {
    if (!PanelMgr::bCheckExist()) return;
    PanelMgr::Instance().DestoryPanel("MainMenuUIPanel");
    PanelMgr::Instance().ShowFightScene(GameMode::MainLine, nullptr);
}

}  // namespace game::LevelPreviewLink
