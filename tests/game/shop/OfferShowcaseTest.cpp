// The four offers drawn by the software renderer at 720 x 1280 through a run of
// taps: the streak with a free first step claimed (shift, unlock), the piggy
// bank at 700 of 1000, the mega sale with 500 and x3, the remove-ads offer; each
// bought, then the game killed with a reward popup open and started again.
// Pictures go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the test's own folder.

#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "OfferPanelFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace {

class OfferShowcaseTest : public OfferPanelTest {
protected:
    void SetUp() override {
        OfferPanelTest::SetUp();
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
        OfferPanelTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    void Shot(const char* name) {
        Frames(1);
        engine::PixelImage img;
        ASSERT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? std::filesystem::path(dir) : m_dir;  // the test's own folder
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
    }
    static void WaitPopupClaimable() {
        for (int i = 0; i < 600; ++i) {
            game::RewardClaimPanel* p = game::RewardClaimPanel::Current();
            if (p && p->isClaimable()) return;
            Frames(1);
        }
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(OfferShowcaseTest, TheFourOffersBoughtAndAKillWithAPopupOpen) {
    StartStore();
    Frames(3);
    // The streak: a free first step, claimed; the rows shift and the next one unlocks.
    auto* streakPanel = Open<game::PurInRowUIPanel>();
    ASSERT_NE(streakPanel, nullptr);
    Shot("offer_streak_free_first.png");
    Tap(streakPanel->m_listRewardItem.front()->Find("ButGet"));
    WaitPopupClaimable();
    Shot("offer_streak_claim_popup.png");
    ClaimRewards();
    Frames(25);
    Shot("offer_streak_shifting.png");
    for (int i = 0; i < 300 && streakPanel->m_bShifting; ++i) Frames(1);
    Frames(5);
    Shot("offer_streak_unlocked.png");
    EXPECT_EQ(GotIndex(), 1);
    streakPanel->OnCloseClick();
    Frames(3);

    // The piggy bank at 700 of 1000: fill, text, an active buy button; bought.
    SetBankCoins(700);
    auto* bank = Open<game::PiggyBankPanel>();
    Frames(10);
    Shot("offer_piggy_700_of_1000.png");
    Tap(bank->ExBtn_buy.get());
    WaitPopupClaimable();
    Shot("offer_piggy_bought_popup.png");
    ClaimRewards();
    Frames(10);

    // The mega sale: 500 coins and x3.
    auto* saleP = Open<game::MegaSaleUIPanel>();
    Frames(10);
    Shot("offer_megasale.png");

    // The remove-ads offer.
    auto* noAds = Open<game::RemoveAdPanel>();
    Frames(10);
    Shot("offer_removead.png");
    Tap(noAds->UBtn_playBtn.get());
    WaitPopupClaimable();
    ClaimRewards();
    Frames(20);

    // Bought, and the game is killed while the sale's reward popup is open.
    const int32_t coins = Coins();
    ASSERT_NE(Live<game::MegaSaleUIPanel>(), nullptr);
    (void)saleP;
    Tap(Live<game::MegaSaleUIPanel>()->m_BtnBuy.get());
    WaitPopupClaimable();
    Shot("offer_megasale_popup_before_kill.png");
    KillWithPanels();
    Frames(5);
    EXPECT_EQ(Coins() - coins, 500);
    EXPECT_TRUE(game::PlayerDataHub::m_MegaSaleData->IsBought());
    EXPECT_EQ(game::PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Ended);
    EXPECT_TRUE(game::PlayerDataHub::IsAdsRemoved());
    EXPECT_EQ(Bank().m_nCoin, 0);
    EXPECT_EQ(GotIndex(), 1);
    // After the restart: the sale is gone (its panel closes at once), the bank broken once.
    Open<game::MegaSaleUIPanel>();
    Frames(10);
    EXPECT_EQ(Live<game::MegaSaleUIPanel>(), nullptr);
    auto* after = Open<game::PurInRowUIPanel>();
    Frames(5);
    ASSERT_NE(after, nullptr);
    Shot("offer_after_restart_streak.png");
}

}  // namespace
