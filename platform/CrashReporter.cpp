/*
 * Keeps recent handled exceptions and log lines in two separate queues behind one mutex, and
 * repeats each entry in the game's log. Readers get copies, so they can walk them without holding
 * the lock.
 */
#include "platform/CrashReporter.h"

#include <deque>
#include <mutex>

#include "engine/core/Log.h"

namespace platform {

namespace {
struct Store {
    std::mutex mu;
    std::deque<HandledException> reports;
    std::deque<std::string> errorLog;
};
Store& S() {
    static auto* s = new Store();  // reports may arrive while statics are torn down
    return *s;
}
}  // namespace

// The inner scope releases the mutex before logging: it is not recursive, so a log handler that
// called back into the reporter would otherwise deadlock.
void CrashReporter::ReportHandledException(std::string_view message, std::string_view detail) {
    {
        std::lock_guard lk(S().mu);
        S().reports.push_back({std::string(message), std::string(detail)});
        // With 32 kept, the 33rd report pushes out the first.
        if (S().reports.size() > kKeptReports) S().reports.pop_front();
    }
    engine::Log::Error("[crash reporter] handled exception " + std::string(message) + ": " + std::string(detail));
}

void CrashReporter::LogError(std::string_view text) {
    {
        std::lock_guard lk(S().mu);
        S().errorLog.emplace_back(text);
        if (S().errorLog.size() > kKeptReports) S().errorLog.pop_front();
    }
    engine::Log::Info("[crash reporter] log: " + std::string(text));
}

std::vector<std::string> CrashReporter::ErrorLog() {
    std::lock_guard lk(S().mu);
    return {S().errorLog.begin(), S().errorLog.end()};
}

std::vector<HandledException> CrashReporter::Reports() {
    std::lock_guard lk(S().mu);
    return {S().reports.begin(), S().reports.end()};
}

void CrashReporter::ResetForTests() {
    std::lock_guard lk(S().mu);
    S().reports.clear();
    S().errorLog.clear();
}

}  // namespace platform
