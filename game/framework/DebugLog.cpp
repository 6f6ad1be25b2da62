/*
 * Forwards messages to the engine log, with the level forms first consulting the two flags that
 * SetDebugGate stores. Until that is called both flags are false, so LogAtLevel writes while
 * LogAtLevelIfConfigOn stays silent.
 */
#include "game/framework/DebugLog.h"

#include "engine/core/Log.h"

namespace game {

void DebugLog::Log(std::string_view message) { engine::Log::Info(message); }

void DebugLog::LogAtLevel(std::string_view message, DebugLogLevel level) {
    if (IsDebug()) WriteAtLevel(message, level);
}

void DebugLog::LogAtLevelIfConfigOn(std::string_view message, DebugLogLevel level) {
    if (IsDebugConfigured()) WriteAtLevel(message, level);
}

void DebugLog::SetDebugGate(bool configLoaded, bool configIsDebug) {
    s_configLoaded = configLoaded;
    // The debug flag counts only with a loaded asset: (false, true) stores false.
    s_configIsDebug = configLoaded && configIsDebug;
}

void DebugLog::WriteAtLevel(std::string_view message, DebugLogLevel level) {
    switch (level) {
        case DebugLogLevel::EM_DEBUGGER_LOG: engine::Log::Info(message); break;
        case DebugLogLevel::EM_DEBUGGER_WARNNING: engine::Log::Warning(message); break;
        case DebugLogLevel::EM_DEBUGGER_ERROR: engine::Log::Error(message); break;
        default: break;  // unknown levels write nothing
    }
}

}  // namespace game
