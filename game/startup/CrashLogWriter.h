#pragma once
// Writes errors, asserts and exceptions of any thread to one log file per
// local day: <data folder>/log/YYYYMMDD.log. Entries of different threads
// never interleave (one lock). Failures to write lose the entry silently.

#include <string>

#include "engine/core/Log.h"

namespace game {

class CrashLogWriter {
public:
    static constexpr const char* szSeparator = "--------------------------------------------------";

    // The engine's log-message callback; any thread.
    static void WriteCrashLog(const std::string& message, const std::string& stackTrace, engine::LogType type);

    // Hooks the writer into the engine log (once; a second call keeps the first).
    static void Register();
    static void Unregister();
    static bool IsRegistered();

    // The folder and today's file name ("20260101.log").
    static std::string LogFolder();
    static std::string FileNameFor(int year, int month, int day);
};

}  // namespace game
