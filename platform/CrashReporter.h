#pragma once
// The crash reporter the game talks to. Here a local stand-in: a handled
// exception is written to the log as an error and the last reports are kept
// (tests and tools read them). Any thread.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HandledException {
    std::string message;  // what the report is filed under
    std::string detail;
};

class CrashReporter {
public:
    static constexpr size_t kKeptReports = 32;

    // A failure the game caught and went on from.
    static void ReportHandledException(std::string_view message, std::string_view detail);
    // A line for the reporter's log at error level (also written to the game's log).
    static void LogError(std::string_view text);
    // The last reports and log lines, oldest first.
    static std::vector<HandledException> Reports();
    static std::vector<std::string> ErrorLog();
    static void ResetForTests();
};

}  // namespace platform
