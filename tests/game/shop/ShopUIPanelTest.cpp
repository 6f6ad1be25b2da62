/*
 * Opens the shop and checks its rows, prices, daily limit, close button and energy display against
 * the state set up before it. The tests on prices and on buying install a local store, while the
 * rest open the shop without one. Rows are fetched again after each event that can rebuild the
 * list, and a null row is the sign that a pack has gone.
 */
#include "game/framework/GameEvents.h"
#include "game/rewards/EnergyManager.h"
#include "game/shop/ShopPanelFixture.h"

namespace {

using game::PlayerDataHub;

TEST_F(ShopPanelTest, TheOpenShopShowsDefaultPricesThenTheStores) {
    answers = {"sheet"};
    // StartStore would build the store from an unchanged script, so its steps are written out here
    // with the list delay set before the store is constructed.
    auto s = Script();
    s.listSeconds = 5;  // the list arrives with the shop open
    store = std::make_shared<platform::LocalStoreService>(s);
    platform::StoreServices::Install(store);
    game::PurchaseMgr::Instance().OnInit();

    game::ShopUIPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(RowIds(shop), (std::vector<int32_t>{101, 102, 103, 104, 201, 301, 302, 303, 304, 305, 306}));
    // OpenShop has run only three frames, far short of the five-second list delay, so these are
    // still the default prices.
    EXPECT_EQ(RowOf(shop, 301)->PriceText(), "$0.99");
    EXPECT_EQ(RowOf(shop, 101)->PriceText(), "$1.99");
    EXPECT_EQ(TextOf(RowOf(shop, 101)->transform(), "ShopItem/Img_title/Txt_tite"), "Starter Pack");
    EXPECT_EQ(TextOf(RowOf(shop, 301)->transform(), "Image/Txt_count"), "1000");
    EXPECT_FALSE(Shown(RowOf(shop, 101)->transform(), "ShopItem/Rewards/Image_10002"));
    EXPECT_EQ(TextOf(RowOf(shop, 101)->transform(), "ShopItem/Rewards/Image_10001/Text"), "X2");

    // Six seconds take the clock past the five-second delay, and the open rows must pick up the
    // new prices without being reopened.
    Seconds(6);
    EXPECT_EQ(RowOf(shop, 301)->PriceText(), "€0,99");
    EXPECT_EQ(RowOf(shop, 102)->PriceText(), "$4.99");  // the store did not list it: its default
}

TEST_F(ShopPanelTest, APackAtItsLimitLeavesAndComesBackTheNextDay) {
    answers = {"buy"};
    StartStore();
    game::ShopUIPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    const int32_t coins = Coins();
    Tap(RowOf(shop, 101)->ExBtn_Buy_1.get());
    Frames(3);
    // The purchase is counted while the reward popup is still open, but the coins are compared
    // only after the claim, when they land.
    EXPECT_EQ(DayCount(101), 1);
    EXPECT_TRUE(RowOf(shop, 101));  // until the reward popup closes
    ClaimRewards();
    EXPECT_EQ(Coins() - coins, 2000);
    EXPECT_FALSE(RowOf(shop, 101));  // left when the reward popup closed
    EXPECT_TRUE(RowOf(shop, 102));

    // The counts are reloaded before the event goes out, so whoever rebuilds the list on NextDay
    // already sees pack 101 below its limit.
    PlayerDataHub::LoadShopDayBuyCounts(true);
    game::GameEventBus::Instance().Send(game::GameEvents::NextDay, true);
    EXPECT_TRUE(RowOf(shop, 101));
}

TEST_F(ShopPanelTest, ClosingRunsTheCallbackWhenOneWasGiven) {
    game::ShopUIPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    // This shop was opened without arguments, so closing has to work with no callback to run.
    Tap(shop->m_ButClose.get());
    Frames(2);
    EXPECT_FALSE(OpenedShop());

    int closed = 0;
    // The arguments go by position: the source name first, then the callback.
    shop = OpenShop({std::string("EventRechallenge"), std::function<void()>([&] { ++closed; })});
    ASSERT_TRUE(shop);
    EXPECT_EQ(shop->m_strOpenSource, "EventRechallenge");
    Tap(shop->m_ButClose.get());
    Frames(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(OpenedShop());
}

TEST_F(ShopPanelTest, EndlessEnergyShowsTheFullMarkerWithoutTheAddButton) {
    // The setting has to be in place before InitEnergy, and the assertion below confirms that the
    // endless model was really chosen.
    SetAppConfig(R"({"UseEndlessEnergyModel":1})");
    Energy().InitEnergy(false);
    ASSERT_TRUE(Energy().m_bUseEndlessEnergy());
    game::ShopUIPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    engine::Transform* energy = shop->transform()->Find("Panel/Top/TransEnergyNodel");
    EXPECT_TRUE(Shown(energy, "TxtFull"));
    EXPECT_FALSE(Shown(energy, "BtnAdd"));
    EXPECT_FALSE(Shown(energy, "TxtNum"));
    EXPECT_FALSE(Shown(shop->transform(), "Panel/Top/TransStarNode"));
}

TEST_F(ShopPanelTest, RowsThatCannotShowTheirPackSaySo) {
    // Pack 7 has a type with no row layout, so it is logged once and left out. Pack 8 has a usable
    // type but only item 10001 in its group, so it keeps its row with an empty count label.
    SetRemoteTable("ShopConfig", R"({"ValueList":[{"ID":7,"PackType":9,"GoogleItemId":"x"},
        {"ID":8,"PackType":3,"GoogleItemId":"y","ItemGroup":[{"ItemID":10001,"ItemValue":1}]}]})");
    game::ConfigRegistry::LoadShopConfig();
    // The loaded table reaches the shop through this list, so both calls must come before the shop
    // opens.
    PlayerDataHub::RefreshShopList();
    game::ShopUIPanel* shop = OpenShop();
    ASSERT_TRUE(shop);
    EXPECT_EQ(RowIds(shop), std::vector<int32_t>{8});
    EXPECT_EQ(LogCount("pack 7 has the unknown PackType 9; no row"), 1);
    EXPECT_EQ(TextOf(RowOf(shop, 8)->transform(), "Image/Txt_count"), "");
}

}  // namespace
