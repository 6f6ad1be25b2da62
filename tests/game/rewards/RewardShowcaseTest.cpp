// The reward popups drawn by the software renderer at 720 x 1280: the claim
// popup with nine cells and the ad offer, its coins in flight, an opened chest,
// the extra reward, and the energy refill popup before and during a purchase.
// Pictures go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "RewardPopupFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/RewardTipUPanel.h"

namespace {

// Drives the popups to chosen moments and saves a picture of each. The pictures are not compared
// with anything: a test fails when a step isn't reached or a file can't be written, and the look
// is left to a person.
class RewardShowcaseTest : public RewardPopupTest {
protected:
    void SetUp() override {
        RewardPopupTest::SetUp();
        engine::Screen::ResetForTests();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test draws without
        // a device.
        ASSERT_TRUE(m_device);
        // The render system gets a plain pointer while the fixture keeps ownership. TearDown()
        // therefore takes the pointer back before the device is destroyed along with the fixture.
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.16f, 0.3f, 0.5f, 1));
    }
    void TearDown() override {
        RewardPopupTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    // Runs one more frame so that the picture shows the current state, which also moves the popup
    // on by kDt.
    void Shot(const char* name) {
        Frame();
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(RewardShowcaseTest, ClaimPopupCellsCoinsChestAndExtraReward) {
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");
    // Nine rewards fill the nine cells, and the wheel's source brings up the ad offer for the
    // first picture.
    std::vector<game::RewardItem> nine = {{88888, 250}, {10001, 2},  {10002, 1}, {10003, 3}, {20001, 1},
                                          {20002, 2},   {30002, 90}, {99999, 5}, {30001, 60}};
    int closed = 0;
    auto* p =
        game::RewardClaimPanel::Instance()->ShowRewardTipUIPanel(nine, "Rewards!", "", "TurnReward", [&] { ++closed; });
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    Seconds(0.3f);
    Shot("reward_claim_nine_cells.png");
    Tap(p);
    // 0.75 s after the tap the coins are on their way: in the timing test the first share is
    // credited at about 1.3 s.
    Seconds(0.2f + 0.55f);
    Shot("reward_claim_coins_in_flight.png");
    ASSERT_GE(Until([&] { return closed > 0; }), 0);
    // Lets the closed popup be destroyed before the next one is requested.
    Frames(3);

    p = game::RewardClaimPanel::Instance()->ShowRewardTipUIPanel(
        std::vector<game::RewardItem>{{88888, 100}, {10004, 1}, {20003, 1}}, "Level Chest", "bx20", "LevelChest",
        [&] { ++closed; });
    p->SetJumpAnm({0, -3, 0}, 0.3f);
    ASSERT_GE(Until([p] { return p->Txt_Open->gameObject()->activeSelf(); }), 0);
    Seconds(0.3f);
    Shot("reward_claim_chest_waiting.png");
    Tap(p);
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    Seconds(0.4f);
    Shot("reward_claim_chest_opened.png");
    Tap(p);
    // The counter runs on from the first popup, so the second close is the one that takes it above
    // 1.
    ASSERT_GE(Until([&] { return closed > 1; }), 0);
    Frames(3);

    // Shown with no callback and not claimed after its picture. TearDown() clears it away.
    p = game::RewardClaimPanel::Instance()->ShowRewardExTipUIPanel("EnergyRocket", "Energy Rocket", nullptr);
    p->SetJumpAnm({0, -3, 0}, 0.2f);
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    Shot("reward_extra_energy_rocket.png");
}

TEST_F(RewardShowcaseTest, TipPopupWithFourRewards) {
    // The popup is given the address of this list, so the list is a local that lives until the end
    // of the test.
    const std::vector<game::RewardItem> four = {{88888, 60}, {10003, 1}, {20004, 2}, {30003, 120}};
    auto* p =
        game::RewardTipUPanel::Instance()->ShowRewardTipUIPanel(&four, "Rewards!", "", "", nullptr, nullptr, nullptr);
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    Seconds(0.3f);
    Shot("reward_tip_four_cells.png");
}

TEST_F(RewardShowcaseTest, RefillPopupEmptyThenBuying) {
    engine::Localization::LoadTables("Texts");
    engine::Localization::SetCurrentLanguage("English");
    // Set after SetUp(), which works because the hook reads the flag at each call. The refill
    // popup is thus drawn with no video on offer.
    videoReady = false;
    auto& energy = game::EnergyManager::Instance();
    // Takes away exactly what is there, so energy stands at 0, and the coins added next are there
    // to pay for the purchase.
    energy.bAddEnergy(-energy.m_EnergyData().Energy);
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "Test"));
    game::BuyEnergyUIPanel* p = game::BuyEnergyUIPanel::Open(2);
    ASSERT_NE(p, nullptr);
    Seconds(0.4f);
    Shot("energy_refill_empty.png");
    p->Buy();
    // The first picture catches the purchase 0.24 s after Buy(), and the next wait brings the
    // second to about 0.74 s.
    Seconds(0.24f);
    Shot("energy_refill_buy_in_flight.png");
    Seconds(0.5f);
    Shot("energy_refill_after_buy.png");
}

}  // namespace
