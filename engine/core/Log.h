#pragma once
// Engine logging: levels, sinks (console, file) and listeners that receive
// every message, possibly from another thread (the crash-log writer hooks in here).

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Format.h"

namespace engine {

// Same order as the engine the game was written for.
enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType t);

class Log {
public:
    using Listener = std::function<void(const std::string& message, const std::string& stack, LogType type)>;

    static void Write(LogType type, std::string_view message, std::string_view stack = {});
    static void Info(std::string_view m) { Write(LogType::Log, m); }
    static void Warning(std::string_view m) { Write(LogType::Warning, m); }
    static void Error(std::string_view m) { Write(LogType::Error, m); }
    static void Exception(std::string_view m, std::string_view stack = {}) { Write(LogType::Exception, m, stack); }

    template <typename... A> static void Infof(std::string_view p, A&&... a) { Info(Format(p, std::forward<A>(a)...)); }
    template <typename... A> static void Warningf(std::string_view p, A&&... a) {
        Warning(Format(p, std::forward<A>(a)...));
    }
    template <typename... A> static void Errorf(std::string_view p, A&&... a) {
        Error(Format(p, std::forward<A>(a)...));
    }

    // Listeners are called on the thread that logged, outside the sink lock.
    static int AddListener(Listener l);
    static void RemoveListener(int id);

    static void SetConsole(bool on);
    // Messages below this level (Log < Warning < Error) are not printed to the console.
    static void SetConsoleMinimum(LogType minimum);
    static bool SetFile(const std::string& path);  // empty path closes the file sink
    // Test support: the last messages written, newest last (bounded).
    static void SetCapture(bool on);
    static std::vector<std::string> Captured();
    static void ClearCaptured();
};

}  // namespace engine
