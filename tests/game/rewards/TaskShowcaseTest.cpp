// The task banner on the home page drawn by the software renderer at 720 x
// 1280, with the built-in task table and waiting experience for two levels:
// mid-fill, at a reward swap, the merged "Rewards!" popup, and the reward list
// opened by a tap on the banner at the new level. Pictures go to
// BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "TaskBannerFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/framework/ResMgr.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/TaskAwardPannel.h"
#include "game/startup/GameController.h"

namespace {

// Copies the shipped task table into the test's assets, opens the real home page on a software
// device and plays the banner through two level-ups, saving a PNG at four moments. SetUp must put
// the table, device, camera and passed levels in place before OpenHome loads the page. Shot then
// reads back what the device drew. The fixture owns the device while the render system holds only
// a raw pointer to it, so TearDown takes that pointer away before the fixture and its device are
// destroyed.
class TaskShowcaseTest : public TaskBannerTest {
protected:
    void SetUp() override {
        TaskBannerTest::SetUp();
        std::ifstream in(std::string(BUBBLE_ASSETS_DIR) + "/Configs/TaskConfig.csv");
        std::stringstream table;
        table << in.rdbuf();
        // The table has to be written before OnSingletonInit runs on the next line, or the manager
        // would start without these rows.
        WriteAsset("Configs/TaskConfig.csv", table.str());
        game::TaskDataManager::Instance().OnSingletonInit();
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.1f, 0.16f, 0.29f, 1));
        game::GameController::eGameMode = game::GameMode::MainLine;
        game::GameController::Instance().m_nMaxLevel = 24;
        PassLevels(12);
    }
    void TearDown() override {
        // The page goes first, while the base fixture's objects and the device still exist. The
        // device is detached last.
        if (m_menu) engine::DestroyImmediate(m_menu.get());
        TaskBannerTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    game::TaskBanner* OpenHome() {
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Panel/MainMenuUIPanel");
        EXPECT_NE(go, nullptr);
        if (!go) return nullptr;
        go->transform()->SetParent(game::PanelMgr::Instance().transform()->Find("BgPnl"), false);
        // Anchors at the two corners with zero offsets stretch the page over its whole parent.
        go->rectTransform()->SetAnchors({0, 0}, {1, 1});
        go->rectTransform()->SetOffsetMin({0, 0});
        go->rectTransform()->SetOffsetMax({0, 0});
        m_menu = engine::Ref<engine::GameObject>(go);
        Frames(3);
        return game::TaskBanner::Instance();
    }
    // Runs one frame first, so the picture shows the state the test has just reached. A failed
    // read ends only this helper, not the test that called it.
    void Shot(const char* name) {
        Frames(1);
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
    engine::Ref<engine::GameObject> m_menu;
};

TEST_F(TaskShowcaseTest, TwoLevelUpsOnTheHomePageThenTheList) {
    // The banner starts at 10/30. Of the 75 waiting, 20 fill level 1 and 40 fill level 2, which
    // leaves 75 - 20 - 40 = 15, the 15/50 read at the end.
    Task(1, 1, 10, 75);  // 20 to end level 1, 40 for level 2, 15 into level 3
    game::TaskBanner* b = OpenHome();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->gameObject()->activeInHierarchy());
    EXPECT_EQ(Progress(b), "10/30");
    int done = 0;
    b->AddTaskExp([&done] { ++done; });
    Play(0.35f);
    Shot("task_mid_fill.png");
    Play(0.55f);
    Shot("task_reward_swap.png");
    EXPECT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }, 4));
    // The record is already at level 3 while the popup is still unclaimed, so the level does not
    // depend on the claim.
    EXPECT_EQ(Rec().taskLevel, 3);
    Play(1.5f);
    EXPECT_EQ(PopupTitle(), "Rewards!");
    Shot("task_rewards_popup.png");
    ClaimPopup();
    // Two level-ups end in one merged popup and one call of the completion step.
    EXPECT_EQ(done, 1);
    EXPECT_EQ(Progress(b), "15/50");

    auto* button = b->gameObject()->GetComponent<game::ButtonEx>();
    ASSERT_NE(button, nullptr);
    Tap(button);
    Play(0.5f);
    auto* list = game::PanelMgr::Instance().GetPanel<game::TaskAwardPannel>();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->RowCount(), 40);
    Shot("task_reward_list.png");
}

}  // namespace
