// The local ad service: its script, read from text and from the player's
// settings file, and the card a showing ad draws over the screen.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/shop/ads/AdsFixture.h"

using namespace game;
using platform::LocalAdScript;

namespace {

using LocalAds = game::testing::AdsTest;

TEST_F(LocalAds, ScriptTextIsReadOrRefusedWithItsReason) {
    struct Case {
        const char* text;
        bool ok;
        const char* reason;
    };
    // `reason` is a piece of the expected error text. The last row leaves it empty, which matches
    // any message, so only the refusal itself is checked there.
    const Case cases[] = {
        {R"({"rewarded": {"fillAfter": 3, "shows": ["close"]}, "banner": {"bid": "fail", "refreshes": ["load"]}})",
         true, ""},
        {R"({"interstitial": {"fillAfter": null}})", true, ""},
        {R"({"rewarded": {"loads": ["fill", "maybe"]}})", false, "unknown step"},
        {R"({"rewarded": {"duration": -1}})", false, "duration"},
        {R"({"banner": {"bid": "always"}})", false, "bid"},
        {R"([1, 2])", false, "not an object"},
        {R"({"rewarded": )", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LocalAdScript s;
        // Filled beforehand, so that a refused text can be seen to clear the script and not just
        // leave it untouched.
        s.rewarded.loads = {"stale"};
        std::string error;
        EXPECT_EQ(LocalAdScript::FromText(c.text, s, error), c.ok);
        if (!c.ok) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            EXPECT_TRUE(s.rewarded.loads.empty()) << "a refused script leaves the default";
        }
    }
    LocalAdScript s;
    std::string error;
    ASSERT_TRUE(LocalAdScript::FromText(cases[0].text, s, error));
    // "fillAfter": 3 is short for one "fill" step that takes 3 seconds.
    EXPECT_EQ(s.rewarded.loads, std::vector<std::string>{"fill"});
    EXPECT_EQ(s.rewarded.loadSeconds, 3.0);
    EXPECT_EQ(s.rewarded.shows, std::vector<std::string>{"close"});
    EXPECT_EQ(s.banner.bid, "fail");
    // A format the text does not mention has no load steps, so it never fills.
    EXPECT_TRUE(s.interstitial.loads.empty());
}

TEST_F(LocalAds, ABadSettingsFileIsLoggedAndNothingIsReady) {
    // The process id in the name keeps test processes running at the same time from sharing the
    // file.
    const auto path = std::filesystem::temp_directory_path() / ("bubble-ad-script-" + std::to_string(::getpid()));
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before FromFile reads it.
    std::ofstream(path) << R"({"rewarded": {"fillAfter": "soon"}})";
    AdMediationManager& f = Started(LocalAdScript::FromFile(path.string()));
    std::filesystem::remove(path);
    EXPECT_TRUE(LogContains("is not usable (fillAfter"));
    // Long enough for an ordinary load, so what follows shows that the refused file left no ad to
    // fill.
    Run(5);
    EXPECT_FALSE(f.IsCanShow());
    EXPECT_FALSE(f.CanShowInterstital());
    EXPECT_FALSE(f.IsCanShowBanner());
}

TEST_F(LocalAds, AShowingAdCoversTheScreenCountsDownAndATapClosesIt) {
    auto script = Filling();
    script.rewarded.duration = 5;
    AdMediationManager& f = Started(script);
    Run(1);
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    // The card is looked up and its label read after one frame, so that it has been drawn with its
    // first text.
    Frames(1);
    auto* card = engine::GameObject::Find("LocalAdCard");
    ASSERT_NE(card, nullptr);
    EXPECT_GT(card->GetComponent<engine::Canvas>()->sortingOrder(), 30000);
    auto* label = card->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Rewarded ad\n5 s left");
    // A little under 3 s are left and the label says 3, so a part of a second is not cut off.
    Run(2.1f);
    EXPECT_EQ(label->text(), "Rewarded ad\n3 s left");
    EXPECT_FALSE(f.IsCanShow()) << "nothing else shows over it";

    card->GetComponent<platform::LocalAdOverlay>()->Tap();
    // The result and the removal of the card are looked at one frame after the tap.
    Frames(1);
    ASSERT_EQ(calls.size(), 1u);
    // The tap comes with almost 3 of the 5 s left, so it counts as a dismissal and earns no
    // success.
    EXPECT_EQ(calls[0].result, AdResult::AD_Video_Dismiss);
    EXPECT_EQ(engine::GameObject::Find("LocalAdCard"), nullptr);
}

TEST_F(LocalAds, TheCardTakesTheTapsAndTheGameBelowGetsNone) {
    // Input and the scripted input are process-wide, so both are cleared here and again at the
    // end.
    engine::Input::ResetForTests();
    auto& input = engine::ScriptedInput::Get();
    input.Clear();
    engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    auto* ui = engine::GameObject::CreateUI("GameUI");
    ui->AddComponent<engine::Canvas>();
    auto* button = engine::GameObject::CreateUI("Play");
    button->transform()->SetParent(ui->transform(), false);
    // The button fills the screen, so a tap at the centre would reach it if the card let the tap
    // through.
    button->rectTransform()->StretchToParent();
    button->AddComponent<engine::Image>();
    int clicks = 0;
    button->AddComponent<engine::Button>()->onClick().AddListener([&] { ++clicks; });

    AdMediationManager& f = Started(Filling());
    Run(1);
    ASSERT_TRUE(f.ShowVideo(Recorder(calls), "revive"));
    Frames(1);
    const engine::Vector2 centre{360, 640};
    // The tap is set for the coming frame, and four frames are run so that it is over before the
    // results are read.
    input.Click(engine::When::Frame(engine::Time::frameCount() + 1), centre);
    Frames(4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].result, AdResult::AD_Video_Dismiss);  // tapped before its end
    EXPECT_EQ(clicks, 0);
    // The same tap with the card gone does reach the button, which proves that the zero above was
    // the card's doing and not a button that could not be hit.
    input.Click(engine::When::Frame(engine::Time::frameCount() + 1), centre);
    Frames(4);
    EXPECT_EQ(clicks, 1);
    input.Clear();
    engine::Input::ResetForTests();
}

}  // namespace
