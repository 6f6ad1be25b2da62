#pragma once
// The paid offers' state changes, made inside their grant's one flush whether a
// panel is open or not (also for an order granted after a restart): the streak's
// claimed step, the piggy bank broken, the mega sale bought. A live panel
// animates when the reward popup closes.

namespace game {

struct OfferGrants {
    // Registers the four offers with PurchaseMgr; again is harmless.
    static void Register();
};

}  // namespace game
