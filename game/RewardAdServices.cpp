#include "game/RewardAdServices.h"

#include <memory>

#include "game/rewards/RewardAdStandIns.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameController.h"

namespace game {

void InstallRewardAdHooks() {
    RewardAdHooks& hooks = RewardAdHooks::Get();
    hooks.isVideoReady = [] { return AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsCanShow(); };
    hooks.skipVideo = [] { return GameController::bCheckExist() && GameController::Instance().bSkipVideo; };
    hooks.showVideo = [](const std::string& placement, std::function<void(bool)> done) {
        auto once = std::make_shared<std::function<void(bool)>>(std::move(done));
        auto end = [once](bool watched) {
            if (!*once) return;
            auto f = std::move(*once);
            *once = nullptr;
            f(watched);
        };
        const bool started =
            AdMediationManager::bCheckExist() &&
            AdMediationManager::Instance().ShowVideo([end](AdResult result, const std::string&, const std::string&,
                                                           const std::string&) { end(result == AdResult::AD_SUCCESS); },
                                                     placement);
        if (!started) end(false);
    };
}

}  // namespace game
