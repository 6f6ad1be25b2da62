#pragma once
// The ad front and the store live in the shop, above the start-up, which
// reaches them through these calls; the game fills them when it registers its
// parts. While a call is empty its caller logs it once and goes on.

#include <functional>
#include <string>

namespace game {

struct ShopFrontHooks {
    std::function<void()> initAds;                             // AdMediationManager.Init
    std::function<bool()> isAdReady;                           // a rewarded video can be shown now
    std::function<void()> initStore;                           // PurchaseMgr.OnInit
    std::function<void(const std::string&)> onMediationEvent;  // AdMediationManager.OnMediationEventReceived

    static ShopFrontHooks& Get() {
        static ShopFrontHooks hooks;
        return hooks;
    }
};

}  // namespace game
