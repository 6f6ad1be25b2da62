#pragma once
// Process-level facts and events: data folders, frame rate, quit, focus and pause.

#include <functional>
#include <string>

namespace engine {

class Application {
public:
    // The player's data folder (stored settings, logs, downloads). Set by the app
    // from --data-dir or the XDG data home; tests point it at a temporary folder.
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(const std::string& path);
    // Where the built-in assets live.
    static const std::string& dataPath();
    static void SetDataPath(const std::string& path);
    static std::string DefaultPersistentDataPath();  // $XDG_DATA_HOME/bubbleshooter or ~/.local/share/bubbleshooter

    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);  // <= 0: as fast as possible
    static const std::string& version();
    static const std::string& identifier();
    static const std::string& platformName();  // "Android", "Linux" ...
    static bool isHeadless();
    static void SetHeadless(bool on);
    static bool isFocused();
    static bool isQuitting();
    static bool quitRequested();

    // Ends the frame loop after the current frame.
    static void Quit();

    using BoolListener = std::function<void(bool)>;
    using Listener = std::function<void()>;
    static int AddQuitListener(Listener l);
    static int AddPauseListener(BoolListener l);
    static int AddFocusListener(BoolListener l);
    static void RemoveListener(int id);

    // Raised by the platform backend (window events) or by tests.
    static void SendPause(bool paused);
    static void SendFocus(bool focused);
    static void SendQuit();  // components get OnApplicationQuit, listeners run once

    static void ResetForTests();
};

}  // namespace engine
