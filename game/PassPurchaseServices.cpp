/*
 * Fills two callbacks, one that looks up a sku's local price and one that starts a purchase with
 * the pass check offer; the purchase manager is fetched at call time, not at install.
 */
#include "game/PassPurchaseServices.h"

#include <utility>

#include "game/rewards/PassPurchase.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"

namespace game {

void InstallPassPurchaseHooks() {
    PassPurchaseHooks& hooks = PassPurchaseHooks::Get();
    hooks.localPrice = [](const std::string& sku) { return PurchaseService::GetShopLocalPrice(sku); };
    hooks.buy = [](const std::string& sku, std::function<void()> onSuccess, ShopItemRow row) {
        return PurchaseMgr::Instance().BuyProductID(sku, std::move(onSuccess), std::move(row),
                                                    PurchaseMgr::kPassCheckOffer);
    };
}

}  // namespace game
