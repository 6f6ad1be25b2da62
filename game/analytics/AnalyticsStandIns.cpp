/*
 * Logs a note once for each distinct text and runs the analytics tracker's milestones for levels
 * and rewarded videos; interstitials get the note alone.
 */
#include "game/analytics/AnalyticsStandIns.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/analytics/AnalyticsTracker.h"

namespace game::standin {

namespace {
// Allocated and never freed, so it stays usable while other statics are destroyed at exit.
std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}
void Note(const std::string& what) {
    // insert reports true only for a text not yet in the set.
    if (Said().insert(what).second) engine::Log::Info("[stand-in] " + what);
}
}  // namespace

void AdMilestoneReportLevel(int level) {
    Note("level milestones: only the analytics tracker's (no ad-revenue reporter yet)");
    AnalyticsTracker::Instance().ReportLevelMilestone(level);
}

void AdMilestoneReportInterstitial() { Note("interstitial milestones are not reported (no ad-revenue reporter yet)"); }

void AdMilestoneReportRewardVideo() {
    Note("rewarded-video milestones: only the analytics tracker's (no ad-revenue reporter yet)");
    AnalyticsTracker::Instance().OnRewardedVideoWatched();
}

void ResetAnalyticsStandInsForTests() { Said().clear(); }

}  // namespace game::standin
