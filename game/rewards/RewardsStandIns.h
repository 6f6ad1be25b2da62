#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace game::standin {

// The shop of a later issue, opened by the counters' add buttons and the energy
// refill popup: logged once, nothing opens. onClose is kept as the action the
// shop runs when it closes.
void ShowShopUIPanel(const std::string& fromPanel, std::function<void()> onClose = nullptr);
// Tests: the player closes the shop; its close action runs once.
void CloseShopUIPanel();
// The panels asked for, oldest first, as "ShopUIPanel <from>" (tests).
const std::vector<std::string>& OpenedPanels();
void ResetRewardStandInsForTests();

}  // namespace game::standin
