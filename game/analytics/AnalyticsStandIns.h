#pragma once
// Stand-ins for the analytics Parts that later issues build. Each logs one
// line the first time it runs.

namespace game::standin {

// The milestone reports of the ad-revenue reporter after a won level, an
// interstitial and a rewarded video. Here only the analytics tracker's own
// milestones run (the reporter's attribution and social milestones do not).
void AdMilestoneReportLevel(int level);
void AdMilestoneReportInterstitial();
void AdMilestoneReportRewardVideo();

// Tests only.
void ResetAnalyticsStandInsForTests();

}  // namespace game::standin
