/*
 * Checks the data behind the shop: how reward texts are parsed, what reports carry, which packs
 * stay listed and where a price comes from. Prices start as defaults from the product list and are
 * replaced, product by product, once the store sends its own. Tests that swap a config or table do
 * so before the load that reads it.
 */
#include "game/shop/PurchaseInRowRewards.h"
#include "game/shop/PurchaseReportData.h"
#include "game/shop/ShopFixture.h"

namespace {

using game::PurchaseService;
using game::RewardItem;

class ShopCatalogueTest : public ShopTest {};

TEST_F(ShopCatalogueTest, StreakRewardsParseEntryByEntry) {
    struct Case {
        const char* rewards;
        std::vector<RewardItem> items;
    };
    // An entry without a comma is dropped and an empty one between two semicolons is skipped.
    // "abc,5" is kept with id 0, so whoever uses the list has to turn away ids that are no item.
    const Case cases[] = {
        {"88888,100;10001,2", {{88888, 100, "PurchaseInRow"}, {10001, 2, "PurchaseInRow"}}},
        {"88888,50;;10001,1", {{88888, 50, "PurchaseInRow"}, {10001, 1, "PurchaseInRow"}}},
        {"abc,5", {{0, 5, "PurchaseInRow"}}},
        {"10001", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewards);
        game::PurchaseInRowStepConfig step;
        step.rewards = c.rewards;
        EXPECT_EQ(game::PurchaseInRowRewards::GetRewardList(step), c.items);
    }
}

TEST_F(ShopCatalogueTest, RowsAndReportsCarryTheirTexts) {
    EXPECT_EQ(game::JsonListWrapper::ToJsonArray(std::vector<int32_t>{100, 500, 1000}), "[100,500,1000]");
    EXPECT_EQ(game::JsonListWrapper::ToJsonArray(std::vector<RewardItem>{{88888, 50, "ShopBuy"}}),
              R"([{"ItemID":88888,"ItemValue":50,"Source":"ShopBuy"}])");

    game::ShopItemRow row = Row(12, "sku", "Gold", {{88888, 50}}, "$4.99");
    const auto report = game::PurchaseReportData::FromShopItemRow(row, "");
    EXPECT_EQ(report.iap_id, "12");
    EXPECT_EQ(report.action, "Mart");
    EXPECT_EQ(report.price, "$4.99");
    EXPECT_EQ(report.propName, "Gold");
    EXPECT_EQ(report.channel, "");
    EXPECT_FALSE(report.prop_data);
}

TEST_F(ShopCatalogueTest, CoinPacksStayListedWhateverTheirDayCount) {
    // Packs 1 and 3 both allow one purchase a day and both reach it below. Pack 1 drops out and
    // pack 3 stays, so the pack type decides and not the count. Pack 4 names no type or limit and
    // stays too.
    SetRemoteTable("ShopConfig", R"({"ValueList":[{"ID":1,"PackType":1,"DayBuyCount":1},
        {"ID":3,"PackType":3,"DayBuyCount":1},{"ID":9,"PackType":7},{"ID":4}]})");
    game::ConfigRegistry::LoadShopConfig();
    game::PlayerDataHub::LoadShopDayBuyCounts(true);
    game::PlayerDataHub::AddShopDayBuyCount(1, 1);
    game::PlayerDataHub::AddShopDayBuyCount(3, 1);
    std::vector<int32_t> ids;
    for (const auto& p : *game::PlayerDataHub::m_ProperShopList) ids.push_back(p.ID);
    EXPECT_EQ(ids, (std::vector<int32_t>{3, 9, 4}));  // the unknown kind stays in the list; its row shows nothing
}

TEST_F(ShopCatalogueTest, PricesComeFromTheStoreOnceListedElseFromTheDefaults) {
    PurchaseService::Start();
    EXPECT_EQ(PurchaseService::GetShopLocalPrice(kCoins), "$0.99");
    EXPECT_EQ(PurchaseService::GetShopLocalPrice("com.bubbleshooter.pack.booster"), "$4.99");
    EXPECT_EQ(PurchaseService::GetShopLocalPrice("no.such.sku"), "");
    EXPECT_EQ(PurchaseService::GetShopLocalPrice("no.such.sku"), "");
    // Asked for twice but logged once, so a price that is read again and again doesn't flood the
    // log.
    EXPECT_EQ(LogCount("no price for product \"no.such.sku\""), 1);

    // Lists a single product, to show that the others keep their defaults.
    PurchaseService::RecordLocalizedPrices({{kCoins, "Coins", "€0,99", 0.99, "EUR", true}});
    EXPECT_EQ(PurchaseService::GetShopLocalPrice(kCoins), "€0,99");
    EXPECT_EQ(PurchaseService::GetShopLocalPrice("com.bubbleshooter.pack.booster"),
              "$4.99");  // not listed: its default

    EXPECT_EQ(PurchaseService::ShortestDecimal(4.99), "4.99");
    // A whole number gets no decimal point or zeros.
    EXPECT_EQ(PurchaseService::ShortestDecimal(10), "10");
}

TEST_F(ShopCatalogueTest, ABadProductListLeavesNoDefaults) {
    // An object where a list is expected. The reset after it makes Start read the file again.
    WriteAsset("Configs/PurchaseConfig.json", R"({"id": 1})");
    game::PurchaseService::ResetForTests();
    PurchaseService::Start();
    EXPECT_EQ(PurchaseService::GetShopLocalPrice(kCoins), "");
    EXPECT_GE(LogCount("PurchaseConfig is missing or unreadable"), 1);
}

TEST_F(ShopCatalogueTest, TheStoreListArrivesAsAnEvent) {
    // Recording has to begin before the store starts, or the event would be missed.
    Record("PurchaseCompleted");
    StartStore();
    EXPECT_EQ(Seen("PurchaseCompleted").size(), 1u);
    EXPECT_EQ(PurchaseService::GetShopLocalPrice(kStarter), "€1,99");
}

}  // namespace
