// The wheel, the pass and the streak drawn by the software renderer at
// 720 x 1280: the wheel idle, mid-turn and stopped with its popup; the pass
// (its season from the loopback game server) mid experience animation and
// then with taken, claimable, locked and advertisement-marked cells; the
// streak mid-climb after a second win. Pictures go to BUBBLE_UI_SHOT_OUT (a
// folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "MetaPanelFixture.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/rewards/PassCheckItem.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/TurntableUIPanel.h"
#include "game/rewards/WinInRowUIPanel.h"
#include "game/startup/GameServerApi.h"

namespace {

// The start and end times in the tables below are set around this moment, so it has to agree with
// the fixture's fixed clock, or the pass and the streak would not be open.
constexpr int64_t kNow = 1767225600;

// Adds a software render device and a main camera to the popup fixture, so that panels can be
// drawn and saved as pictures.
class MetaShowcaseTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        // Fixes the random draws, so the wheel picks the same rewards on each run.
        engine::Random::SetMasterSeed(39);
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        // The render system gets a plain pointer, while m_device keeps ownership.
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.3f, 0.5f, 1));
    }
    void TearDown() override {
        // The panels are taken down while the device is still set. The device is then unset before
        // the fixture is destroyed and frees it, so no dangling pointer stays behind.
        MetaPanelTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    // Runs one frame first, so the picture shows the current state and not the one drawn before
    // the last change.
    void Shot(const char* name) {
        Frames(1);
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        // A failed save is noted but doesn't stop the test, so the later pictures are still made.
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(MetaShowcaseTest, WheelIdleTurningAndStopped) {
    std::string rows;
    const int items[] = {88888, 10001, 10002, 99999, 10003, 20001, 88888, 10004};
    // Coins get 100 for each position and other items their position, so slot 1 holds 100 of 88888
    // and slot 2 holds 2 of 10001.
    for (int i = 0; i < 8; ++i)
        rows += Fill(R"({"ID":$0,"PackType":1,"itemGroup":[{"ItemID":$1,"ItemValue":$2}],"weight":10},)", i + 1,
                     items[i], items[i] == 88888 ? 100 * (i + 1) : i + 1);
    for (int i = 0; i < 4; ++i)
        rows += Fill(
            R"({"ID":$0,"PackType":2,"itemGroup":[{"ItemID":10001,"ItemValue":1},{"ItemID":88888,"ItemValue":50}],"weight":$1},)",
            100 + i, (i + 1) * 5);
    // Each row ends in a comma, and the last one would break the JSON array.
    rows.pop_back();
    SetRemoteTable("Turntable",
                   R"({"openLevel":1,"freeTurnCount":1,"maxTurnCount":3,"turnTableModels":[)" + rows + "]}");
    game::PlayerDataHub::InitTurntable(true);
    game::PlayerDataHub::m_TurnTableData->m_nTotalTurnCount = 3;
    auto* p = game::PanelMgr::Instance().ShowPop<game::TurntableUIPanel>();
    Play(1.0f);
    Shot("wheel_idle.png");
    Tap(p->m_BtnStartSpine.get());
    Play(1.5f);
    // Proves the picture is taken in motion; a shorter turn would fail here instead of giving a
    // second picture of a wheel at rest.
    ASSERT_TRUE(p->isTurning);
    Shot("wheel_turning.png");
    ASSERT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }));
    Play(1.5f);
    Shot("wheel_stopped_popup.png");
    ClaimPopup();
}

TEST_F(MetaShowcaseTest, PassFromTheGameServerMidAnimationThenItsRows) {
    PassLevels(5);
    std::string rows;
    // Every third row from row 1 gives 10002, the others coins: 50 in row 0, 150 in row 2. Rows 2
    // and 5 carry the advertisement mark, one of them reached by the end and one still locked.
    for (int i = 0; i < 12; ++i)
        rows +=
            Fill(R"({"exp":$0,"level":$1,"passAwards":[{"reward":"$2","isAd":$3},)"
                 R"({"reward":"10001,1;10002,2","isAd":0}]},)",
                 i == 0 ? 0 : 40, i, i % 3 == 1 ? "10002,1" : Fill("88888,$0", 50 * (i + 1)), i == 2 || i == 5 ? 1 : 0);
    rows.pop_back();
    server.SetConfigData(
        Fill(R"({"PassCheckConfig":{"periods":7,"sku":"com.bubbleshooter.pass","openLevel":"",)"
             R"("startTime":$0,"endTime":$1,"passLevelConfig":[$2]},"dataVersion":{"PassCheckConfig":1}})",
             kNow - 60, kNow + 3 * 86400 + 3600, rows));
    game::GameServerApi::QueryRemoteConfig({});
    // The server's answer must have arrived before InitPassCheck reads the table.
    Settle();
    game::PlayerDataHub::InitPassCheck();
    ASSERT_TRUE(game::PlayerDataHub::m_PassCheckModel);
    auto& pass = *game::PlayerDataHub::m_PassCheckData;
    pass.m_nExpLevel = 1;
    pass.m_nExp = 10;
    // Each level needs 40. From 10, the waiting 75 give 30 to reach level 2 and 40 to reach level
    // 3, and the last 5 stay there.
    pass.m_nWaitToAddExp = 75;
    // Gives row 0 a taken cell for the second picture.
    game::PlayerDataHub::MarkPassRewardClaimed(0, 0);
    auto* p = game::PanelMgr::Instance().ShowPop<game::PassCheckUIPanel>();
    Play(0.35f);
    ASSERT_TRUE(p->m_bIsExpAniPlaying());
    Shot("pass_exp_animation.png");
    ASSERT_TRUE(Until([p] { return !p->m_bIsExpAniPlaying(); }, 20));
    EXPECT_EQ(pass.m_nExpLevel, 3);
    p->m_LoopListView->MovePanelToItemIndex(0, 0);
    Play(0.5f);
    Shot("pass_rows.png");
}

TEST_F(MetaShowcaseTest, StreakMidClimbAfterASecondWin) {
    PassLevels(12);
    SetRemoteTable("WinInRow", Fill(R"({"OpenLevel":10,"StartTime":"$0","EndTime":"$1",)"
                                    R"("RewardList":["10001","10001,10002","10001,10002,10003"]})",
                                    kNow - 60, kNow + 3600));
    game::PlayerDataHub::InitWinInRow();
    // One win is already on record, so the call below makes the second and opens the panel itself.
    game::PlayerDataHub::m_WinInRowData->m_nWinInRowProgress = 1;
    game::PlayerDataHub::AddWinInRowProgress(1, nullptr);
    auto* p = game::PanelMgr::Instance().GetPanel<game::WinInRowUIPanel>();
    ASSERT_NE(p, nullptr);
    // The 0.45 s are counted from the moment closing is locked, not from the opening, so the
    // picture falls inside the climb.
    ASSERT_TRUE(Until([p] { return !p->m_bCanClose; }));
    Play(0.45f);
    Shot("streak_mid_climb.png");
}

}  // namespace
