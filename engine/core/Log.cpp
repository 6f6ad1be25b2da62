/*
 * Sends each message to the console, an optional file, an optional capture buffer and the
 * listeners, in that order. Settings and sinks live in one state object behind one mutex, which
 * Write and the setters lock.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    std::mutex mu;
    bool console = true;
    int consoleMinimum = 3;  // rank: 3 Log, 2 Warning, 1 Error
    FILE* file = nullptr;
    std::map<int, Log::Listener> listeners;
    int nextId = 1;
    bool capture = false;
    std::deque<std::string> captured;
};
LogState& S() {
    static LogState* s = new LogState();  // never destroyed: logging works during shutdown
    return *s;
}
// Gives graver types a smaller number, since the enum's own values do not run in order of
// severity. With the minimum at Warning (2), errors (1) print and plain logs (3) do not.
int Rank(LogType t) {
    switch (t) {
        case LogType::Log: return 3;
        case LogType::Warning: return 2;
        default: return 1;
    }
}
}  // namespace

const char* LogTypeName(LogType t) {
    switch (t) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

// The views are copied into strings first, because a string_view need not end in the null
// character that %s requires, and listeners take std::string.
void Log::Write(LogType type, std::string_view message, std::string_view stack) {
    std::string msg(message);
    std::string st(stack);
    std::vector<Listener> listeners;
    {
        std::lock_guard lk(S().mu);
        auto& s = S();
        if (s.console && Rank(type) <= s.consoleMinimum) {
            FILE* out = type == LogType::Log ? stdout : stderr;
            if (type == LogType::Log) std::fprintf(out, "%s\n", msg.c_str());
            else std::fprintf(out, "[%s] %s\n", LogTypeName(type), msg.c_str());
            std::fflush(out);
        }
        if (s.file) {
            std::fprintf(s.file, "[%s] %s\n", LogTypeName(type), msg.c_str());
            if (!st.empty()) std::fprintf(s.file, "%s\n", st.c_str());
            std::fflush(s.file);
        }
        if (s.capture) {
            s.captured.push_back(msg);
            // Keeps the newest 4096 messages.
            if (s.captured.size() > 4096) s.captured.pop_front();
        }
        listeners.reserve(s.listeners.size());
        // Listeners are copied under the lock and called after it is released, so one may log or
        // remove itself without deadlocking on the non-recursive mutex. One removed in the
        // meantime can still get this message.
        for (auto& [id, l] : s.listeners) listeners.push_back(l);
    }
    for (auto& l : listeners) {
        try {
            l(msg, st, type);
        } catch (...) {
            // A failing listener must not take logging down with it.
        }
    }
}

int Log::AddListener(Listener l) {
    std::lock_guard lk(S().mu);
    int id = S().nextId++;
    S().listeners[id] = std::move(l);
    return id;
}

void Log::RemoveListener(int id) {
    std::lock_guard lk(S().mu);
    S().listeners.erase(id);
}

void Log::SetConsole(bool on) {
    std::lock_guard lk(S().mu);
    S().console = on;
}

void Log::SetConsoleMinimum(LogType minimum) {
    std::lock_guard lk(S().mu);
    S().consoleMinimum = Rank(minimum);
}

// The previous file is closed first, so a failed open returns false and leaves no file sink.
// Existing content is kept, as the file is opened for appending.
bool Log::SetFile(const std::string& path) {
    std::lock_guard lk(S().mu);
    if (S().file) {
        std::fclose(S().file);
        S().file = nullptr;
    }
    if (path.empty()) return true;
    S().file = std::fopen(path.c_str(), "a");
    return S().file != nullptr;
}

void Log::SetCapture(bool on) {
    std::lock_guard lk(S().mu);
    S().capture = on;
    if (!on) S().captured.clear();
}

std::vector<std::string> Log::Captured() {
    std::lock_guard lk(S().mu);
    return {S().captured.begin(), S().captured.end()};
}

void Log::ClearCaptured() {
    std::lock_guard lk(S().mu);
    S().captured.clear();
}

}  // namespace engine
