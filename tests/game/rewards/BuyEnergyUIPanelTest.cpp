// The energy refill popup from its asset: full, unlimited and empty energy, the
// day cap of advertisement refills in UTC, a double tap, the shop's retry, bad
// table values, and a refill booked before its icon lands.

#include <gtest/gtest.h>

#include <string>

#include "RewardPopupFixture.h"
#include "game//framework/TimeFormatUtil.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/BuyEnergyUIPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/shop/ShopUIPanel.h"

using game::BuyEnergyUIPanel;

namespace {

// Opens the refill popup at a chosen energy, reads what it shows and presses its buttons. The
// member closed counts how often the popup's close callback has run.
class RefillTest : public RewardPopupTest {
protected:
    BuyEnergyUIPanel* Open(int32_t energy) {
        auto& e = game::EnergyManager::Instance();
        // Energy is set by adding the difference: from 10 to 4 this adds -6. While unlimited time
        // runs a spend is free, so the value would not go down.
        e.bAddEnergy(energy - e.m_EnergyData().Energy);
        BuyEnergyUIPanel* p = BuyEnergyUIPanel::Open(2, [this] { ++closed; });
        Seconds(0.3f);  // past the opening punch, which ignores taps
        return p;
    }
    // A missing text reads as "?", so the comparison fails with a readable value instead of
    // crashing.
    static std::string Text(engine::Text* t) { return t ? t->text() : "?"; }
    static bool Shown(engine::Component* c) { return c && c->gameObject()->activeSelf(); }
    static bool Shown(engine::Transform* t) { return t && t->gameObject()->activeSelf(); }
    // The heart is greyed by a material; an empty one means normal colours.
    static bool Grey(engine::Image* i) { return i && !i->material().empty(); }
    // Invokes the click event directly, even on a button that is switched off. The popup's own
    // checks have to refuse it.
    static void TapCoin(BuyEnergyUIPanel* p) { p->m_BtnCoinBuy->onClick().Invoke(); }
    static void TapAd(BuyEnergyUIPanel* p) { p->m_BtnAd->GetComponent<engine::Button>()->onClick().Invoke(); }
    static int32_t AdCount() { return game::EnergyManager::Instance().m_EnergyData().AdAddEnergy; }
    int closed = 0;
};

// The maximum is 10, so the rows cover full, empty, in between and unlimited. Both buttons work
// only when energy can still be added and is not unlimited.
TEST_F(RefillTest, TheHeartTheCountdownAndTheButtonsFollowTheEnergy) {
    struct Case {
        const char* name;
        int32_t energy;
        int32_t vipSeconds;
        std::string count;
        bool full, cd, buttons, grey;
    };
    const Case cases[] = {
        {"full", 10, 0, "10", true, false, false, false},
        {"empty", 0, 0, "0", false, true, true, true},
        {"some", 4, 0, "4", false, true, true, false},
        {"unlimited", 4, 7200, "", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuyEnergyUIPanel* p = Open(c.energy);
        ASSERT_NE(p, nullptr);
        // Granted while the popup is already open, so this also shows that the popup follows a
        // change without being reopened.
        if (c.vipSeconds) game::EnergyManager::Instance().AddEnergyVipTime(c.vipSeconds);
        EXPECT_EQ(Text(p->m_TxtHeardNum.get()), c.count);
        EXPECT_EQ(Shown(p->m_TransFullTip.get()), c.full);
        EXPECT_EQ(Shown(p->m_TxtCDTip.get()), c.cd);
        EXPECT_EQ(p->adButtonEnabled(), c.buttons);
        EXPECT_EQ(p->coinButtonEnabled(), c.buttons);
        EXPECT_EQ(p->m_BtnCoinBuy->interactable(), c.buttons);
        EXPECT_EQ(Grey(p->m_ImgHeart.get()), c.grey);
        EXPECT_EQ(p->m_ImgHeart->sprite(),
                  c.vipSeconds ? "Sprites/ResAtlas/ItemAtlas/30001_1" : "Sprites/Atlas/BuyEnergyUI/BuyEnergyUI_4");
        if (c.vipSeconds) {
            // 7200 s are two hours, and the first tick has already taken one second.
            EXPECT_EQ(Text(p->m_TxtCD.get()), "01:59:59");
        } else if (c.cd) {
            EXPECT_EQ(Text(p->m_TxtCD.get()), "29:59");  // the first tick comes at once
        }
        EXPECT_EQ(Text(p->m_BtnCoinBuy->transform()->Find("TxtPrice")->gameObject()->GetComponent<engine::Text>()),
                  "900");
        // Ends the unlimited time so that it does not leak into another round, where setting the
        // energy would be a free spend.
        game::EnergyManager::Instance().RemoveVIP_Debug();
        p->ClosePanel();
        Frames(2);
    }
}

TEST_F(RefillTest, TheTenthAdOfAUtcDayIsTheLastUntilTheDateChanges) {
    // Each video gives one point. With the usual maximum of 10 the tenth would fill the energy and
    // switch the button off for another reason than the day cap, so the maximum is raised to 30.
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0,"ABMaxEnergy":30}})");
    BuyEnergyUIPanel* p = Open(0);
    clock->SetSeconds(1767225600 + 86400 - 60 * 10);  // 23:50 UTC
    for (int i = 1; i <= 10; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(p->adButtonEnabled());
        TapAd(p);
        EXPECT_EQ(AdCount(), i);  // counted and saved at the success
        // The count is booked at once, but the point arrives only when the icon has landed.
        Seconds(0.6f);
        EXPECT_EQ(game::EnergyManager::Instance().m_EnergyData().Energy, i);
        // Ten rounds of 30 s end at 23:55, still on the same UTC day.
        clock->Advance(30);
    }
    EXPECT_FALSE(p->adButtonEnabled());
    TapAd(p);
    // The eleventh tap did not even ask for a video.
    EXPECT_EQ(placements.size(), 10u);
    EXPECT_EQ(placements.front(), "Watch ad To Get Energy");
    clock->Advance(600);  // past midnight UTC
    // The popup rereads the date when the energy is broadcast. Moving the clock alone would not
    // refresh the button.
    game::EnergyManager::Instance().BroadcastMsg();
    EXPECT_TRUE(p->adButtonEnabled());
    TapAd(p);
    // The count starts again at 1 with the new date rather than going on to 11.
    EXPECT_EQ(AdCount(), 1);
    // A video not watched to the end changes nothing.
    Seconds(0.6f);
    videoWatched = false;
    TapAd(p);
    Seconds(0.6f);
    EXPECT_EQ(AdCount(), 1);
    // Ten points before midnight and one after. The unfinished video added none.
    EXPECT_EQ(game::EnergyManager::Instance().m_EnergyData().Energy, 11);
}

// The price of 900 is taken at the first tap and the five points wait as pending until the icon
// lands, so the second tap must find the purchase in progress.
TEST_F(RefillTest, ADoubleTapBuysOnceAndTheEnergyLandsWithTheIcon) {
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "Test"));
    BuyEnergyUIPanel* p = Open(0);
    TapCoin(p);
    TapCoin(p);  // the icon is flying
    EXPECT_EQ(Count(88888), 100);
    EXPECT_EQ(Pending(99999), 5);
    EXPECT_EQ(Count(99999), 0);
    p->Close();  // ignored while flying
    Seconds(0.6f);
    EXPECT_EQ(Count(99999), 5);
    EXPECT_EQ(Pending(99999), 0);
    // The close requested in flight was dropped, not postponed, so the popup is still open.
    EXPECT_EQ(closed, 0);
    p->Close();
    Frames(3);
    EXPECT_EQ(closed, 1);
}

// The shop popup the coin button opened, closed by the player.
void CloseShop(const char* from) {
    // Two frames let the shop appear. A failed ASSERT below leaves only this helper, not the test.
    engine::Engine::Get().RunFrames(2, 0.02f);
    auto* shop = dynamic_cast<game::ShopUIPanel*>(game::PanelMgr::Instance().GetPanelById("ShopUIPanel"));
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->m_strOpenSource, from);
    shop->OnCloseClick();
}

// Three rounds with the shop opened for lack of coins. On its close the purchase is tried again,
// but only if the popup is still there and the energy still has room.
TEST_F(RefillTest, TheShopsRetryPaysOnlyWhileTheCoinButtonStillWorks) {
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 100, "Test"));
    BuyEnergyUIPanel* p = Open(0);
    TapCoin(p);
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "ShopBuy"));
    CloseShop("BuyEnergyUIPanel");  // bought coins: the energy follows without a tap
    // 100 + 1000 coins less the price of 900.
    EXPECT_EQ(Count(88888), 200);
    Seconds(0.6f);
    EXPECT_EQ(Count(99999), 5);

    // Energy full by the time the shop closes: nothing is paid.
    TapCoin(p);
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "ShopBuy"));
    // The five points from the first round and these five reach the maximum of 10.
    ASSERT_TRUE(game::EnergyManager::Instance().bAddEnergy(5));
    CloseShop("BuyEnergyUIPanel");
    Seconds(0.6f);
    EXPECT_EQ(Count(88888), 200 + 1000);
    EXPECT_EQ(Count(99999), 10);

    // The popup gone: nothing is paid either.
    ASSERT_TRUE(game::EnergyManager::Instance().bAddEnergy(-10));
    // Takes the coins back to zero, so the next tap leads to the shop again.
    game::ItemManager::Instance().bAddItem(88888, -1200, "Test");
    TapCoin(p);
    // The popup goes while the shop it opened is still up, so the retry has no popup to return to.
    p->ClosePanel();
    Frames(2);
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "ShopBuy"));
    CloseShop("BuyEnergyUIPanel");
    EXPECT_EQ(Count(88888), 1000);
}

// The video's point is saved as pending before its icon lands. Losing the process in between must
// not lose the point.
TEST_F(RefillTest, ARefillBookedBeforeAKillIsCreditedAtTheNextStart) {
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "Test"));
    BuyEnergyUIPanel* p = Open(0);
    TapAd(p);
    TapCoin(p);  // ignored: the ad's icon flies
    EXPECT_EQ(Count(88888), 1000);
    game::LocalSaveStore::Instance().Save(true);
    // The process dies mid-flight.
    engine::DestroyImmediate(game::ItemManager::Instance().gameObject());
    // With the object destroyed and the instance reset, the next Instance() call starts from the
    // saved data, as a new process would.
    game::ItemManager::ResetForTests();
    engine::DestroyImmediate(game::EnergyManager::Instance().gameObject());
    game::EnergyManager::ResetForTests();
    game::EnergyManager::Instance().InitEnergy(false);
    EXPECT_EQ(AdCount(), 1);
    // The energy record is loaded by now, and loading the items credits the pending point to it.
    game::ItemManager::Instance().InitItem();
    EXPECT_EQ(Count(99999), 1);
}

// A cost of 0 would give energy away and an amount of -1 would take it, so each bad value switches
// off the button it belongs to.
TEST_F(RefillTest, ATableCostOrAmountOfZeroKeepsItsButtonOff) {
    SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0},
                 "GlobalConfig":{"EnergyConfig":{"MaxEnergy":10,"EnergyRecoveryGap":1800,
                                 "CoinToEnergyCost":0,"CoinAddEnergy":5,"AdAddEnergy":-1}}})");
    ASSERT_TRUE(game::ItemManager::Instance().bAddItem(88888, 1000, "Test"));
    BuyEnergyUIPanel* p = Open(0);
    EXPECT_FALSE(p->coinButtonEnabled());
    EXPECT_FALSE(p->adButtonEnabled());
    TapCoin(p);
    TapAd(p);
    EXPECT_EQ(Count(88888), 1000);
    EXPECT_TRUE(placements.empty());
    // Logged once, although the popup's refresh and the tap both meet the bad value.
    EXPECT_EQ(LogCount("EnergyConfig CoinToEnergyCost is 0"), 1);
    EXPECT_EQ(LogCount("EnergyConfig AdAddEnergy is -1"), 1);
}

}  // namespace
