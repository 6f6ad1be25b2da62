#pragma once
// Plain diagnostic lines on the engine log: Log always writes; the level forms
// write only while the game service is in debug mode.

#include <string_view>

namespace game {

enum class DebugLogLevel { EM_DEBUGGER_LOG = 0, EM_DEBUGGER_WARNNING = 1, EM_DEBUGGER_ERROR = 2 };

class DebugLog {
public:
    static void Log(std::string_view message);
    // While GameService::isDebug(): info, warning or error by level; other levels write nothing.
    static void LogAtLevel(std::string_view message, DebugLogLevel level);
    // The same, only while GameService::IsDebugConfigured().
    static void LogAtLevelIfConfigOn(std::string_view message, DebugLogLevel level);

private:
    static void WriteAtLevel(std::string_view message, DebugLogLevel level);
};

}  // namespace game
