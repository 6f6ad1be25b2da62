/*
 * Each test starts and ends with ForgetShop, which tears down the purchase manager, the store and
 * the purchase service, then hands the service the current public key. SetUp makes the key pair
 * before that call and loads the day counts and items after it. The store comes later: StartStore
 * builds it from Script(), installs it and starts the manager, so a test steers it by changing
 * answers or pendingSeconds first. Kill repeats that start on what the crash left on disk.
 */
#pragma once
// The purchase flow on a fresh data folder: the item stores, a local store
// with its own key pair and state file (the game holding the public key), the
// built-in shop tables, and a kill that loses whatever was not flushed.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/PackageCrypto.h"
#include "game/data/ShopItemRow.h"
#include "game/framework/JsonListWrapper.h"
#include "game/rewards/RewardsFixture.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"
#include "platform/store/LocalStoreService.h"

class ShopTest : public RewardsTest {
protected:
    static constexpr const char* kStarter = "com.bubbleshooter.pack.starter";  // pack 101: 2000 coins, once a day
    static constexpr const char* kNoAds = "com.bubbleshooter.removeads";       // pack 201
    static constexpr const char* kCoins = "com.bubbleshooter.coin1";           // pack 301: 1000 coins

    void SetUp() override {
        RewardsTest::SetUp();
        keys = engine::PackageCrypto::GenerateKeyPair();
        // A failed assertion in SetUp skips the test body, which matters because Script() and
        // Paid() dereference keys without a check.
        ASSERT_TRUE(keys);
        // Must follow the key generation, since ForgetShop passes the public half to the purchase
        // service.
        ForgetShop();
        game::PlayerDataHub::LoadShopDayBuyCounts(false);
        Items().InitItem();
    }
    void TearDown() override {
        ForgetShop();
        RewardsTest::TearDown();
    }
    // The manager goes first, while the store it was started with is still installed. The
    // existence check keeps Instance() from being called when there is no manager to destroy, and
    // store.reset() drops just the fixture's own reference.
    void ForgetShop() {
        if (game::PurchaseMgr::bCheckExist()) engine::DestroyImmediate(game::PurchaseMgr::Instance().gameObject());
        game::PurchaseMgr::ResetForTests();
        platform::StoreServices::Reset();
        store.reset();
        game::PurchaseService::ResetForTests();
        game::PurchaseService::SetReceiptPublicKey(keys ? keys->publicBase64 : "");
    }

    platform::LocalStoreScript Script() const {
        platform::LocalStoreScript s;
        // Prices are in euros while the packs' defaults are in dollars, so a price label shows
        // which source it came from. Packs missing from this list, such as 102, keep their
        // default.
        s.products = {{kStarter, "Starter", "€1,99", 1.99, "EUR", true},
                      {kNoAds, "No ads", "€2,99", 2.99, "EUR", false},
                      {kCoins, "Coins", "€0,99", 0.99, "EUR", true},
                      {"com.bubbleshooter.purinrow1", "Step", "€0,99", 0.99, "EUR", true},
                      {"com.bubbleshooter.piggy1", "Piggy bank", "€1,99", 1.99, "EUR", true},
                      {"com.bubbleshooter.megasale", "Mega sale", "€9,99", 9.99, "EUR", true},
                      {"com.bubbleshooter.removeads.offer", "No ads offer", "€3,99", 3.99, "EUR", false}};
        s.answers = answers;
        // With no delay on answers or on the list, tests need not run seconds for them. A test
        // that wants a late list changes the returned script before building the store.
        s.answerSeconds = 0;
        s.listSeconds = 0;
        s.pendingSeconds = pendingSeconds;
        s.signingKeyPem = keys->privatePem;
        // The path stays the same for the whole test, so the store built after Kill works from the
        // file the earlier one used.
        s.stateFile = (m_dir / "store_state.json").string();
        return s;
    }
    void StartStore() {
        store = std::make_shared<platform::LocalStoreService>(Script());
        // The store has to be installed before OnInit, so that the manager starts with it in
        // place.
        platform::StoreServices::Install(store);
        game::PurchaseMgr::Instance().OnInit();
        Frames(2);
    }
    // The process dies and starts again: unflushed settings lost, every store re-read.
    void Kill() {
        // Cached player data and shop objects are dropped after the restart, then the same loads
        // as in SetUp run before the store opens. The key pair is kept, so a receipt signed before
        // the kill still matches the public key.
        Crash();
        Restart();
        game::PlayerDataHub::ResetForTests();
        ForgetShop();
        game::PlayerDataHub::LoadShopDayBuyCounts(false);
        Items().InitItem();
        StartStore();
    }

    // The request a shop row of the pack makes.
    static game::ShopItemRow Row(int32_t packId, const std::string& sku, const std::string& name,
                                 std::vector<game::RewardItem> items, const std::string& price = "$1.99") {
        game::ShopItemRow row;
        row.Id = packId;
        row.Sku = sku;
        row.ShopName = name;
        row.Price = price;
        row.Reward = game::JsonListWrapper::ToJsonArray(items);
        return row;
    }
    // The reward is item 88888, the one Coins() reads, so a paid and claimed starter raises
    // Coins() by 2000. The result is that of BuyProductID, not proof that the purchase was paid.
    bool BuyStarter(std::function<void()> onSuccess = nullptr) {
        return game::PurchaseMgr::Instance().BuyProductID(kStarter, std::move(onSuccess),
                                                          Row(101, kStarter, "Starter", {{88888, 2000, "ShopBuy"}}),
                                                          game::PurchaseMgr::kShopOffer);
    }
    static int32_t Coins() {
        const game::TimedItemData* d = Items().GetItemData(88888);
        // An item with no data yet counts as zero coins, which keeps before-and-after differences
        // valid.
        return d ? d->Num : 0;
    }
    static int32_t DayCount(int32_t packId) { return game::PlayerDataHub::GetShopDayBuyCount(packId); }
    size_t Marts() const {
        size_t n = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: "mart:x" adds 1 and "smart:x" adds 0.
        for (const std::string& e : DesignEvents()) n += e.rfind("mart:", 0) == 0;
        return n;
    }
    // A receipt signed with the store's key (or any other).
    platform::StorePurchase Paid(const std::string& order, const std::string& product,
                                 const std::string* pem = nullptr) const {
        // The receipt is built with an empty signature, signed over its payload, and only then
        // given the result. Passing another private key yields a well-formed receipt that does not
        // match the public key the game holds.
        platform::StoreReceipt r{order, product, 1700000000, {}};
        auto sig = engine::PackageCrypto::Sign(pem ? *pem : keys->privatePem, r.Payload());
        r.signature = engine::PackageCrypto::Base64Encode(*sig);
        return {platform::StorePurchaseState::Success, product, r, "paid"};
    }

    std::optional<engine::Ed25519KeyPair> keys;
    // Script() copies this list, so a change affects only a store built afterwards.
    std::vector<std::string> answers{"buy"};
    double pendingSeconds = -1;
    std::shared_ptr<platform::LocalStoreService> store;
};
