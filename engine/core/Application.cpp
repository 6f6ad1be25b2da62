/*
 * Keeps the process-wide state in one AppState that the static methods reach through S(), without
 * locking. Quit, pause and focus listeners draw ids from one counter, so RemoveListener needs only
 * the id, not the kind. An event goes first to the components, if the hook is installed, and then
 * to the listeners in the order they were added. Quit only raises quitRequested; SendQuit is what
 * delivers the event.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct AppState {
    std::string persistent;
    std::string data;
    int targetFrameRate = 60;
    bool headless = false;
    bool focused = true;
    bool quitting = false;
    bool quitRequested = false;
    int nextId = 1;
    std::map<int, Application::Listener> quit;
    std::map<int, Application::BoolListener> pause;
    std::map<int, Application::BoolListener> focus;
};
AppState& S() {
    static AppState s;
    return s;
}
// Calls copies of the listeners, so one that adds or removes listeners does not disturb the loop.
// A listener removed during the round is still called in it, and one added waits for the next
// event.
template <typename M, typename... A> void Call(const M& m, A... a) {
    std::vector<typename M::mapped_type> copy;
    for (auto& [id, l] : m) copy.push_back(l);
    for (auto& l : copy) l(a...);
}
}  // namespace

// The runtime installs this to forward application events to components.
void (*g_applicationEventHook)(int kind, bool value) = nullptr;

namespace {
void SendApplicationEventToComponents(int kind, bool value) {
    if (g_applicationEventHook) g_applicationEventHook(kind, value);
}
}  // namespace

const std::string& Application::persistentDataPath() {
    // Empty means not set: the default is worked out on first use and kept, and setting an empty
    // path brings it back at the next read.
    if (S().persistent.empty()) S().persistent = DefaultPersistentDataPath();
    return S().persistent;
}
void Application::SetPersistentDataPath(const std::string& path) { S().persistent = path; }
const std::string& Application::dataPath() { return S().data; }
void Application::SetDataPath(const std::string& path) { S().data = path; }

std::string Application::DefaultPersistentDataPath() {
    // A variable that is set but empty counts as missing. With neither usable, the folder is
    // relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/bubbleshooter";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/bubbleshooter";
    return "./bubbleshooter-data";
}

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
const std::string& Application::version() {
    static const std::string v = "1.0.0";
    return v;
}
const std::string& Application::identifier() {
    static const std::string id = "com.grelby.bubbleshooter";
    return id;
}
const std::string& Application::platformName() {
    static const std::string p = "Android";  // the game's platform folder and server platform name
    return p;
}
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool on) { S().headless = on; }
bool Application::isFocused() { return S().focused; }
bool Application::isQuitting() { return S().quitting; }
bool Application::quitRequested() { return S().quitRequested; }
void Application::Quit() { S().quitRequested = true; }

int Application::AddQuitListener(Listener l) {
    int id = S().nextId++;
    S().quit[id] = std::move(l);
    return id;
}
int Application::AddPauseListener(BoolListener l) {
    int id = S().nextId++;
    S().pause[id] = std::move(l);
    return id;
}
int Application::AddFocusListener(BoolListener l) {
    int id = S().nextId++;
    S().focus[id] = std::move(l);
    return id;
}
void Application::RemoveListener(int id) {
    S().quit.erase(id);
    S().pause.erase(id);
    S().focus.erase(id);
}

void Application::SendPause(bool paused) {
    SendApplicationEventToComponents(1, paused);
    Call(S().pause, paused);
}
void Application::SendFocus(bool focused) {
    S().focused = focused;
    SendApplicationEventToComponents(2, focused);
    Call(S().focus, focused);
}
void Application::SendQuit() {
    if (S().quitting) return;
    // Set before anything is called, so a listener that calls SendQuit again returns at the check
    // above.
    S().quitting = true;
    SendApplicationEventToComponents(0, true);
    Call(S().quit);
}

void Application::ResetForTests() {
    auto keepPersistent = S().persistent;
    auto keepData = S().data;
    // Drops every listener and restarts ids at 1, so an id kept from before can later name a
    // different listener.
    S() = AppState{};
    S().persistent = keepPersistent;
    S().data = keepData;
}

}  // namespace engine
