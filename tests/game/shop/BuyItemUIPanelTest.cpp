/*
 * Drives the popup that sells a booster for coins, from the tap on its button to the item landing
 * in the inventory. A paid purchase takes the coins at once, but credits the booster only when its
 * icon finishes flying, after which the popup closes and runs the opener's callback. With too few
 * coins the same button opens the shop instead, and the popup waits underneath. The tests follow
 * this through coin and item counts, the callback counter and the icon's position at the moment of
 * credit.
 */
#include <optional>

#include "engine/core/ComponentRegistry.h"
#include "game/fight/GameUIPanel.h"
#include "game/shop/ShopPanelFixture.h"

namespace {

using game::BuyItemUIPanel;

class BuyItemTest : public ShopPanelTest {
protected:
    static constexpr int32_t kJavelin = 10001;  // 3 for 300 coins

    // The popup takes the item id and a close callback, which here counts its runs; two frames
    // pass before the panel is returned for tapping.
    BuyItemUIPanel* Open(int32_t itemId = kJavelin) {
        auto* panel = game::PanelMgr::Instance().ShowPop<BuyItemUIPanel>(
            {itemId, std::function<void()>([this] { ++callbacks; })});
        Frames(2);
        return panel;
    }
    static int32_t Held(int32_t itemId) {
        const game::TimedItemData* d = Items().GetItemData(itemId);
        return d ? d->Num : 0;
    }
    // n is the balance wanted, not an amount to add: with 100 coins held, SetCoins(300) adds 200.
    static void SetCoins(int32_t n) { Items().bAddItem(88888, n - Coins(), "test"); }
    static BuyItemUIPanel* Opened() { return game::PanelMgr::Instance().GetPanel<BuyItemUIPanel>(); }
    // Where the panel's icon is when the booster is credited (the panel closes right after).
    void WatchLanding(BuyItemUIPanel* panel) {
        // The listener can be called after the panel is gone, so it holds a Ref and checks it
        // before reading the position. Only the first change is kept. Tests call this after the
        // buy tap, so a change raised during that tap isn't mistaken for the landing.
        engine::Ref<engine::Transform> icon = panel->m_ImgItemIcon->transform();
        game::GameEventBus::Instance().AddListener("ItemChange", [this, icon](game::EventArgs&) {
            if (engine::Transform* t = icon.get(); t && !landed) landed = t->position();
        });
    }
    int callbacks = 0;
    std::optional<engine::Vector3> landed;
};

TEST_F(BuyItemTest, ExactlyThePriceBuysAndFliesTheBoosterHome) {
    SetCoins(300);
    BuyItemUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    EXPECT_EQ(TextOf(panel->transform(), "Frame/ImgBg/ExButCoin/TxtPrice"), "300");
    EXPECT_EQ(TextOf(panel->transform(), "Frame/ImgBg/ImgIcon/TxtNum"), "x3");
    // Read before buying, because the popup and this marker are gone by the time the landing is
    // compared.
    const engine::Vector3 end = panel->transform()->Find("Frame/ImgBg/FlyEndPos/Obj_ItemFlyEnd")->position();
    Tap(panel->m_BtnCoinBuy.get());
    WatchLanding(panel);
    Tap(panel->m_BtnCoinBuy.get());  // a second press charges nothing
    EXPECT_EQ(Coins(), 0);
    Run(0.6f);
    EXPECT_EQ(Held(kJavelin), 0);  // granted when the flight lands
    Run(1.0f);
    EXPECT_EQ(Held(kJavelin), 3);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->x, end.x, 0.5f);
    EXPECT_NEAR(landed->y, end.y, 0.5f);
    Frames(3);
    EXPECT_FALSE(Opened());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BuyItemTest, TheFlightEndsOnTheSkillButtonOfTheLevelPanel) {
    auto* level = game::PanelMgr::Instance().ShowPanel<game::GameUIPanel>(game::UILayers::s_bgPanel2.get());
    ASSERT_TRUE(level);
    Frames(2);
    ASSERT_TRUE(level->GetSkillButByID(kJavelin));
    // With the level panel open and showing a button for this item, the flight ends there and not
    // at the popup's own end marker.
    const engine::Vector3 target = level->GetSkillButByID(kJavelin)->position();
    SetCoins(300);
    BuyItemUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    Tap(panel->m_BtnCoinBuy.get());
    WatchLanding(panel);
    Run(1.6f);
    ASSERT_TRUE(landed);
    EXPECT_NEAR(landed->x, target.x, 0.5f);
    EXPECT_NEAR(landed->y, target.y, 0.5f);
    EXPECT_EQ(Held(kJavelin), 3);
}

TEST_F(BuyItemTest, TooFewCoinsDetourThroughTheShop) {
    SetCoins(100);
    answers = {"buy"};
    StartStore();
    BuyItemUIPanel* panel = Open();
    ASSERT_TRUE(panel);
    // 100 coins don't cover the price of 300, so this tap leads to the shop and takes nothing.
    Tap(panel->m_BtnCoinBuy.get());
    Frames(3);
    game::ShopUIPanel* shop = OpenedShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->m_strOpenSource, "BattleBuyItem");
    EXPECT_EQ(Coins(), 100);

    // Closed without buying: nothing charged, the booster popup stays.
    Tap(shop->m_ButClose.get());
    Frames(2);
    EXPECT_EQ(Coins(), 100);
    ASSERT_TRUE(Opened());

    // Back in the shop, the starter pack brings coins and two of the booster: no charge at the close.
    Tap(panel->m_BtnCoinBuy.get());
    Frames(3);
    shop = OpenedShop();
    ASSERT_TRUE(shop);
    Tap(RowOf(shop, 101)->ExBtn_Buy_1.get());
    Frames(3);
    ClaimRewards();
    EXPECT_EQ(Held(kJavelin), 2);
    Tap(shop->m_ButClose.get());
    Frames(2);
    // 100 + 2000 from the pack. The 300 is affordable by now, so a purchase resumed by itself at
    // the close would show here as 1800 coins and five boosters.
    EXPECT_EQ(Coins(), 2100);
    EXPECT_EQ(Held(kJavelin), 2);
    EXPECT_TRUE(Opened());
    EXPECT_EQ(callbacks, 0);

    // The close button closes it; the opener's callback runs after.
    Tap(panel->m_BtnClose.get());
    Frames(3);
    EXPECT_FALSE(Opened());
    EXPECT_EQ(callbacks, 1);
}

TEST_F(BuyItemTest, ABoosterWithoutASkillRowIsNotSold) {
    SetCoins(1000);
    BuyItemUIPanel* panel = Open(12345);
    ASSERT_TRUE(panel);
    EXPECT_FALSE(panel->sold());
    EXPECT_EQ(LogCount("no skill row for item 12345"), 1);
    // Called directly because the buy button is hidden for such an item; the handler has to refuse
    // by itself.
    panel->OnCoinBuyClick();
    EXPECT_EQ(Coins(), 1000);
    EXPECT_FALSE(Shown(panel->transform(), "Frame/ImgBg/ExButCoin"));
}

}  // namespace
