// A revive paid by a rewarded video, as the revive panel will ask for it: the
// caller pauses play, the card covers the screen, and the caller resumes once,
// with extra moves only for a video played to the end. With BUBBLE_SHOT_DIR
// set, the card is also written there as a picture.

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/PixelImage.h"
#include "game/shop/ads/AdsFixture.h"
#include "game/support/SoftwareScreen.h"

using namespace game;

namespace {

using ReviveByAd = game::testing::AdsTest;

struct ReviveCaller {
    bool paused = false;
    int moves = 0;
    int resumed = 0;
    bool Ask(AdMediationManager& front) {
        paused = true;
        const bool shown = front.ShowVideo(
            [this](AdResult r, const std::string&, const std::string&, const std::string&) {
                if (r == AdResult::AD_SUCCESS) moves += 5;
                paused = false;
                ++resumed;
            },
            "revive");
        if (!shown) paused = false;
        return shown;
    }
};

// Index of the first captured line holding `part` at or after `from`, or -1.
int LineOf(const std::string& part, int from = 0) {
    auto lines = engine::Log::Captured();
    for (int i = from; i < static_cast<int>(lines.size()); ++i)
        if (lines[i].find(part) != std::string::npos) return i;
    return -1;
}

TEST_F(ReviveByAd, PlayedToTheEndRevivesOnceAndClosedEarlyResumesWithout) {
    game::testing::SoftwareScreen screen;
    ASSERT_TRUE(screen.Install());
    for (const char* how : {"end", "close"}) {
        SCOPED_TRACE(how);
        const bool played = std::string(how) == "end";
        engine::Log::ClearCaptured();
        AdMediationManager& f = Started(Filling({how}));
        Run(1);
        ReviveCaller caller;
        ASSERT_TRUE(caller.Ask(f));
        Run(0.5f);
        EXPECT_TRUE(caller.paused);
        engine::PixelImage shot;
        ASSERT_TRUE(screen.ReadPixels(shot));
        const engine::Color32 centre = shot.Get(360, 900);
        EXPECT_LT(centre.r + centre.g + centre.b, 120) << "the card covers the screen";
        if (const char* dir = std::getenv("BUBBLE_SHOT_DIR")) {
            std::string error;
            engine::ImageCodec::SavePng(shot, std::string(dir) + "/revive-" + how + ".png", error);
        }
        Run(3);
        EXPECT_FALSE(caller.paused);
        EXPECT_EQ(caller.resumed, 1);
        EXPECT_EQ(caller.moves, played ? 5 : 0);

        const int displayed = LineOf("RewardAdsManager: displayed");
        const int reward = LineOf("RewardAdsManager: reward earned", displayed);
        const int hidden = LineOf("RewardAdsManager: hidden", displayed);
        const int handler = LineOf("handler gets", displayed);
        ASSERT_GE(displayed, 0);
        ASSERT_GE(hidden, 0);
        if (played) {
            EXPECT_GT(reward, displayed);
            EXPECT_GT(handler, reward);
            EXPECT_GT(hidden, handler);
            EXPECT_NE(engine::Log::Captured()[handler].find("AD_SUCCESS"), std::string::npos);
        } else {
            EXPECT_EQ(reward, -1);
            EXPECT_GT(handler, hidden);
            EXPECT_NE(engine::Log::Captured()[handler].find("AD_Video_Dismiss"), std::string::npos);
        }
        EXPECT_EQ(LineOf("handler gets", handler + 1), -1) << "the handler ran once";
        AdMediationManager::ResetForTests();
        engine::Engine::Reset();
        engine::Log::SetCapture(true);
    }
    screen.Remove();
}

}  // namespace
