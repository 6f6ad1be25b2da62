/*
 * Appends each crash-log text to one process-wide list, which AdReports exposes by reference and
 * ResetAdReportsForTests empties.
 */
#include "game/shop/ads/AdReportStandIns.h"

#include "engine/core/Log.h"
#include "game/framework/FrameworkStandIns.h"

namespace game::standin {

namespace {
// Never deleted, so the list stays usable while other statics are destroyed at exit.
std::vector<std::string>& Reports() {
    static auto* v = new std::vector<std::string>();
    return *v;
}
}  // namespace

void CrashReporterLogError(const std::string& text) {
    NoteOnce("crash reporter logs go to the game's log (no crash reporter yet)");
    Reports().push_back("CrashReporter.LogError:" + text);
    engine::Log::Info("[crash log] " + text);
}

const std::vector<std::string>& AdReports() { return Reports(); }
void ResetAdReportsForTests() { Reports().clear(); }

}  // namespace game::standin
