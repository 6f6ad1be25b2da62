#pragma once
// The four offers on the shop panels' fixture: a streak campaign, a piggy bank
// with the marks 100, 500 and 1000, a mega sale of 500 coins and 3 of item
// 10001, and the built-in remove-ads offer, all open; helpers to open the
// panels by name and to kill the game with every panel on screen.

#include <functional>
#include <string>

#include "game/data/PlayerDataHub.h"
#include "game/shop/MegaSaleUIPanel.h"
#include "game/shop/PiggyBankAddAnimTip.h"
#include "game/shop/PiggyBankPanel.h"
#include "game/shop/PurInRowUIPanel.h"
#include "game/shop/RemoveAdPanel.h"
#include "game/shop/ShopPanelFixture.h"

class OfferPanelTest : public ShopPanelTest {
protected:
    static constexpr const char* kStepSku = "com.bubbleshooter.purinrow1";
    static constexpr const char* kPiggySku = "com.bubbleshooter.piggy1";
    static constexpr const char* kSaleSku = "com.bubbleshooter.megasale";
    static constexpr const char* kNoAdsOffer = "com.bubbleshooter.removeads.offer";

    void SetUp() override {
        ShopPanelTest::SetUp();
        streak = Streak(R"([{"id":1,"sku":"","rewards":"88888,100"},
            {"id":2,"sku":"com.bubbleshooter.purinrow1","rewards":"10001,2;30001,150;88888,50"},
            {"id":3,"sku":"","rewards":"88888,10","boxImg":"box"},
            {"id":4,"sku":"com.bubbleshooter.purinrow1","rewards":"10002,1"}])");
        piggy = R"({"OpenLevel":1,"VanishTime":86400,"ShowLevelInterval":2,"LoopMaxLevel":false,
            "RewardList":[{"GoogleItemId":"com.bubbleshooter.piggy1","Id":1,"CoinExChange":[10,20,30],
                           "CoinList":[100,500,1000]}]})";
        sale = R"({"GoogleItemId":"com.bubbleshooter.megasale","OpenLevel":1,"LastTime":3600,
            "ItemGroup":[{"ItemID":88888,"ItemValue":500},{"ItemID":10001,"ItemValue":3}]})";
        PassLevels(10);
        LoadOffers();
        game::PurchaseService::Start();
    }
    std::string Streak(const std::string& steps) const {
        return R"({"periods":7,"startTime":)" + std::to_string(Now() - 60) + R"(,"endTime":)" +
               std::to_string(Now() + 86400) + R"(,"openLevel":"1","RewardList":)" + steps + "}";
    }
    // The tables as the server (or the built-in files) give them, read by the hub.
    void LoadOffers() {
        SetRemoteTable(game::PlayerDataHub::PurchaseInRowTable, streak);
        SetRemoteTable(game::PlayerDataHub::PiggyBankTable, piggy);
        SetRemoteTable(game::PlayerDataHub::MegaSaleTable, sale);
        game::PlayerDataHub::InitPurchaseInRow();
        game::PlayerDataHub::InitPiggyBank(false);
        game::PlayerDataHub::InitMegaSale(false);
        game::PlayerDataHub::LoadRemoveAdConfig();
    }
    template <class T> T* Open(std::function<void()> onClose = nullptr) {
        game::BasePanel::Args args;
        if (onClose) args.emplace_back(onClose);
        auto* p =
            dynamic_cast<T*>(game::PanelMgr::Instance().ShowPopByName(game::PanelMgr::KeyOf<T>(), std::move(args)));
        Frames(3);
        return p;
    }
    template <class T> static T* Live() { return game::PanelMgr::Instance().GetPanel<T>(); }
    // The game ends with whatever is on screen and starts again with the offers' tables.
    void KillWithPanels() {
        if (auto* pop = game::UILayers::s_popPanel.get())
            while (pop->childCount() > 0) engine::DestroyImmediate(pop->GetChild(0)->gameObject());
        game::RewardClaimPanel::ResetForTests();
        // As the launch does it: the records are read before the store starts and delivers again.
        Crash();
        Restart();
        game::PlayerDataHub::ResetForTests();
        ForgetShop();
        game::PlayerDataHub::LoadShopDayBuyCounts(false);
        PassLevels(10);
        LoadOffers();
        Items().InitItem();
        StartStore();
        Frames(3);
    }
    static game::PiggyBankData& Bank() { return *game::PlayerDataHub::m_PiggyBankData; }
    static void SetBankCoins(int32_t coins) {
        Bank().m_nCoin = coins;
        game::PlayerDataHub::SavePiggyBankData();
    }
    static int32_t GotIndex() { return game::PlayerDataHub::m_PurInRowData->m_nGotIndex; }
    size_t Orders() const { return store ? store->OrderLines().size() : 0; }

    std::string streak, piggy, sale;
};
