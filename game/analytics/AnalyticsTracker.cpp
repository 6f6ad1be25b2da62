/*
 * Sends ad revenue, level milestones and rewarded video counts to the platform's analytics
 * service. SetUp has to come before revenue reports, which return at once until
 * analyticsInitialized is set; the level and video reports do not test it. Totals and sent flags
 * live in PrefsStore and UserPrefsData, and the level flags are mirrored in fields.
 */
#include "game/analytics/AnalyticsTracker.h"

#include <cmath>
#include <exception>

#include "engine/core/Clock.h"
#include "engine/core/Format.h"
#include "game/framework/DebugLog.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UserPrefsData.h"
#include "platform/Services.h"

namespace game {

namespace {
using platform::AnalyticsService;

void Debug(const std::string& line) { DebugLog::LogAtLevel(line, DebugLogLevel::EM_DEBUGGER_LOG); }
}  // namespace

int& AnalyticsTracker::LevelFlag(int index) {
    // Same order as kLevelMilestones and kLevelFlagKeys, since one index from 0 to 5 is used for
    // all three.
    int* flags[6] = {&mIsReportLevel20, &mIsReportLevel40,  &mIsReportLevel60,
                     &mIsReportLevel80, &mIsReportLevel100, &mIsReportLevel150};
    return *flags[index];
}

void AnalyticsTracker::SetUp() {
    if (analyticsInitialized) return;
    auto& a = platform::Services::Analytics();
    a.SetCollectionEnabled(true);
    a.SetUserProperty(AnalyticsService::kUserPropertySignUpMethod, "Google");
    a.SetUserId(DeviceInfo::GetDeviceId());
    a.SetSessionTimeout(30 * 60);
    // Set last, so if a service call throws, the next SetUp goes through all the steps again.
    analyticsInitialized = true;
}

void AnalyticsTracker::ReportAdRevenue(const AdRevenueInfo& info) {
    if (!analyticsInitialized) return;
    auto& prefs = PrefsStore::Instance();
    // Written as a negated >= so that NaN is rejected too; a plain test for below 0 would let it
    // through.
    if (!(info.Revenue >= 0) || !std::isfinite(info.Revenue)) {
        // Would poison the running total for good.
        Debug("ReportAdRevenue: revenue out of range, not counted: " + FormatUtils::GeneralNumber(info.Revenue));
        return;
    }
    // The stored total is written at the end of this block, so an impression whose event throws is
    // not added to it.
    try {
        auto& a = platform::Services::Analytics();
        const platform::AnalyticsParams params = {
            {AnalyticsService::kParamAdPlatform, SdkConfigAccess::GetMediationPlatformName()},
            {AnalyticsService::kParamAdSource, info.NetworkName},
            {AnalyticsService::kParamAdFormat, info.AdFormat},
            {AnalyticsService::kParamAdUnitName, info.AdUnitIdentifier},
            {AnalyticsService::kParamValue, info.Revenue},
            {AnalyticsService::kParamCurrency, std::string("USD")},
        };
        a.LogEvent(AnalyticsService::kEventAdImpression, params);
        a.LogEvent("Ad_Impression_Revenue", params);
        float total = prefs.Get<float>(kTotalRevenueKey, 0.0f) + static_cast<float>(info.Revenue);
        // The event carries the whole sum, not the step, and the total then restarts at 0 without
        // keeping what lies above the step.
        if (total >= kTotalRevenueStep) {
            a.LogEvent("Total_Ads_Revenue_001", {{AnalyticsService::kParamValue, static_cast<double>(total)},
                                                 {AnalyticsService::kParamCurrency, std::string("USD")}});
            total = 0;
        }
        prefs.Set<float>(kTotalRevenueKey, total);
    } catch (const std::exception&) {
        // The service's own failures do not reach the ad front.
    }
    Debug("ReportAdRevenue: " + FormatUtils::GeneralNumber(info.Revenue));
    // Also reached after a caught failure.
    prefs.Save(true);
}

void AnalyticsTracker::ReportLevelMilestone(int level) {
    auto& prefs = PrefsStore::Instance();
    // Stored flags are read on the first report only; later ones rely on the fields.
    if (!mIsReported) {
        for (int i = 0; i < 6; ++i) LevelFlag(i) = prefs.Get<int>(kLevelFlagKeys[i], 0);
        mIsReported = true;
    }
    // The first reached entry without a flag is sent and ends the call; others that are due wait
    // for later calls, one each.
    for (int i = 0; i < 6; ++i) {
        if (level < kLevelMilestones[i] || LevelFlag(i) != 0) continue;
        platform::Services::Analytics().LogEvent(engine::Format("af_level_{0}", kLevelMilestones[i]),
                                                 {{AnalyticsService::kParamLevel, int64_t{kLevelMilestones[i]}}});
        // Marked only after LogEvent returns, so a milestone whose event throws stays due.
        prefs.Set<int>(kLevelFlagKeys[i], 1);
        LevelFlag(i) = 1;
        return;
    }
}

void AnalyticsTracker::OnRewardedVideoWatched() {
    auto& u = UserPrefsData::Instance();
    auto& a = platform::Services::Analytics();
    // block restarts after 20 videos while total runs on: after the 20th video they are 0 and 20,
    // after the next 1 and 21. The restart therefore does not disturb the test for multiples of
    // 15.
    const int block = u.GetReportTrackerWatchAD() + 1;
    const int total = u.GetReportTrackerWatchAD_R1() + 1;
    u.SetReportTrackerWatchAD(block);
    u.SetReportTrackerWatchAD_R1(total);
    const int64_t installed = u.GetFirstInstallTime();
    const int64_t age = engine::Clock::UtcNowSeconds() - installed;
    // The age test also rejects a clock that stands before the install time. block > 7 first holds
    // at the 8th video, and the flag keeps the event to one.
    if (installed > 0 && age >= 0 && age < 86400 && block > 7 && !u.GetReportTrackerFirstDayVideo()) {
        a.LogEvent("firstday_reward_video_8", {{AnalyticsService::kParamValue, int64_t{block}}});
        u.SetReportTrackerFirstDayVideo(true);
    }
    // Holds at 15, 30 and so on, but only the first is sent because of the flag.
    if (total % 15 == 0 && !u.GetReportTrackerFirstDayVideo_R1()) {
        a.LogEvent("reward_video_15", {{AnalyticsService::kParamValue, int64_t{total}}});
        u.SetReportTrackerFirstDayVideo_R1(true);
    }
    if (block > 19) {
        a.LogEvent("video_20", {{AnalyticsService::kParamValue, int64_t{block}}});
        u.SetReportTrackerWatchAD(0);
    }
}

// The level flags are cleared separately from the singleton. Their stored values remain, and
// clearing mIsReported makes the next level report read them again.
void AnalyticsTracker::ResetForTests() {
    Singleton<AnalyticsTracker>::ResetForTests();
    mIsReported = false;
    mIsReportLevel20 = mIsReportLevel40 = mIsReportLevel60 = 0;
    mIsReportLevel80 = mIsReportLevel100 = mIsReportLevel150 = 0;
}

}  // namespace game
