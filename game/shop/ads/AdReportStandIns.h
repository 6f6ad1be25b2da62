#pragma once
// Stand-ins for the revenue and impression reports of the analytics issues:
// each logs once, records the call for tests and sends nothing. The issue that
// builds a reporter replaces its call in the front and deletes it here.

#include <string>
#include <vector>

#include "game/shop/ads/AdImpressionInfo.h"

namespace game::standin {

void AdMilestoneReporterReportAdRevenue(const AdImpressionInfo& info);
void AdValueReporterAddAdValue(double revenue);
void AnalyticsHubReportVideoImpression(const AdImpressionInfo& info, const std::string& placement);
void AnalyticsHubReportInterstitialImpression(const AdImpressionInfo& info, const std::string& placement);
// The crash reporter's log at error level; written to the game's log meanwhile.
void CrashReporterLogError(const std::string& text);

// Tests: every call above as "Name" or "Name:value", oldest first; the named
// stand-in (its name as recorded) throws from now on; forget both.
const std::vector<std::string>& AdReports();
void FailAdReportForTests(const std::string& name);
void ResetAdReportsForTests();

}  // namespace game::standin
