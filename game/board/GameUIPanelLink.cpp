/*
 * Gives callers the open panel as its interface, or null if the manager, the panel or the
 * interface on it is absent.
 */
#include "game/board/GameUIPanelLink.h"

#include "game/framework/BasePanel.h"
#include "game/framework/PanelMgr.h"

namespace game {

GameUIPanelLink* GameUIPanelLink::Find() {
    if (!PanelMgr::bCheckExist()) return nullptr;
    return dynamic_cast<GameUIPanelLink*>(PanelMgr::Instance().GetPanelById("GameUIPanel"));
}

}  // namespace game
