#pragma once
// The shop popup, opened by name: the shop is built on the rewards, so they
// cannot name its class.

#include <functional>
#include <string>

namespace game {

// Opens "ShopUIPanel" from the given panel; onClose runs when the shop closes.
void OpenShopPopup(const std::string& fromPanel, std::function<void()> onClose = nullptr);

}  // namespace game
