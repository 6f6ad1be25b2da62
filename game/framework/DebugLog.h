#pragma once
// Plain diagnostic lines on the engine log: Log always writes; the level forms
// write only while the game is in debug mode. The debug gate is set by the game
// service from its configuration asset; any thread may read it.

#include <atomic>
#include <string_view>

namespace game {

// "WARNNING" is the game's own spelling, kept on purpose.
enum class DebugLogLevel { EM_DEBUGGER_LOG = 0, EM_DEBUGGER_WARNNING = 1, EM_DEBUGGER_ERROR = 2 };

class DebugLog {
public:
    static void Log(std::string_view message);
    // While IsDebug(): info, warning or error by level; other levels write nothing.
    static void LogAtLevel(std::string_view message, DebugLogLevel level);
    // The same, only while IsDebugConfigured().
    static void LogAtLevelIfConfigOn(std::string_view message, DebugLogLevel level);

    // The gate as the configuration asset sets it: no asset counts as debug.
    static void SetDebugGate(bool configLoaded, bool configIsDebug);
    // True when no configuration asset is loaded or its debug flag is set.
    static bool IsDebug() { return !s_configLoaded || s_configIsDebug; }
    // True only when the asset is loaded and its debug flag is set.
    static bool IsDebugConfigured() { return s_configLoaded && s_configIsDebug; }
    static bool IsConfigLoaded() { return s_configLoaded; }

private:
    static void WriteAtLevel(std::string_view message, DebugLogLevel level);

    static inline std::atomic<bool> s_configLoaded{false};
    static inline std::atomic<bool> s_configIsDebug{false};
};

}  // namespace game
