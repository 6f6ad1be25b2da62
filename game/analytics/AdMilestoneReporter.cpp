/*
 * Turns reached levels, watched ads and impression revenue into events for the attribution and
 * social services. Counts and flags live in PrefsStore and UserPrefsData, and the level flags are
 * also mirrored in static fields. Both services are called through wrappers that catch exceptions
 * and return false; only the level path acts on that result. The level and rewarded video paths
 * also call AnalyticsTracker, which does its own counting.
 */
#include "game/analytics/AdMilestoneReporter.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AdReportCounter.h"
#include "game/analytics/AnalyticsTracker.h"
#include "game/analytics/AttributionTracker.h"
#include "game/framework/DebugLog.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/UserPrefsData.h"
#include "platform/Services.h"
#include "platform/social/SocialNetworkService.h"

namespace game {

namespace {
using Social = platform::SocialNetworkService;

bool SocialReady() { return platform::Services::Social().IsInitialized(); }

// False when the social service failed; the failure is logged and goes no further.
bool SocialEvent(const std::string& name, std::optional<float> value, const platform::EventParams& params) {
    // True means only that the call did not throw, not that the event was delivered.
    try {
        platform::Services::Social().LogAppEvent(name, value, params);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(engine::Format("AdMilestoneReporter: social event {0} failed: {1}", name, e.what()));
    } catch (...) {
        engine::Log::Warning(engine::Format("AdMilestoneReporter: social event {0} failed", name));
    }
    return false;
}

// The same for the attribution service: a broken service must not reach the level or ad flow.
bool Success(const std::string& name) {
    try {
        AttributionTracker::SendSuccessEvent(name);
        return true;
    } catch (const std::exception& e) {
        engine::Log::Warning(engine::Format("AdMilestoneReporter: attribution event {0} failed: {1}", name, e.what()));
    } catch (...) {
        engine::Log::Warning(engine::Format("AdMilestoneReporter: attribution event {0} failed", name));
    }
    return false;
}

bool WithinFirstDay() {
    const int64_t installed = UserPrefsData::Instance().GetFirstInstallTime();
    // An install time of 0 or less counts as unknown, and then no first-day event is due.
    return installed > 0 && AdReportCounter::IsWithinOneDay(installed, AdReportCounter::GetUtcSeconds());
}
}  // namespace

int& AdMilestoneReporter::LevelFlag(int index) {
    // The order must match kLevels and kLevelFlagKeys, because one index serves all three. The
    // index must be 0 to 5; it is not checked.
    int* flags[6] = {&mIsReportLevel20, &mIsReportLevel40,  &mIsReportLevel60,
                     &mIsReportLevel80, &mIsReportLevel100, &mIsReportLevel150};
    return *flags[index];
}

void AdMilestoneReporter::ReportLevelMilestone(int level) {
    // This test also stands before the analytics tracker's call, so that milestone waits for the
    // social service too.
    if (!SocialReady()) return;
    auto& prefs = PrefsStore::Instance();
    // The stored flags are read once per process; after that the static fields answer and each
    // change is written to both.
    if (!mIsReported) {
        for (int i = 0; i < 6; ++i) LevelFlag(i) = prefs.Get<int>(kLevelFlagKeys[i], 0);
        mIsReported = true;
    }
    AnalyticsTracker::Instance().ReportLevelMilestone(level);
    // With level 65 and no flag set, this call sends af_level_20 and the next two calls send
    // af_level_40 and af_level_60. A failed attribution call skips the social one, and the return
    // leaves the flag at 0.
    for (int i = 0; i < 6; ++i) {
        if (level < kLevels[i] || LevelFlag(i) != 0) continue;
        const std::string name = engine::Format("af_level_{0}", kLevels[i]);
        // Marked only once both services have it; a failed one is tried again at the next win.
        if (!Success(name) || !SocialEvent(name, std::nullopt, {})) return;
        prefs.Set<int>(kLevelFlagKeys[i], 1);
        LevelFlag(i) = 1;
        return;
    }
}

// Keeps two counts: block restarts after 15 videos, total is never reset here. On a first day the
// 8th video sends firstday_reward_video_8, the 10th reward_video_10 and the 15th reward_video_15,
// after which block is 0 and total 15.
void AdMilestoneReporter::OnRewardedAdWatched() {
    AnalyticsTracker::Instance().OnRewardedVideoWatched();
    Success("ad_watch");
    auto& u = UserPrefsData::Instance();
    const int block = u.GetReportWatchAD() + 1;
    const int total = u.GetReportWatchAD_R1() + 1;
    u.SetReportWatchAD(block);
    u.SetReportWatchAD_R1(total);
    if (WithinFirstDay() && block >= kFirstDayVideos && !u.GetReportFirstDayVideo()) {
        Success("firstday_reward_video_8");
        // Set whatever Success returned, so unlike a level milestone this event is not tried again
        // after a failure.
        u.SetReportFirstDayVideo(true);
        SocialEvent(Social::kEventAchievementUnlocked, 1.0f, {{Social::kParamDescription, "firstDay"}});
    }
    // True at 10, 20, 30 and so on, but the flag lets only the first one through.
    if (total % mWathVideo_r1 == 0 && !u.GetReportFirstDayVideo_R1()) {
        Success("reward_video_10");
        u.SetReportFirstDayVideo_R1(true);
        SocialEvent(Social::kEventInitiatedCheckout, 1.0f, {{Social::kParamDescription, "firstDay"}});
    }
    if (block >= mWathVideo) {
        Success("reward_video_15");
        // The stored block is cleared last; the first-day test above has already used the local
        // copy.
        u.SetReportWatchAD(0);
        if (SocialReady()) SocialEvent(Social::kEventAddedToWishlist, 1.0f, {{Social::kParamContentId, "watchads"}});
    }
}

// Works like the rewarded count, but block restarts after 20 interstitials and total drives the
// event at each multiple of 35.
void AdMilestoneReporter::OnInterstitialShown() {
    auto& u = UserPrefsData::Instance();
    const int block = u.GetReportWatchInter() + 1;
    const int total = u.GetReportWatchInter_R1() + 1;
    u.SetReportWatchInter(block);
    u.SetReportWatchInter_R1(total);
    if (WithinFirstDay() && block >= kFirstDayInterstitials && !u.GetReportFirstDayInter()) {
        Success("firstday_video_15");
        u.SetReportFirstDayInter(true);
        SocialEvent(Social::kEventCompletedRegistration, 1.0f,
                    {{Social::kParamContentId, "firstDay"},
                     {Social::kParamCurrency, "USD"},
                     {Social::kParamContent, "firstDay"},
                     {"ad_type", "video"}});
    }
    // No flag guards this one, so it goes out at 35, 70, 105 and so on.
    if (total % kInterstitialRepeat == 0) {
        SocialEvent(Social::kEventAddedPaymentInfo, 1.0f,
                    {{Social::kParamContentId, "firstDay"}, {Social::kParamContent, "firstDay"}, {"ad_type", "inter"}});
        Success("inter_video_35");
    }
    if (block >= mWatchInter) {
        Success("video_20");
        u.SetReportWatchInter(0);
        SocialEvent(Social::kEventSearched, 1.0f,
                    {{Social::kParamContentId, "max"}, {Social::kParamContent, "search"}, {"ad_type", "video"}});
    }
}

void AdMilestoneReporter::ReportAdRevenue(const AdRevenueInfo& impression) {
    if (!SocialReady()) return;
    const int64_t installed = UserPrefsData::Instance().GetFirstInstallTime();
    // The window is open-ended at the top: an age of exactly 259200 seconds is already too late.
    if (installed <= 0 || AdReportCounter::GetUtcSeconds() - installed >= Third_DAY) return;
    // The negated comparison also catches NaN, which fails every ordered comparison; isfinite
    // catches infinity.
    if (!(impression.Revenue >= 0) || !std::isfinite(impression.Revenue)) {
        // Would poison the sum for good.
        engine::Log::Warning("AdMilestoneReporter: impression revenue out of range, not counted: " +
                             engine::ToText(impression.Revenue));
        return;
    }
    const platform::EventParams params = {{Social::kParamCurrency, "USD"},
                                          {Social::kParamContentType, "product"},
                                          {Social::kParamContentId, "HDFU-8452"}};
    auto& prefs = PrefsStore::Instance();
    // A stored 0.5 plus an impression of 0.25 gives 0.75, which is sent whole; the sum then
    // restarts at 0, not at the 0.05 above the threshold.
    const float sum = prefs.Get<float>(kRevenueKey, 0.0f) + static_cast<float>(impression.Revenue);
    if (sum >= kRevenueThreshold) {
        // Cleared before the event goes out, so the sum restarts even when the send fails.
        prefs.Set<float>(kRevenueKey, 0.0f);
        SocialEvent("vo_contrast_event", sum, params);
    } else {
        prefs.Set<float>(kRevenueKey, sum);
    }
    DebugLog::Log("AdMilestoneReporter.ReportAdRevenue: " + engine::ToText(impression.Revenue));
    prefs.Save(true);
}

// Clears only the fields in memory. The stored flags stay and are read again at the next level
// report.
void AdMilestoneReporter::ResetForTests() {
    mIsReported = false;
    mIsReportLevel20 = mIsReportLevel40 = mIsReportLevel60 = 0;
    mIsReportLevel80 = mIsReportLevel100 = mIsReportLevel150 = 0;
}

}  // namespace game
