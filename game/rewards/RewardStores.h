#pragma once
// Fills the calls through which the player data and the start-up reach the
// item store, the energy store and the day clock (RewardStoreHooks).

namespace game::RewardStores {

void Connect();

}  // namespace game::RewardStores
