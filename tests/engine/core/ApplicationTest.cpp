#include "engine/core/GameObject.h"
#include "engine/run/AppRunner.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {
struct PauseWatcher : Component {
    ENGINE_COMPONENT(PauseWatcher)
public:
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
    Application::RemoveListener(id);
    Application::SendPause(true);
    EXPECT_EQ(on->seen, (std::vector<std::string>{"pause", "blur", "resume", "pause"}));
    EXPECT_TRUE(off->seen.empty());
    EXPECT_EQ(heard, 2);
    Application::ResetForTests();
}

TEST(RunOptionsParsing, AcceptsTheDocumentedFlagsAndRejectsTheRest) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
    };
    Case cases[] = {
        {{"--headless", "--frames", "5", "--seed", "42", "--data-dir", "/tmp/x", "--screenshot", "a.png"}, true},
        {{"--frames"}, false},
        {{"--frames", "-1"}, false},
        {{"--seed", "abc"}, false},
        {{"--bogus"}, false},
    };
    for (auto& c : cases) {
        std::vector<char*> argv{const_cast<char*>("bubbleshooter")};
        for (auto& a : c.args) argv.push_back(a.data());
        RunOptions o;
        std::string err;
        EXPECT_EQ(ParseRunOptions(static_cast<int>(argv.size()), argv.data(), o, err), c.ok) << c.args[0];
        if (c.ok) {
            EXPECT_TRUE(o.headless);
            EXPECT_EQ(o.frames, 5);
            EXPECT_EQ(o.seed, 42u);
            EXPECT_EQ(o.dataDir, "/tmp/x");
        }
    }
}
