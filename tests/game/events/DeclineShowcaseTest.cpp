// The events page, the decline map and popups drawn by the software renderer
// at 720 x 1280, as a player just past the opening level meets them: the
// decline popup; the events page with the running card; the map at level 1;
// the map after level 1 was won, the avatar mid-jump to 2; a run out of time
// (the card with its price); the golden-league panel mid-open. Pictures go to
// BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "DeclineFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/events/EventHomePopups.h"
#include "game/events/GoldenLeaguePanel.h"
#include "game/events/decline/DeclinePopPanel.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace {

class DeclineShowcaseTest : public DeclineTest {
protected:
    void SetUp() override {
        DeclineTest::SetUp();
        engine::Random::SetMasterSeed(48);
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.3f, 0.5f, 1));
    }
    void TearDown() override {
        DeclineTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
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
};

TEST_F(DeclineShowcaseTest, FromThePopupToTheMapAndBack) {
    game::DeclineData& d = game::PlayerDataHub::GetDeclineData();
    d.m_bIsFirstOpen = true;
    d.m_bIsFirstPop = true;
    ASSERT_TRUE(game::TestDeclinePop());
    game::OpenDeclinePop(nullptr);
    Play(1.0f);
    Shot("decline_popup.png");
    auto* pop = game::PanelMgr::Instance().GetPanel<game::DeclinePopPanel>();
    ASSERT_NE(pop, nullptr);
    pop->m_BtnPlay->onClick().Invoke();
    ASSERT_TRUE(Until([] { return game::PanelMgr::Instance().GetPanel<game::DeclinePopPanel>() == nullptr; }));

    auto* page = game::PanelMgr::Instance().ShowPanel<game::MainEventUIPanel>(game::UILayers::s_bgPanel.get());
    Play(1.5f);
    Shot("events_page_running.png");
    auto* card = dynamic_cast<game::EventItem*>(page->m_ListView->GetShownItemByItemIndex(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(Label(card->TextLevel), "1/15  " + engine::Localization::GetTranslation("LevelTitle1"));
    card->ButtonEnter->onClick().Invoke();
    Play(1.0f);
    Shot("decline_map_level1.png");
    Map()->CloseWithAnimation();
    Play(0.5f);

    game::PlayerDataHub::SetDeclineCurLevel(2);  // decline level 1 won
    OpenMap();
    Play(0.3f);
    EXPECT_TRUE(Map()->isJumping());
    Shot("decline_map_jump_to_2.png");
    Play(0.6f);
    EXPECT_EQ(Label(Map()->m_TxtPlay), "2");
    Shot("decline_map_level2.png");
    Map()->CloseWithAnimation();
    Play(0.5f);

    SetRun(7, 7, 3, Now() - kDuration - 5);
    game::GameEventBus::Instance().Send(game::DataEventNames::UpdateEventItems);
    Play(1.2f);
    Shot("events_page_time_up.png");
}

TEST_F(DeclineShowcaseTest, TheGoldenLeagueMidOpen) {
    game::GoldenLeaguePanel::Open(nullptr);
    Play(0.45f);
    Shot("golden_league_mid_open.png");
    Play(1.0f);
    Shot("golden_league_open.png");
}

}  // namespace
