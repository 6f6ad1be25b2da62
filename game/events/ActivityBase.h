#pragma once
// The common part of every live-event description the game server sends
// (fields read and saved by these names), with the rules of who may take part
// and when. "Now" is TimeFormatUtil::GetServerNowSeconds; a player's level is
// the highest level passed.
//
// A start, end or sign-up deadline of 0 is not set and is not checked; each
// bound that is set is checked on its own. openLevel "a-b" admits the players
// who have passed a level from a + 1 to b; a text of any other form (two
// decimal 32-bit integers joined by "-") admits nobody and is logged once.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

namespace game {

struct ActivityBase {
    static constexpr const char* kSignUpTimeExceeded = "  ----  超出了可报名时间  ----";

    int64_t activityId = 0;  // 0: no activity; a later run has a larger id
    std::string defaultHotUpdateAssetsRequestUrl;
    int64_t periods = 0;
    int64_t startTime = 0;
    int64_t endTime = 0;
    int64_t forbiddenTime = 0;  // sign-up deadline: from this second on nobody signs up
    std::string openLevel;
    int32_t newSkinId = 0;
    std::string hotUpdateAssetVersion = "1";

    template <class V> void Fields(V& v) {
        v("activityId", activityId);
        v("defaultHotUpdateAssetsRequestUrl", defaultHotUpdateAssetsRequestUrl);
        v("periods", periods);
        v("startTime", startTime);
        v("endTime", endTime);
        v("forbiddenTime", forbiddenTime);
        v("openLevel", openLevel);
        v("newSkinId", newSkinId);
        v("hotUpdateAssetVersion", hotUpdateAssetVersion);
    }

    bool HasActivity() const { return activityId != 0; }
    // a + 1 <= level <= b.
    bool IsLevelInRange(int32_t level) const;
    // a of openLevel; 0 when it is missing or not a number.
    int32_t GetOpenLevelMin() const;
    // Within the bounds that are set (true when neither is).
    bool IsInTimeWindow() const;
    // Running for a player of that level (0: the player's own).
    bool IsOpen(int32_t level = 0) const;
    // Open, and the sign-up deadline not reached.
    bool IsOpenForSignUp(int32_t level = 0) const;
    // No deadline, or now before it (logged when past).
    bool IsBeforeSignUpDeadline() const;

    // The content-delivery base address of the events' asset packages: the
    // configured https content host plus the folder of the environment, or the
    // A/B-test folder on that same host.
    static std::string GetResourceBaseUrl();

    // openLevel as (a, b); nothing when it is not of the form "a-b".
    static std::optional<std::pair<int32_t, int32_t>> ParseOpenLevel(const std::string& text);

private:
    bool IsWithinBoundsAt(int64_t now) const;
};

}  // namespace game
