#pragma once

namespace game {

// Fills PassPurchaseHooks with the shop's purchase front and prices.
void InstallPassPurchaseHooks();

}  // namespace game
