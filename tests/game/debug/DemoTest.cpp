// The ad demo scene's script on the local ad service: with nothing ready the
// rewarded button shows "No Ads..." and still writes the game-data line; a
// video watched to the reward writes one result line with AD_SUCCESS and the
// tag "places"; the debugger screen lists the units and the latest results.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/debug/Demo.h"
#include "game/shop/ads/AdsFixture.h"

namespace game::testing {
namespace {

class DemoTest : public AdsTest {
protected:
    // The demo's object with its labelled children; kept inactive so its start
    // (the outside services) does not run here.
    Demo* MakeDemo() {
        engine::GameObject* root = engine::GameObject::CreateUI("Demo");
        auto add = [root](const char* name) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(root->transform(), false);
            return go;
        };
        for (const char* b : {"showInterstitialButton", "showRewardedButton", "showMediation"})
            add(b)->AddComponent<engine::Button>();
        for (const char* t : {"interstitialStatusText", "rewardedStatusText"}) add(t)->AddComponent<engine::Text>();
        engine::GameObject* screen = add("debuggerText");
        engine::GameObject* text = engine::GameObject::CreateUI("Text");
        text->transform()->SetParent(screen->transform(), false);
        text->AddComponent<engine::Text>();
        Demo* demo = root->AddComponent<Demo>();
        root->SetActive(false);
        return demo;
    }
    static int Lines(const std::string& part) {
        int n = 0;
        for (const auto& l : engine::Log::Captured()) n += l.find(part) != std::string::npos;
        return n;
    }
};

TEST_F(DemoTest, NothingReadyShowsNoAdsAndStillWritesTheGameDataLine) {
    Demo* demo = MakeDemo();
    demo->ShowRewarded();
    EXPECT_EQ(demo->rewardedStatusText->text(), "No Ads...");
    EXPECT_EQ(Lines("adsconfig : "), 1);
    demo->ShowInterstitial();
    EXPECT_EQ(demo->interstitialStatusText->text(), "No Ads...");
}

TEST_F(DemoTest, AWatchedVideoWritesOneSuccessLineWithItsTag) {
    Started(Filling({"end"}));
    Run(1);
    Demo* demo = MakeDemo();
    engine::Log::ClearCaptured();
    demo->ShowRewarded();
    EXPECT_EQ(demo->rewardedStatusText->text(), "Showing...");
    Run(5);
    EXPECT_EQ(Lines("AdMediationResult"), 1);
    EXPECT_EQ(Lines("result:AD_SUCCESS tag:places"), 1);

    demo->OpenMediationDebugger();
    ASSERT_TRUE(demo->debuggerScreen->activeSelf());
    const std::string screen = demo->debuggerText->text();
    EXPECT_NE(screen.find(std::string("Rewarded ") + kRewarded + ": ready"), std::string::npos) << screen;
    EXPECT_NE(screen.find("Rewarded " + std::string(kRewarded) + ": reward"), std::string::npos) << screen;
    demo->OpenMediationDebugger();
    EXPECT_FALSE(demo->debuggerScreen->activeSelf());
}

}  // namespace
}  // namespace game::testing
