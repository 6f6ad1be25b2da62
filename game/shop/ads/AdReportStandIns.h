#pragma once
// The crash reporter's log, a stand-in until the outside-service start-up
// brings the crash reporter: it logs once, records the call for tests and
// writes the text to the game's log.

#include <string>
#include <vector>

namespace game::standin {

// The crash reporter's log at error level; written to the game's log meanwhile.
void CrashReporterLogError(const std::string& text);

// Tests: every call above as "CrashReporter.LogError:text", oldest first; forget them.
const std::vector<std::string>& AdReports();
void ResetAdReportsForTests();

}  // namespace game::standin
