/*
 * On success neither action is called here, so the caller must also have put the then-action into
 * args; otherwise the chain would stop at the popup.
 */
#include "game/data/ChainedPopup.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"

namespace game {

bool ChainedPopup::Show(const std::string& panelName, BasePanel::Args args, const Action& thenAction,
                        const Action& instead) {
    if (PanelMgr::Instance().ShowPopByName(panelName, std::move(args))) return true;
    engine::Log::Warning(panelName + " cannot open: its then-action runs at once");
    if (instead) instead();
    if (thenAction) thenAction();
    return false;
}

}  // namespace game
