#pragma once
// The pass's way to the shop's purchase front: the shop is built on the
// rewards, so the game fills these calls when it registers its parts.

#include <functional>
#include <string>

#include "game/data/ShopItemRow.h"

namespace game {

struct PassPurchaseHooks {
    // PurchaseService.GetShopLocalPrice.
    std::function<std::string(const std::string& sku)> localPrice;
    // PurchaseMgr.BuyProductID for the pass; false when the purchase was refused.
    std::function<bool(const std::string& sku, std::function<void()> onSuccess, ShopItemRow row)> buy;

    static PassPurchaseHooks& Get() {
        static PassPurchaseHooks hooks;
        return hooks;
    }
};

}  // namespace game
