/*
 * Drives purchases through PurchaseMgr against a scripted store and checks what each outcome
 * leaves behind. A test sets the answers before StartStore, asks for a product, then runs frames
 * so that the answer can arrive, or hands over a receipt itself with Deliver. Results are read
 * from the coins, the purchase reports, the pending list and the store's order lines. Kill starts
 * the game again on the same store, which is how unfinished orders are shown to be granted once
 * and then finished.
 */
#include "game/shop/ShopFixture.h"

namespace {

using game::PurchaseMgr;

class PurchaseFlowTest : public ShopTest {};

// Each way a purchase can end: granted once or never, and reported as often.
TEST_F(PurchaseFlowTest, OutcomesGrantOnceOrNever) {
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        double pendingSeconds;
        int32_t coins;
        size_t marts;
    };
    const Case cases[] = {
        {"success", {"buy"}, -1, 2000, 1},
        {"cancel", {"cancel"}, -1, 0, 0},
        {"failure", {"fail"}, -1, 0, 0},
        {"pending then success", {"pending"}, 1.0, 2000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left in the shop. Coins and reports are still compared with
        // values taken at the start of each case.
        ForgetShop();
        answers = c.answers;
        pendingSeconds = c.pendingSeconds;
        const int32_t before = Coins();
        const size_t martsBefore = Marts();
        int successes = 0;
        StartStore();
        ASSERT_TRUE(BuyStarter([&] { ++successes; }));
        // Longer than the 1.0 after which the pending case is paid, so its grant falls within this
        // wait.
        Seconds(2);
        EXPECT_EQ(Coins() - before, c.coins);
        EXPECT_EQ(Marts() - martsBefore, c.marts);
        // The action of a purchase asked in this run runs with an at-once success only.
        EXPECT_EQ(successes, c.name == std::string("success") ? 1 : 0);
        EXPECT_FALSE(PurchaseMgr::Instance().IsBuying());
        EXPECT_TRUE(PurchaseMgr::LoadPending().empty());
        for (const std::string& line : store->OrderLines()) EXPECT_NE(line.find("finished"), std::string::npos) << line;
    }
}

TEST_F(PurchaseFlowTest, ASuccessCountsTheDayAndFinishesTheOrder) {
    StartStore();
    ASSERT_TRUE(BuyStarter());
    Frames(3);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(DayCount(101), 1);
    EXPECT_EQ(store->OrderLines(), std::vector<std::string>{"LS-1 " + std::string(kStarter) + " finished"});
    EXPECT_TRUE(Logged("购买成功"));
}

TEST_F(PurchaseFlowTest, ReceiptsThatDoNotVerifyAreRefused) {
    // A valid key pair but not the game's own, so the forged receipt is properly signed by the
    // wrong signer.
    const auto otherKey = engine::PackageCrypto::GenerateKeyPair();
    struct Case {
        const char* name;
        platform::StorePurchase purchase;
    };
    // Keeps the asked purchase open, so that each receipt below arrives while the game is waiting
    // for that product.
    answers = {"sheet"};
    StartStore();
    auto forged = Paid("LS-90", kStarter, &otherKey->privatePem);
    auto otherProduct = Paid("LS-91", kCoins);
    otherProduct.productId = kStarter;  // the answer names the asked product, the receipt another
    auto tampered = Paid("LS-92", kStarter);
    // Changed after the receipt was made, so the signature no longer fits what the receipt says.
    tampered.receipt.orderId = "LS-93";
    const Case cases[] = {{"bad signature", forged}, {"other product", otherProduct}, {"tampered order", tampered}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(BuyStarter());
        store->Deliver(c.purchase);
        EXPECT_EQ(Coins(), 0);
        EXPECT_EQ(Marts(), 0u);
        // The refusal itself ends the purchase: this is checked before TapCancel, which only puts
        // the store's sheet away for the next case.
        EXPECT_FALSE(PurchaseMgr::Instance().IsBuying());
        store->TapCancel();
    }
    EXPECT_TRUE(PurchaseMgr::LoadPending().empty());
}

TEST_F(PurchaseFlowTest, AReplayedOrderIsOnlyFinished) {
    StartStore();
    ASSERT_TRUE(BuyStarter());
    Frames(3);
    ASSERT_EQ(Coins(), 2000);
    // LS-1 is the order granted above. It comes once with no purchase open and once with the same
    // product asked again, and neither may add to the 2000 coins.
    const platform::StorePurchase again = Paid("LS-1", kStarter);
    store->Deliver(again);
    ASSERT_TRUE(BuyStarter());  // even while the same product is asked again
    store->Deliver(again);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_EQ(Marts(), 1u);
    EXPECT_TRUE(PurchaseMgr::Instance().IsBuying());  // the new purchase is still open
}

TEST_F(PurchaseFlowTest, OnePurchaseAtATime) {
    answers = {"sheet"};
    StartStore();
    ASSERT_TRUE(BuyStarter());
    EXPECT_FALSE(PurchaseMgr::Instance().BuyProductID(kCoins, nullptr, Row(301, kCoins, "Coins", {{88888, 1000}})));
    EXPECT_TRUE(Logged("is still open; refused"));
    store->TapBuy();
    EXPECT_EQ(Coins(), 2000);
    // Accepted with no frame in between, so a completed purchase frees the manager at once.
    EXPECT_TRUE(PurchaseMgr::Instance().BuyProductID(kCoins, nullptr, Row(301, kCoins, "Coins", {{88888, 1000}})));
}

// A kill at any point between the payment and the store's finish: granted exactly once.
TEST_F(PurchaseFlowTest, AKillAroundTheGrantStillGrantsOnce) {
    struct Case {
        const char* name;
        bool answerLost;  // killed before the game heard of the payment
        bool finishLost;  // killed after the grant's flush, before the store heard of it
    };
    // In the first case nothing is granted until the restart finds the paid order; in the second
    // the coins are already saved, and the restart may only finish the order.
    const Case cases[] = {{"before the flush", true, false}, {"after the flush", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t before = Coins();
        const int32_t dayBefore = DayCount(101);
        StartStore();
        store->SetAnswersLost(c.answerLost);
        store->SetFinishesLost(c.finishLost);
        ASSERT_TRUE(BuyStarter());
        Frames(3);
        Kill();
        Frames(3);
        EXPECT_EQ(Coins() - before, 2000);
        EXPECT_EQ(DayCount(101) - dayBefore, 1);
        for (const std::string& line : store->OrderLines()) EXPECT_NE(line.find("finished"), std::string::npos) << line;
        // By now the order is finished, so one more restart must change nothing.
        Kill();
        Frames(3);
        EXPECT_EQ(Coins() - before, 2000);
        ForgetShop();
    }
}

TEST_F(PurchaseFlowTest, APendingPurchasePaidInALaterRunIsGrantedThen) {
    answers = {"pending"};
    StartStore();
    ASSERT_TRUE(BuyStarter());
    Frames(3);
    EXPECT_EQ(Coins(), 0);
    // A pending payment doesn't hold the manager: the player can buy something else while it is
    // open.
    EXPECT_FALSE(PurchaseMgr::Instance().IsBuying());
    Kill();
    Frames(3);
    EXPECT_EQ(Coins(), 2000);
    EXPECT_TRUE(PurchaseMgr::LoadPending().empty());
}

TEST_F(PurchaseFlowTest, AnEmptyChannelEndsThePurchaseTextWithAnUnderscore) {
    answers = {"buy"};
    StartStore();
    ASSERT_TRUE(PurchaseMgr::Instance().BuyProductID(kCoins, nullptr, Row(3, kCoins, "Gold", {{88888, 10}}, "$4.99")));
    Frames(3);
    const auto& events = Analytics();
    // The fields are id, name, price and channel joined by underscores, so an empty channel leaves
    // the last underscore with nothing behind it. The design event has no channel field and ends
    // with the price.
    EXPECT_NE(std::find(events.begin(), events.end(), "StoreBuy=3_Gold_$4.99_"), events.end());
    const auto designs = DesignEvents();
    EXPECT_NE(std::find(designs.begin(), designs.end(), "mart:3:Gold:$4.99"), designs.end());
}

TEST_F(PurchaseFlowTest, ALostNonConsumableBenefitIsRestored) {
    StartStore();
    ASSERT_TRUE(PurchaseMgr::Instance().BuyProductID(
        kNoAds, nullptr, Row(201, kNoAds, "No ads", {{77777, 1}, {88888, 1500}}), PurchaseMgr::kShopOffer));
    Frames(3);
    ASSERT_TRUE(game::PlayerDataHub::IsAdsRemoved());
    // A fresh data folder on the same store account.
    engine::Settings::DeleteAll();
    engine::Settings::Save();
    Kill();
    EXPECT_TRUE(game::PlayerDataHub::IsAdsRemoved());
    EXPECT_EQ(Coins(), 0);  // the benefit only, not the coins again
}

}  // namespace
