// The rewarded-video panel on a scripted front: shown at once when ready,
// otherwise a countdown of five real seconds at any frame rate, the no-ad
// area after it, and exactly one of its own steps for every request. And the
// ad button's guard.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/MetaPanelFixture.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "platform/Services.h"

using game::LoadingAdUIPanel;

namespace {

// Plays both sides of a rewarded video: a test sends a request, and the fixture holds the video's
// end until the test lets it go as watched or not. Steps counts the paid and failed calls of each
// request, and the journal gives the reported ad events. The button tests further down use no
// panel; they send readiness over the event bus and watch the grey image and the click count.
// Callbacks keep references to Steps on the test's stack, so a Steps object must outlive its
// request.
class LoadingAdTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // A started video now leaves its end in heldVideos, so a test can look at the state while
        // the video is running.
        holdVideo = true;
    }
    void TearDown() override {
        LoadingAdUIPanel::ResetForTests();
        MetaPanelTest::TearDown();
    }
    struct Steps {
        int paid = 0, failed = 0;
    };
    void Ask(Steps& s, const std::string& placement = "Test Ad", bool withFail = true) {
        // The explicit std::function gives both branches a common type. Without a fail step the
        // panel receives an empty function, which throws if it is called.
        LoadingAdUIPanel::Request([&s] { ++s.paid; }, withFail ? std::function<void()>([&s] { ++s.failed; }) : nullptr,
                                  placement);
    }
    static LoadingAdUIPanel* Open() { return game::PanelMgr::Instance().GetPanel<LoadingAdUIPanel>(); }
    static std::string Countdown() {
        LoadingAdUIPanel* p = Open();
        // No panel or no label gives an empty text, so a comparison fails cleanly where a null
        // pointer would crash.
        return p && p->m_RebornCountDownTime ? p->m_RebornCountDownTime->text() : std::string();
    }
    static int Count(const std::string& adEvent) {
        auto names = platform::Services::LocalProgression()->journal().Names("AdEvent");
        return static_cast<int>(std::count(names.begin(), names.end(), adEvent));
    }
    void EndHeld(bool watched) {
        videoWatched = watched;
        // The list is moved out before the ends run, so a video started from inside one of them
        // goes into a fresh list and does not disturb this loop.
        auto held = std::move(heldVideos);
        heldVideos.clear();
        for (auto& f : held) f();
    }
};

TEST_F(LoadingAdTest, AReadyVideoStartsInTheCallAndPaysOnlyWhenEarned) {
    for (bool watched : {true, false}) {
        SCOPED_TRACE(watched);
        platform::Services::LocalProgression()->journal().Clear();
        Steps s;
        Ask(s);
        // Checked before any frame has run, so the video must have started within the request
        // call.
        EXPECT_EQ(placements.size(), 1u);
        Frames(2);
        EXPECT_EQ(Open(), nullptr) << "closed as the video starts";
        EXPECT_EQ(Count("Clicked:RewardedVideo:UnknownAdSDK:Test Ad"), 1);
        EXPECT_EQ(Count("Show:RewardedVideo:UnknownAdSDK:Test Ad"), 1);
        EXPECT_EQ(s.paid + s.failed, 0) << "nothing before the video ends";
        EndHeld(watched);
        EXPECT_EQ(s.paid, watched ? 1 : 0);
        EXPECT_EQ(s.failed, watched ? 0 : 1);
        EXPECT_EQ(Count("RewardReceived:RewardedVideo:UnknownAdSDK:Test Ad"), watched ? 1 : 0);
        EndHeld(true);  // a second end of the same show pays nothing more
        EXPECT_EQ(s.paid, watched ? 1 : 0);
        // The next pass again expects exactly one placement, so this one's is removed.
        placements.clear();
    }
}

TEST_F(LoadingAdTest, TheWaitIsFiveRealSecondsAtAnyFrameRate) {
    videoReady = false;
    for (float fps : {30.0f, 60.0f, 120.0f}) {
        SCOPED_TRACE(fps);
        platform::Services::LocalProgression()->journal().Clear();
        Steps s;
        Ask(s);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(Count("Clicked:RewardedVideo:UnknownAdSDK:Test Ad"), 2);
        // The label fits whole seconds left plus one: 5.0 left shows 6, a frame later 4.97 shows
        // 5, and the last second shows 1. That is why 6 is missing from the list below.
        EXPECT_EQ(Countdown(), "6") << "the first frame";
        std::vector<std::string> shown;
        float t = 0;
        // The limit of 10 seconds ends the loop if the no-ad area never comes.
        while (Open()->ShownArea() == 1 && t < 10) {
            engine::Engine::Get().RunFrames(1, 1.0f / fps);
            t += 1.0f / fps;
            // Keeps only changes of the label, so the list is the same at 30, 60 and 120 frames
            // per second.
            if (shown.empty() || shown.back() != Countdown()) shown.push_back(Countdown());
        }
        // Allows two frames either way, about 0.067 s at 30 frames per second and 0.017 s at 120.
        // A wait counted in frames would miss this at two of the three rates.
        EXPECT_NEAR(t, 5.0f, 2.0f / fps);
        EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
        EXPECT_EQ(Open()->ShownArea(), 2);
        // Showing the no-ad area does not end the request; the close button does.
        EXPECT_EQ(s.paid + s.failed, 0) << "still waiting for the player";
        Tap(Open()->m_NoAdClose->gameObject()->GetComponent<engine::Button>());
        Frames(2);
        EXPECT_EQ(Open(), nullptr);
        EXPECT_EQ(s.failed, 1) << "the no-ad close ends the request";
        EXPECT_EQ(s.paid, 0);
        EXPECT_TRUE(placements.empty());
    }
}

TEST_F(LoadingAdTest, AVideoThatFillsDuringTheWaitIsShown) {
    videoReady = false;
    Steps s;
    Ask(s);
    Play(2.0f);
    EXPECT_EQ(Countdown(), "4");
    videoReady = true;
    // One frame is enough, so the waiting panel looks at readiness each frame and needs no event.
    Frames(1);
    EXPECT_EQ(placements.size(), 1u);
    Frames(2);
    EXPECT_EQ(Open(), nullptr);
    EndHeld(true);
    EXPECT_EQ(s.paid, 1);
    EXPECT_EQ(s.failed, 0);
}

TEST_F(LoadingAdTest, AShowTheFrontDoesNotStartKeepsWaiting) {
    int starts = 0;
    // The front reports ready but refuses to start, and the callback it was given is never called.
    // The panel must treat the false return as still waiting, not as a failed video.
    game::RewardAdHooks::Get().showVideo = [&](const std::string&, std::function<void(bool)>) {
        ++starts;
        return false;
    };
    Steps s;
    Ask(s);
    ASSERT_NE(Open(), nullptr);
    EXPECT_TRUE(Open()->IsWaiting());
    // At least one try; how often the panel tries again while waiting is left open.
    EXPECT_GE(starts, 1);
    EXPECT_EQ(s.paid + s.failed, 0);
    videoReady = false;
    Play(5.2f);
    EXPECT_EQ(Open()->ShownArea(), 2);
    Open()->OnCloseClick();
    EXPECT_EQ(s.failed, 1);
}

TEST_F(LoadingAdTest, ANewerRequestEndsTheWaitingOneAndEachShowKeepsItsOwnSteps) {
    videoReady = false;
    Steps first, second, third;
    Ask(first, "First");
    Play(1.0f);
    Ask(second, "Second");
    // The older request fails inside the newer one's call, before any frame runs.
    EXPECT_EQ(first.failed, 1) << "replaced while waiting";
    videoReady = true;
    Frames(1);  // Second's video starts
    ASSERT_EQ(placements, (std::vector<std::string>{"Second"}));
    // Second's video is already running, so this request must leave it alone: second fails only
    // when its own video ends unwatched.
    Ask(third, "Third");  // ready at once: its own video
    ASSERT_EQ(placements.size(), 2u);
    // The first video's end reaches only its own request.
    videoWatched = false;
    // Held ends are in start order, 0 for Second and 1 for Third, and each takes the watched flag
    // as it stands when it is called.
    heldVideos[0]();
    videoWatched = true;
    heldVideos[1]();
    EXPECT_EQ(second.failed, 1);
    EXPECT_EQ(second.paid, 0);
    EXPECT_EQ(third.paid, 1);
    EXPECT_EQ(third.failed, 0);
    EXPECT_EQ(first.paid, 0);
}

TEST_F(LoadingAdTest, TheSkipSwitchPaysAtOnceAndReportsNothing) {
    game::RewardAdHooks::Get().skipVideo = [] { return true; };
    platform::Services::LocalProgression()->journal().Clear();
    Steps s;
    Ask(s);
    // Paid inside the call, with no frame run and no video asked for.
    EXPECT_EQ(s.paid, 1);
    EXPECT_TRUE(placements.empty());
    EXPECT_TRUE(platform::Services::LocalProgression()->journal().Names("AdEvent").empty());
}

TEST_F(LoadingAdTest, APanelDestroyedWhileWaitingEndsItsRequest) {
    videoReady = false;
    Steps s;
    // This request has no fail step, so replacing it on the next lines also checks that the empty
    // function is not called.
    Ask(s, "Gone", false);
    Steps t;
    Ask(t, "Gone too");
    game::PanelMgr::Instance().DestoryPanel("LoadingAdUIPanel");
    Frames(1);
    // Destroying the panel from outside must still end the request, or the caller would wait for
    // ever.
    EXPECT_EQ(t.failed, 1);
    EXPECT_EQ(t.paid, 0);
}

// --- the ad button ---------------------------------------------------------------------

class AdButTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        go = engine::GameObject::CreateUI("AdBut");
        image = go->AddComponent<engine::Image>();
        go->AddComponent<engine::Button>();
        but = go->AddComponent<game::AdButClick>();
        but->InitAdButEvent([this] { ++clicks; });
    }
    static void Ready(bool ready) { game::GameEventBus::Instance().Send(game::DataEventNames::IsAdReady, ready); }
    // Invokes the handler directly, past hit tests and the button's own state, so a blocked click
    // was blocked by the component.
    void Click() { go->GetComponent<engine::Button>()->onClick().Invoke(); }
    // Grey is read from the image's material: an empty name means the normal look.
    bool Gray() const { return !image->material().empty(); }

    engine::GameObject* go = nullptr;
    engine::Image* image = nullptr;
    game::AdButClick* but = nullptr;
    int clicks = 0;
};

TEST_F(AdButTest, ReadinessGreysAndGatesTheClick) {
    Click();
    // No readiness event has been sent yet, so a new button has to accept clicks by default.
    EXPECT_EQ(clicks, 1) << "ready until told otherwise";
    Ready(false);
    EXPECT_TRUE(Gray());
    Click();
    EXPECT_EQ(clicks, 1);
    Ready(true);
    EXPECT_FALSE(Gray());
    Click();
    EXPECT_EQ(clicks, 2);
}

TEST_F(AdButTest, ForcedGreyIgnoresReadinessAndClicksUntilReleased) {
    but->ForceSetGray(true);
    Ready(true);
    EXPECT_TRUE(Gray());
    Click();
    EXPECT_EQ(clicks, 0);
    // The value is dropped, not stored for later: after the release the button is ungreyed and the
    // click counts.
    Ready(false);  // ignored while forced
    but->ForceSetGray(false);
    EXPECT_FALSE(Gray()) << "released: ungreyed whatever the readiness";
    Click();
    EXPECT_EQ(clicks, 1) << "the last readiness taken was ready";
    // Shows that events are taken again once the force is released.
    Ready(false);
    EXPECT_TRUE(Gray());
}

TEST_F(AdButTest, ARepeatedValueDoesNotRegreyAndDestroyUnsubscribes) {
    Ready(false);
    // Changes the image behind the component's back. If the repeated false were applied again, the
    // image would turn grey and the next check would fail.
    game::TransformUIHelper::SetImageGray(image, false);  // someone ungreys it
    Ready(false);
    EXPECT_FALSE(Gray()) << "the same value again changes nothing";
    // The fixture's pointers dangle from here on, so nothing below may use them. A handler left on
    // the bus would run on the destroyed button when the next event is sent.
    engine::DestroyImmediate(go);
    Ready(true);  // no listener left on a destroyed button
    SUCCEED();
}

}  // namespace
