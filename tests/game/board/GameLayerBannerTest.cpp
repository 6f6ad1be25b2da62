// The level screen and the banner: a loaded banner is shown with its strip
// kept free at the screen's density; a failed one is not shown and keeps none.

#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "game/board/GameLayerFixture.h"
#include "game/board/GameScreenLayout.h"
#include "platform/ads/LocalAdService.h"

using namespace game;

namespace {

using game::testing::GameLayerTest;

// Both outcomes run in one test body, so each pass tears the fixture down and sets it up again.
// That gives the second pass new singletons and a new layer, with no banner state from the first.
TEST_F(GameLayerTest, ALoadedBannerKeepsItsStripAndAFailedOneKeepsNone) {
    for (const char* refresh : {"load", "fail"}) {
        SCOPED_TRACE(refresh);
        const bool loads = std::string(refresh) == "load";
        TearDown();
        SetUp();
        AppConfigModel ids;
        ids.Banner_Android = "ban0000000000001";
        SdkConfigAccess::SetForTests(ids);
        platform::LocalAdScript script;
        script.banner.bid = "answer";
        script.banner.refreshes = {refresh};
        script.banner.bidSeconds = 0.1;
        script.banner.loadSeconds = 0.1;
        auto service = std::make_shared<platform::LocalAdService>(script);
        platform::AdServices::Install(service);
        AdMediationManager::Instance().Init();
        // The scripted answer and load take 0.1 s each, so 0.5 s settles the outcome before the
        // level starts.
        Run(0.5f);
        // Set after SetUp, whose reset also covers Screen; at this density a loaded banner is
        // expected to keep 100.
        engine::Screen::SetDpi(320);

        Picture(1, {"RRR", "GG", "BBB"}, 3);
        StartLevel(1);
        Frames(2);
        EXPECT_EQ(GameScreenLayout::bannerHeight, loads ? 100.0f : 0.0f);
        EXPECT_EQ(service->bannerVisible(), loads);
        EXPECT_EQ(AdMediationManager::Instance().IsRealShowBanner(), loads);

        layer->HideBanner();
        EXPECT_EQ(GameScreenLayout::bannerHeight, 0.0f);
        EXPECT_FALSE(service->bannerVisible());
        // After a failed load HideBanner must not reach the service, so the count stays 0.
        EXPECT_EQ(service->hideBannerCalls(), loads ? 1 : 0) << "hidden only when shown";
    }
}

}  // namespace
