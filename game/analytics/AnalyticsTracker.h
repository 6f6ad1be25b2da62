#pragma once
// The analytics service's tracker: paid-impression revenue (with a running
// total reported every 0.01), level milestones and rewarded-video milestones.
// The level flags live under keys of their own; the ad-revenue reporter keeps
// its level milestones apart.

#include <cstdint>
#include <string>

#include "game/analytics/AdRevenueInfo.h"
#include "game/framework/Singleton.h"

namespace game {

class AnalyticsTracker : public Singleton<AnalyticsTracker> {
public:
    static constexpr int kLevelMilestones[6] = {20, 40, 60, 80, 100, 150};
    static constexpr const char* kLevelFlagKeys[6] = {"fireb_level20", "fireb_level40",  "fireb_level60",
                                                      "fireb_level80", "fireb_level100", "fireb_level150"};
    static constexpr const char* kTotalRevenueKey = "fireb_total_ad_revenue";
    static constexpr float kTotalRevenueStep = 0.01f;

    bool analyticsInitialized = false;
    static inline bool mIsReported = false;
    static inline int mIsReportLevel20 = 0;
    static inline int mIsReportLevel40 = 0;
    static inline int mIsReportLevel60 = 0;
    static inline int mIsReportLevel80 = 0;
    static inline int mIsReportLevel100 = 0;
    static inline int mIsReportLevel150 = 0;

    void Init() { SetUp(); }
    void SetUp();
    // Ignored until set up; a revenue that is negative or not a number is not counted.
    void ReportAdRevenue(const AdRevenueInfo& info);
    // At most one milestone per call: the lowest one due.
    void ReportLevelMilestone(int level);
    void OnRewardedVideoWatched();

    static void ResetForTests();

private:
    friend class Singleton<AnalyticsTracker>;
    AnalyticsTracker() = default;
    static int& LevelFlag(int index);
};

}  // namespace game
