/*
 * Routes the popups' video requests to the ad manager and the skip flag to the game controller.
 * Each callback looks up its singleton when called and answers false while it does not exist.
 */
#include "game/RewardAdServices.h"

#include <memory>

#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameController.h"

namespace game {

void InstallRewardAdHooks() {
    RewardAdHooks& hooks = RewardAdHooks::Get();
    hooks.isVideoReady = [] { return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsCanShow(); };
    hooks.skipVideo = [] { return GameController::bCheckExist() && GameController::Instance().bSkipVideo; };
    hooks.showVideo = [](const std::string& placement, std::function<void(bool)> done) {
        // Here done is not called; the false return is the only answer.
        if (!AdMediationManager::bCheckExist()) return false;
        return AdMediationManager::Instance().ShowVideo(
            [done = std::move(done)](AdResult result, const std::string&, const std::string&, const std::string&) {
                // Only AD_SUCCESS becomes true.
                if (done) done(result == AdResult::AD_SUCCESS);
            },
            placement);
    };
}

}  // namespace game
