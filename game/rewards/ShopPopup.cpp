/*
 * Asks PanelMgr for the shop by name, with the source panel and close action as arguments, and
 * logs a warning on failure.
 */
#include "game/rewards/ShopPopup.h"

#include "engine/core/Log.h"
#include "game/framework/PanelMgr.h"

namespace game {

void OpenShopPopup(const std::string& fromPanel, std::function<void()> onClose) {
    if (!PanelMgr::Instance().ShowPopByName("ShopUIPanel", {fromPanel, std::move(onClose)}))
        engine::Log::Warning("OpenShopPopup: the shop did not open (from " + fromPanel + ")");
}

}  // namespace game
