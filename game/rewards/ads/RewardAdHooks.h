#pragma once
// The rewarded-video side of the ad front as the reward panels reach it. The
// front lives above this folder and fills the hooks when the game registers
// its parts (InstallRewardAdHooks at the top of game/); tests fill them with
// fakes.

#include <functional>
#include <string>

namespace game {

struct RewardAdHooks {
    // A rewarded video is ready (AdMediationManager.IsCanShow).
    std::function<bool()> isVideoReady;
    // Starts one; false when it did not start (done is then never called).
    // A started show calls done once: true when the reward is earned, false for any other end.
    std::function<bool(const std::string& placement, std::function<void(bool)> done)> showVideo;
    // The game's skip-video switch.
    std::function<bool()> skipVideo;

    static RewardAdHooks& Get() {
        static RewardAdHooks hooks;
        return hooks;
    }
    static bool VideoReady() {
        const auto& ready = Get().isVideoReady;
        return ready && ready();
    }
    static bool SkipVideo() {
        const auto& skip = Get().skipVideo;
        return skip && skip();
    }
};

}  // namespace game
