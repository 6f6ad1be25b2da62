/*
 * Covers how pause and focus changes reach the game and how command-line flags become RunOptions.
 * Application sends each event to components on active objects and to registered listeners; a
 * watcher component records what arrives and in which order. The flag tests call ParseRunOptions
 * directly and need no engine fixture.
 */
#include "engine/core/GameObject.h"
#include "engine/run/AppRunner.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct PauseWatcher : Component {
    ENGINE_COMPONENT(PauseWatcher)
public:
    // Pause and focus share one list, so their relative order can be checked too.
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
};
}  // namespace

using ApplicationEvents = EngineTest;

TEST_F(ApplicationEvents, ReachActiveComponentsAndListeners) {
    auto* on = GameObject::Create("on")->AddComponent<PauseWatcher>();
    auto* offGo = GameObject::Create("off");
    auto* off = offGo->AddComponent<PauseWatcher>();
    offGo->SetActive(false);
    int heard = 0;
    int id = Application::AddPauseListener([&](bool) { ++heard; });
    Application::SendPause(true);
    Application::SendFocus(false);
    Application::SendPause(false);
    // The listener has heard two pause events by now; the focus event is not its kind, and the
    // pause sent after this line must not reach it.
    Application::RemoveListener(id);
    Application::SendPause(true);
    EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "blur", "resume", "pause"}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_EQ(heard, 2);
    // Listeners and the pause state belong to Application, not to the fixture, and the last event
    // sent was a pause.
    Application::ResetForTests();
}

TEST(RunOptionsParsing, AcceptsTheDocumentedFlagsAndRejectsTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        const char* said;  // in the error
    };
    Case cases[] = {
        {{"--headless", "--frames", "5", "--seed", "42", "--data-dir", "/tmp/x", "--screenshot", "a.png"}, true, ""},
        {{"--frames"}, false, "needs a value"},
        {{"--frames", "-1"}, false, "1 or more"},
        {{"--frames", "0"}, false, "1 or more"},
        {{"--frames", "99999999999"}, false, "too large"},
        {{"--seed", "abc"}, false, "number"},
        {{"--bogus"}, false, "unknown argument"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[0] + " " + c.args[1] : c.args[0]);
        std::vector<char*> argv{const_cast<char*>("bubbleshooter")};
        // argv points into the case's own strings, so the loop must take references; copies would
        // be gone before the parser reads them.
        for (auto& a : c.args) argv.push_back(a.data());
        RunOptions o;
        std::string err;
        EXPECT_EQ(ParseRunOptions(static_cast<int>(argv.size()), argv.data(), o, err), c.ok);
        EXPECT_NE(err.find(c.said), std::string::npos) << err;
        if (c.ok) {
            EXPECT_TRUE(o.headless);
            EXPECT_EQ(o.frames, 5);
            EXPECT_EQ(o.seed, 42u);
            EXPECT_EQ(o.dataDir, "/tmp/x");
            EXPECT_FALSE(o.help);
        }
    }
    // --help is no error: the caller prints the usage.
    std::vector<char*> help{const_cast<char*>("bubbleshooter"), const_cast<char*>("--help")};
    RunOptions o;
    std::string err;
    // Asking for help counts as success, so a caller has to look at the help flag before starting
    // a run.
    EXPECT_TRUE(ParseRunOptions(2, help.data(), o, err));
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(err.empty());
}
