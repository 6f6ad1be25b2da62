/*
 * Checks the scripted local store: how its settings text is parsed, how its purchase sheet
 * completes an order, and how it starts from a damaged state file. The last test covers the
 * purchase service refusing to grant a purchase when it has no receipt key. Store answers and
 * files on disk are put in place before StartStore.
 */
#include <fstream>

#include "game/shop/ShopFixture.h"

namespace {

class LocalStoreTest : public ShopTest {};

TEST_F(LocalStoreTest, TheSettingsFileScriptsTheStore) {
    struct Case {
        const char* text;
        bool ok;
    };
    // The rejected rows each break one thing: an unknown answer word, a product without an id,
    // text where a number belongs, and an array at the top level.
    const Case cases[] = {
        {R"({"listSeconds": 2, "answers": ["sheet", "buy", "pending"],
             "products": [{"id": "a", "title": "A", "price": "$1", "priceValue": 1, "consumable": false}]})",
         true},
        {R"({"answers": ["maybe"]})", false},
        {R"({"products": [{"title": "no id"}]})", false},
        {R"({"listSeconds": "soon"})", false},
        {"[1, 2]", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::LocalStoreScript s;
        std::string error;
        EXPECT_EQ(platform::LocalStoreScript::FromText(c.text, s, error), c.ok) << error;
        if (c.ok) {
            ASSERT_EQ(s.products.size(), 1u);
            EXPECT_FALSE(s.products[0].consumable);
            EXPECT_EQ(s.answers.size(), 3u);
        }
    }
    // No file: a store that never lists anything.
    EXPECT_TRUE(platform::LocalStoreScript::FromFile((m_dir / "none.json").string()).offline);
}

TEST_F(LocalStoreTest, TheSheetAsksThePlayerAndAnUnreadableStateStartsEmpty) {
    answers = {"sheet"};
    StartStore();
    ASSERT_TRUE(BuyStarter());
    EXPECT_TRUE(store->sheetShown());
    EXPECT_TRUE(engine::GameObject::Find("LocalStoreSheet"));
    // The order waits on the sheet until this tap, and the coins are there without another frame
    // being run.
    store->TapBuy();
    EXPECT_FALSE(store->sheetShown());
    EXPECT_EQ(Coins(), 2000);

    // The running shop is dropped first, so the next StartStore has to read the broken file and
    // begins with no orders.
    ForgetShop();
    std::ofstream(m_dir / "store_state.json") << "{ not json";
    StartStore();
    EXPECT_TRUE(store->OrderLines().empty());
    EXPECT_TRUE(Logged("the state file"));
}

TEST_F(LocalStoreTest, WithoutAKeyEveryPurchaseIsRefused) {
    game::PurchaseService::SetReceiptPublicKey("");
    WriteAsset("App/StoreConfig.json", "{}");  // the setting holds no key either
    StartStore();
    // Starting the purchase still succeeds; the refusal shows up only afterwards, as a log line
    // and an unchanged balance.
    ASSERT_TRUE(BuyStarter());
    Frames(3);
    EXPECT_EQ(Coins(), 0);
    EXPECT_TRUE(Logged("no receipt key is set"));
}

}  // namespace
