/*
 * Runs a leaving panel's continuation, behind an interstitial when one can be shown and straight
 * away otherwise. The ad callback and the not-started path meet in one shared function that can be
 * used up only once.
 */
#include "game/levelpanels/InterstitialAdHelper.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/data/PlayerDataHub.h"
#include "game/shop/ads/AdMediationManager.h"

namespace game {

void InterstitialAdHelper::TryShow(std::function<void()> next, std::function<void()> fail,
                                   const std::string& placement) {
    ++s_requests;
    const bool ready = !PlayerDataHub::IsAdsRemoved() && AdMediationManager::bCheckExist() &&
                       AdMediationManager::Instance().CanShowInterstital();
    if (!ready) {
        if (next) next();
        return;
    }
    engine::Log::Info("InterstitialAdHelper: interstitial for \"" + placement + "\"");
    auto once = std::make_shared<std::function<void(bool)>>([next = std::move(next), fail = std::move(fail)](bool ok) {
        if (!ok && fail) fail();
        if (next) next();
    });
    // Moving the function out and clearing it before the call makes a second or nested end find
    // nothing to run.
    auto end = [once](bool ok) {
        if (!*once) return;
        auto f = std::move(*once);
        *once = nullptr;
        f(ok);
    };
    const bool started = AdMediationManager::Instance().ShowInterstitial(
        [end](AdResult result, const std::string&, const std::string&, const std::string&) {
            end(result == AdResult::AD_Interstitial_SUCCESS);
        },
        placement);
    // Not started is passed as ok: fail stays silent and next still runs.
    if (!started) end(true);
}

}  // namespace game
