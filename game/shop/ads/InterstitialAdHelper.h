#pragma once
// Whether an interstitial is shown at a break in play (leaving the win, fail
// or pause screen), showing it through the ad front, reporting the decision,
// then letting the game go on.
//
// Pacing: none while ads are skipped or removed, below the opening level, after
// a level in which a rewarded video was watched (when the A/B row says so), or
// before the gap since the last show has passed. Each request runs its own
// continuation once: when the ad is on screen, when it fails to display (the
// failure step instead, when one was given), or at once when none shows. A
// late answer of an earlier request runs nothing. Main thread only.

#include <cstdint>
#include <functional>
#include <string>

#include "game/shop/ads/AdResult.h"

namespace game {

class InterstitialAdHelper {
public:
    using Action = std::function<void()>;
    static constexpr const char* kSdkName = "UnknownAdSDK";
    static constexpr const char* kPlacement = "Unknown";
    static constexpr const char* kShowPlacement = "default";

    // onDone may be none; onFail, when given, replaces onDone after a failed display.
    static void ShowInterstitial(Action onDone, Action onFail = nullptr);

    static bool IsAllowed();
    static int32_t GetShowGap();
    static int32_t GetOpenLevel();
    static void ResetNextAdTime();
    static bool IsGapElapsed();
    // The front's answer for the current request.
    static void OnInterstitialResult(AdResult result, const std::string& networkName,
                                     const std::string& networkPlacement, const std::string& tag);

    // "WithNetwork" once the server time is known, else "Nonetwork".
    static std::string NetworkWord();
    // "NotReachable" or "ReachableViaLocalAreaNetwork" (the platform layer tells no carrier apart).
    static std::string ReachabilityWord();

    static inline Action OnWatchVideoSuccess;
    static inline Action OnWatchVideoFail;
    static inline int32_t nNextAdTime = 0;  // whole seconds of real time since start-up

    // Requests made (the log, tests).
    static int requests() { return s_requests; }
    static void ResetForTests();

private:
    static void Continue(bool failed);
    static inline int s_requests = 0;
    static inline uint64_t s_serial = 0;  // the current request
};

}  // namespace game
