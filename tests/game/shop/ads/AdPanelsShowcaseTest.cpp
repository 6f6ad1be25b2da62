// The ad panels drawn by the software renderer at 720 x 1280: the rewarded
// video's countdown at 5 and 3, its no-ad area after five seconds, the daily
// ladder with stage 1 claimed and the arrow on 2, and the level-start offer.
// Pictures go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Text.h"
#include "game/rewards/MetaPanelFixture.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/shop/ads/DailyAdPanel.h"
#include "game/shop/ads/EnterAdAwardPanel.h"

namespace {

// Each case puts one ad panel into a chosen state on a software device and saves the pixels
// through Shot. The panel logic comes from the base fixture; this class adds the device and a
// camera for it to draw with.
class AdShowcaseTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        // The render system gets a bare pointer while m_device keeps ownership, so the pointer has
        // to be cleared before the device goes.
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.3f, 0.5f, 1));
    }
    // The base teardown runs while the device is still set, and only then is the pointer cleared.
    // The device itself is destroyed later, with the fixture object.
    void TearDown() override {
        game::LoadingAdUIPanel::ResetForTests();
        MetaPanelTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    // One frame is run first so that the picture holds the state the case has just reached. A
    // failed ASSERT in here leaves Shot alone, and the calling case carries on.
    void Shot(const char* name) {
        Frames(1);
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    // Gives an empty text while no panel is open, so Until can poll it from the moment of the
    // request.
    static std::string Countdown() {
        auto* p = game::PanelMgr::Instance().GetPanel<game::LoadingAdUIPanel>();
        return p ? p->m_RebornCountDownTime->text() : "";
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(AdShowcaseTest, CountdownThenNoAd) {
    // No video is ready, so the request has to run through its countdown to the no-ad area instead
    // of showing one.
    videoReady = false;
    int failed = 0;
    game::LoadingAdUIPanel::Request([] {}, [&failed] { ++failed; }, "Showcase");
    ASSERT_TRUE(Until([] { return Countdown() == "5"; }));
    Shot("ads-countdown-5.png");
    ASSERT_TRUE(Until([] { return Countdown() == "3"; }));
    Shot("ads-countdown-3.png");
    ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanel<game::LoadingAdUIPanel>()->ShownArea() == 2; }));
    Shot("ads-no-ad.png");
    // Arriving at the no-ad area does not by itself run the caller's failure step.
    EXPECT_EQ(failed, 0);
}

TEST_F(AdShowcaseTest, DailyLadderStageOneClaimed) {
    SetRemoteTable(game::PlayerDataHub::DailyAdTable,
                   R"({"OpenLevel":0,"RewardList":[{"Stage":1,"Coin":100},{"Stage":2,"Coin":200},)"
                   R"({"Stage":3,"Coin":300},{"Stage":4,"Coin":400},{"Stage":5,"Coin":500}]})");
    game::PlayerDataHub::InitDailyAd(false);
    // One watched video stands for stage 1 claimed, which moves the arrow to stage 2. The count is
    // set before Open, so the panel is already built with it.
    game::PlayerDataHub::SetDailyAdWatchedCount(1);
    ASSERT_NE(game::DailyAdPanel::Open(), nullptr);
    Play(0.6f);
    Shot("ads-daily-stage1.png");
}

TEST_F(AdShowcaseTest, LevelStartOffer) {
    ASSERT_NE(game::EnterAdAwardPanel::Open([] {}), nullptr);
    Play(0.6f);
    Shot("ads-enter-offer.png");
}

}  // namespace
