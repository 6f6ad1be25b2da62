/*
 * Formats an engine log message as a text entry and appends it to the file of the current local
 * day. Register hooks WriteCrashLog into the engine log, and Unregister uses the stored listener
 * id to take it out again. Hooking and writing have separate locks, so neither waits for the other
 * here.
 */
#include "game/startup/CrashLogWriter.h"

#include <filesystem>
#include <fstream>
#include <mutex>

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/Format.h"

namespace game {

namespace {
// Never freed: a message logged during static destruction still finds a valid lock.
std::mutex& LockObj() {
    static auto* m = new std::mutex();
    return *m;
}
std::mutex& RegistrationLock() {
    static auto* m = new std::mutex();
    return *m;
}
// 0 means not hooked; guarded by RegistrationLock.
int g_listenerId = 0;
}  // namespace

std::string CrashLogWriter::LogFolder() { return engine::Application::persistentDataPath() + "/log"; }

std::string CrashLogWriter::FileNameFor(int year, int month, int day) {
    return engine::Format("{0}{1:D2}{2:D2}.log", year, month, day);
}

void CrashLogWriter::WriteCrashLog(const std::string& message, const std::string& stackTrace, engine::LogType type) {
    std::lock_guard lk(LockObj());
    if (type != engine::LogType::Error && type != engine::LogType::Assert && type != engine::LogType::Exception) return;
    try {
        namespace fs = std::filesystem;
        std::error_code ec;
        const std::string folder = LogFolder();
        // The outcome is not checked: without a folder the open below fails and the entry is
        // dropped.
        fs::create_directories(folder, ec);
        // Read once, so the file name and the entry's time agree even at midnight.
        const engine::CivilTime now = engine::Clock::LocalNow();
        const std::string file = folder + "/" + FileNameFor(now.year, now.month, now.day);
        // Asked before the open, which would itself create the file and make the answer
        // meaningless.
        const bool existed = fs::exists(file, ec);

        std::string entry;
        // The previous entry ends without a line break: the separator starts its own line.
        if (existed) entry += std::string("\n") + szSeparator + "\n";
        entry += engine::Format("[time]:{0:D2}:{1:D2}:{2:D2} {3}\n", now.hour, now.minute, now.second, now.millisecond);
        entry += std::string("[type]:") + engine::LogTypeName(type) + "\n";
        entry += "[exception message]:" + message + "\n";
        entry += "[stack trace]:" + stackTrace;

        // Binary mode keeps each "\n" as one byte on every platform.
        std::ofstream out(file, existed ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
        if (out) out << entry;
    } catch (...) {
        // A crash log that cannot be written must not take the game down.
    }
}

void CrashLogWriter::Register() {
    std::lock_guard lk(RegistrationLock());
    if (g_listenerId != 0) return;
    g_listenerId = engine::Log::AddListener(&CrashLogWriter::WriteCrashLog);
}

void CrashLogWriter::Unregister() {
    std::lock_guard lk(RegistrationLock());
    if (g_listenerId == 0) return;
    engine::Log::RemoveListener(g_listenerId);
    g_listenerId = 0;
}

bool CrashLogWriter::IsRegistered() {
    std::lock_guard lk(RegistrationLock());
    return g_listenerId != 0;
}

}  // namespace game
