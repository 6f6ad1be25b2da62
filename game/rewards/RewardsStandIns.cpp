/*
 * Records requests for the shop panel in place of showing one, and holds the latest close action
 * until CloseShopUIPanel runs it or a reset drops it.
 */
#include "game/rewards/RewardsStandIns.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
std::vector<std::string>& Opened() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
std::function<void()>& ShopClose() {
    static auto* f = new std::function<void()>();
    return *f;
}
}  // namespace

void ShowShopUIPanel(const std::string& fromPanel, std::function<void()> onClose) {
    NoteOnce("ShopUIPanel is not built yet: nothing opens");
    Opened().push_back("ShopUIPanel " + fromPanel);
    ShopClose() = std::move(onClose);
}

void CloseShopUIPanel() {
    // Moved out and the slot cleared before the call, so an action that asks for the shop again
    // can store a new close action.
    std::function<void()> done = std::move(ShopClose());
    ShopClose() = nullptr;
    if (done) done();
}

const std::vector<std::string>& OpenedPanels() { return Opened(); }

void ResetRewardStandInsForTests() {
    Opened().clear();
    ShopClose() = nullptr;
}

}  // namespace game::standin
