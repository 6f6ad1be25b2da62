// The home popup queue drawn by the software renderer at 720 x 1280 on the
// panel fixture (fake game server, fixed clock): the home page with its side
// lists, the queue opening the sign-in with day 1 glowing, the claim's reward
// popup, the next level's preview after it; the task overlay at multiplier 3
// (10 and "X3", then 30 in green); the preview of hard level 15 with "x3".
// Pictures go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "../rewards/MetaPanelFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/TimeFormatUtil.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/LevelTagManager.h"
#include "game/rewards/SignUIPanel.h"
#include "game/startup/GameController.h"
#include "game/tutorial/TaskIconMaskPanel.h"

namespace {

// Adds a software render device and a main camera to the panel fixture, so that a case can save
// what is on screen. Each case passes levels to reach a state, opens a page or popup, plays time
// forward, and checks texts next to the pictures.
class HomeQueueShowcaseTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        engine::Random::SetMasterSeed(40);
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        // A fatal failure here makes GoogleTest skip the case body, so no case draws without a
        // device; TearDown still runs.
        ASSERT_TRUE(m_device);
        // The render system gets only a raw pointer; the fixture owns the device and must keep it
        // alive while it is set.
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.3f, 0.5f, 1));
        game::HomePopupSequencer::ResetForTests();
        game::GameController::Instance().m_nMaxLevel = 49;
        game::GameController::eGameMode = game::GameMode::MainLine;
        // 1767225600 is a whole number of days (20454 * 86400), so the clock stands at 01:00 UTC,
        // an hour clear of the day change.
        game::TimeFormatUtil::serverTimestamp = 1767225600 + 3600;
    }
    void TearDown() override {
        game::HomePopupSequencer::ResetForTests();
        game::GameController::ResetForTests();
        MetaPanelTest::TearDown();
        // Cleared last, after the panels are gone, but before the fixture's members are destroyed
        // and the device with them.
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    // Runs one frame first so that the picture shows the current state, which also moves the
    // case's time on by a frame. A failed read leaves only this helper, and the case goes on.
    void Shot(const char* name) {
        Frames(1);
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    // Opening the page is enough to set the popup queue going; the cases then wait for its panels
    // and never start it themselves.
    static void OpenHome() { game::PanelMgr::Instance().ShowPanel("MainMenuUIPanel", game::UILayers::s_bgPanel.get()); }
    template <class T> static T* Panel() { return game::PanelMgr::Instance().GetPanel<T>(); }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(HomeQueueShowcaseTest, HomeAfterAWinOpensTheSignInThenTheNextPreview) {
    PassLevels(2);  // the sign-in opens at level 3
    game::PlayerDataHub::InitSignIn();
    // Set before the page opens, so the flag is already there when the page starts up.
    game::GameController::bHomeFromWin = true;
    OpenHome();
    // Long enough for the page to appear, yet the picture is taken before the wait for the
    // sign-in.
    Play(0.3f);
    Shot("home_side_lists.png");
    ASSERT_TRUE(Until([] { return Panel<game::SignUIPanel>() != nullptr; }, 3));
    Play(0.6f);
    // Looked up again after the extra time and checked for null, since the panel might have closed
    // meanwhile.
    game::SignUIPanel* sign = Panel<game::SignUIPanel>();
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->m_mapRewardTrans.at(1)->Find("TxtDay")->gameObject()->GetComponent<engine::Text>()->text(),
              "Today");
    Shot("sign_in_day1.png");
    // The claim leads to a reward popup, and the queue goes on once ClaimPopup has dealt with it.
    // The wait for the preview below shows that the sign-in handed control on.
    sign->Claim();
    Play(0.8f);
    Shot("sign_in_reward_popup.png");
    ClaimPopup();
    ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanelById("EnterLevelPreviewPanel") != nullptr; }, 4));
    Play(0.8f);
    Shot("next_level_preview.png");
    EXPECT_EQ(Panel<game::SignUIPanel>(), nullptr);
}

TEST_F(HomeQueueShowcaseTest, TaskExperienceAtMultiplierThreeMergesIntoThirty) {
    PassLevels(12);
    game::TaskDataManager& tasks = game::TaskDataManager::Instance();
    // Runs after the levels are passed; the check that follows makes sure there is a current task
    // before experience is added for it.
    tasks.OnSingletonInit();
    ASSERT_NE(tasks.GetCurrentTaskConfig(), nullptr);
    // 30 is the amount with the multiplier already in it: the overlay first shows 30 / 3 = 10 and,
    // after merging, the full 30.
    tasks.AddWaitingExp(30, 3);
    OpenHome();
    ASSERT_TRUE(Until([] { return Panel<game::TaskIconMaskPanel>() != nullptr; }, 3));
    game::TaskIconMaskPanel* overlay = Panel<game::TaskIconMaskPanel>();
    // The two moments lie either side of the merge: about 1.2 s after the overlay is found it
    // still shows 10, and some 0.7 s later it shows 30.
    Play(1.2f);
    EXPECT_EQ(overlay->Txt_amount->text(), "10");
    Shot("task_overlay_x3.png");
    Play(0.7f);
    EXPECT_EQ(overlay->Txt_amount->text(), "30");
    Shot("task_overlay_merged.png");
}

TEST_F(HomeQueueShowcaseTest, TheHardLevelsPreviewShowsItsBadge) {
    // With 14 levels passed, 15 is the next one, the level whose preview is opened. The empty
    // function means there is nothing to continue with afterwards.
    PassLevels(14);
    game::PanelMgr::Instance().ShowPopByName("EnterLevelPreviewPanel", {int32_t(15), std::function<void()>()});
    Play(1.0f);
    auto* preview = game::PanelMgr::Instance().GetPanelById("EnterLevelPreviewPanel");
    ASSERT_NE(preview, nullptr);
    engine::Transform* badge = nullptr;
    // Passing true includes inactive objects, so a hidden badge is still found and fails at the
    // activeSelf check instead of seeming to be absent.
    for (auto* tag : preview->gameObject()->GetComponentsInChildren<game::LevelTagManager>(true))
        badge = tag->transform();
    ASSERT_NE(badge, nullptr);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    EXPECT_EQ(badge->Find("HardTag/Txt")->gameObject()->GetComponent<engine::Text>()->text(), "x3");
    Shot("preview_level15_x3.png");
}

}  // namespace
