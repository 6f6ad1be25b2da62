#pragma once
// One-off milestone events for the attribution and social network services:
// level milestones, counts of rewarded and interstitial advertisements, and
// the advertising revenue of the first three days. Per install: the flags are
// never cleared. Main thread only.

#include <cstdint>

#include "game/analytics/AdRevenueInfo.h"

namespace game {

class AdMilestoneReporter {
public:
    static constexpr int mLevel20 = 20, mLevel40 = 40, mLevel60 = 60, mLevel80 = 80, mLevel100 = 100, mLevel150 = 150;
    static constexpr int kLevels[6] = {mLevel20, mLevel40, mLevel60, mLevel80, mLevel100, mLevel150};
    static constexpr const char* kLevelFlagKeys[6] = {"af_level20_r1", "af_level40_r1",  "af_level60_r1",
                                                      "af_level80_r1", "af_level100_r1", "af_level150_r1"};
    static constexpr int mWathVideo = 15;
    static constexpr int mWathVideo_r1 = 10;
    static constexpr int mWatchInter = 20;
    static constexpr int kFirstDayVideos = 8;
    static constexpr int kFirstDayInterstitials = 15;
    static constexpr int kInterstitialRepeat = 35;
    static constexpr int64_t Third_DAY = 259200;
    static constexpr float kRevenueThreshold = 0.7f;
    static constexpr const char* kRevenueKey = "fab_bss_val";

    static inline int mIsReportLevel20 = 0, mIsReportLevel40 = 0, mIsReportLevel60 = 0, mIsReportLevel80 = 0,
                      mIsReportLevel100 = 0, mIsReportLevel150 = 0;
    static inline bool mIsReported = false;

    // At most one milestone per call, the lowest one due; nothing while the social service is not initialised.
    static void ReportLevelMilestone(int level);
    static void OnRewardedAdWatched();
    static void OnInterstitialShown();
    // Sums the impression revenues of the first three days; 0.7 or more goes out and restarts the sum.
    static void ReportAdRevenue(const AdRevenueInfo& impression);

    static void ResetForTests();

private:
    static int& LevelFlag(int index);
};

}  // namespace game
