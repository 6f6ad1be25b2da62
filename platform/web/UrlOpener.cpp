/*
 * Checks an address, then either records it or passes it to a child process, depending on one
 * launch switch. The switch, the scripted outcome and the recorded list share one static object
 * without a lock, so calls belong on a single thread. A refused address is neither recorded nor
 * launched.
 */
#include "platform/web/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "engine/core/Log.h"
#include "platform/web/UrlText.h"

extern char** environ;

namespace platform {

namespace {
struct State {
    bool launch = false;
    std::optional<OpenResult> scripted;
    std::vector<std::string> recorded;
};
State& S() {
    static State s;
    return s;
}

#ifdef __APPLE__
constexpr const char* kOpener = "open";
#else
constexpr const char* kOpener = "xdg-open";
#endif

// Success here means only that the opener program was started; its own exit status is collected
// and dropped.
OpenResult Launch(const std::string& url) {
    std::string program = kOpener;
    // argv takes mutable pointers, so the constant texts are copied into locals that outlive the
    // spawn call.
    std::string arg = url;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Descriptors 1 and 2 are redirected so the opener's chatter stays out of the game's output.
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", 1, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", 1, 0);
    const int rc = posix_spawnp(&pid, kOpener, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return {false, engine::Format("{0} could not be started (error {1})", kOpener, rc)};
    // The opener returns quickly; reap it off the main thread.
    std::thread([pid] {
        int status = 0;
        // Without this wait the ended child would remain a zombie; pid is captured by value
        // because Launch returns first.
        waitpid(pid, &status, 0);
    }).detach();
    return {true, {}};
}
}  // namespace

std::string UrlOpener::Refusal(const std::string& url) {
    const std::string scheme = UrlText::Scheme(url);
    if (scheme != "http" && scheme != "https" && scheme != "mailto")
        return "only http, https and mailto addresses are opened";
    if (!UrlText::IsPlainAddress(url)) return "the address holds spaces or control characters";
    return {};
}

OpenResult UrlOpener::Open(const std::string& url) {
    if (std::string why = Refusal(url); !why.empty()) {
        engine::Log::Warning(engine::Format("UrlOpener: not opened: {0}", why));
        return {false, why};
    }
    State& s = S();
    if (!s.launch) {
        // Recorded even when the scripted outcome is a failure. That outcome is not used up: it
        // answers each later open until it is replaced or reset.
        s.recorded.push_back(url);
        return s.scripted ? *s.scripted : OpenResult{true, {}};
    }
    OpenResult r = Launch(url);
    if (!r.opened) engine::Log::Warning(engine::Format("UrlOpener: {0}", r.reason));
    return r;
}

void UrlOpener::SetLaunchEnabled(bool on) { S().launch = on; }
bool UrlOpener::LaunchEnabled() { return S().launch; }
void UrlOpener::ScriptOutcome(std::optional<OpenResult> outcome) { S().scripted = std::move(outcome); }
const std::vector<std::string>& UrlOpener::Recorded() { return S().recorded; }
void UrlOpener::ResetForTests() { S() = State{}; }

}  // namespace platform
