#include "game/shop/ads/AdReportStandIns.h"

#include <set>
#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
std::vector<std::string>& Reports() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
std::set<std::string>& Failing() {
    static auto* s = new std::set<std::string>();
    return *s;
}
void Record(const char* name, const std::string& value = {}) {
    NoteOnce(std::string(name) + " is only logged (no analytics yet)");
    Reports().push_back(value.empty() ? std::string(name) : std::string(name) + ":" + value);
    if (Failing().count(name)) throw std::runtime_error(std::string(name) + " failed");
}
std::string Text(const AdImpressionInfo& info) {
    return engine::Format("{0}|{1}|{2}", info.networkName, info.networkPlacement, info.revenue);
}
}  // namespace

void AdMilestoneReporterReportAdRevenue(const AdImpressionInfo& info) {
    Record("AdMilestoneReporter.ReportAdRevenue", Text(info));
}
void AdValueReporterAddAdValue(double revenue) { Record("AdValueReporter.AddAdValue", engine::Format("{0}", revenue)); }
void AnalyticsHubReportVideoImpression(const AdImpressionInfo& info, const std::string& placement) {
    Record("AnalyticsHub.ReportVideoImpression", Text(info) + "|" + placement);
}
void AnalyticsHubReportInterstitialImpression(const AdImpressionInfo& info, const std::string& placement) {
    Record("AnalyticsHub.ReportInterstitialImpression", Text(info) + "|" + placement);
}
void CrashReporterLogError(const std::string& text) {
    NoteOnce("crash reporter logs go to the game's log (no crash reporter yet)");
    Reports().push_back("CrashReporter.LogError:" + text);
    engine::Log::Info("[crash log] " + text);
}

const std::vector<std::string>& AdReports() { return Reports(); }
void FailAdReportForTests(const std::string& name) { Failing().insert(name); }
void ResetAdReportsForTests() {
    Reports().clear();
    Failing().clear();
}

}  // namespace game::standin
