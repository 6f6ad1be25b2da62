#pragma once
// The least form of the interstitial helper the level's panels go through when
// they leave: an interstitial is shown when ads are not removed and one is
// ready; `next` runs once after it ends, or at once when none shows.

#include <functional>
#include <string>

namespace game {

class InterstitialAdHelper {
public:
    // `fail` runs (before `next`) when an interstitial was started and did not display.
    static void TryShow(std::function<void()> next, std::function<void()> fail = nullptr,
                        const std::string& placement = "LevelPanel");
    // How many times a panel asked to show one (tests, the log).
    static int requests() { return s_requests; }
    static void ResetForTests() { s_requests = 0; }

private:
    static inline int s_requests = 0;
};

}  // namespace game
