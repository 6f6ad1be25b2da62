// The purchase streak, the piggy bank and its tip, the mega sale and the
// remove-ads offer: what they show, what a tap buys, and what a kill at each
// point of a purchase leaves.

#include <gtest/gtest.h>

#include "OfferPanelFixture.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Image.h"
#include "game/framework/GameMode.h"
#include "game/startup/GameController.h"

using game::PlayerDataHub;

namespace {

// Steps the engine by 0.02 a frame until the condition holds, for at most 600 × 0.02 = 12 of game
// time by default. The condition is tested before each frame, so one that already holds costs no
// frame, and once more at the end, so a change made by the last frame still counts. A timeout only
// returns false; the caller has to assert on it.
bool Until(const std::function<bool()>& done, int frames = 600) {
    for (int i = 0; i < frames; ++i) {
        if (done()) return true;
        engine::Engine::Get().RunFrames(1, 0.02f);
    }
    return done();
}

// Index 0 is whichever step is first now, since a claimed row leaves the list. Past the end it
// gives null, which callers must check before they use the row.
engine::Transform* RowAt(game::PurInRowUIPanel* p, size_t i) {
    return i < p->m_listRewardItem.size() ? p->m_listRewardItem[i].get() : nullptr;
}

// Counts the children of the rewards container that are switched on, each activeSelf adding 0 or
// 1. This looks at the scene itself, so it can disagree with m_listRewardItem if a row is listed
// but hidden.
int ShownRows(game::PurInRowUIPanel* p) {
    int n = 0;
    engine::Transform* rewards = p->transform()->Find("Frame/ImgRoute/Rewards");
    for (int i = 0; i < rewards->childCount(); ++i) n += rewards->GetChild(i)->gameObject()->activeSelf();
    return n;
}

class PurInRowTest : public OfferPanelTest {};
class PiggyBankTest : public OfferPanelTest {};
class MegaSaleAndRemoveAdTest : public OfferPanelTest {};

// Four steps: a free one, a paid one, a box, a paid one; each claim shifts the rest up.
TEST_F(PurInRowTest, ClaimingEveryStepEmptiesTheChainAndClosesThePanel) {
    StartStore();
    // A counter and not a flag, so a callback that ran twice would fail the check at the end.
    int closed = 0;
    auto* p = Open<game::PurInRowUIPanel>([&closed] { ++closed; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(ShownRows(p), 4);
    ASSERT_EQ(p->m_listRewardItem.size(), 4u);
    EXPECT_EQ(TextOf(RowAt(p, 0), "ButGet/Text"), "FREE");
    // The button text follows the price and the lock follows the place in the chain: the first row
    // is open, the second shows its price and is locked.
    EXPECT_EQ(TextOf(RowAt(p, 1), "ButGet/Text"), "€0,99");
    EXPECT_FALSE(Shown(RowAt(p, 0), "ButGet/ImgLock"));
    EXPECT_TRUE(Shown(RowAt(p, 1), "ButGet/ImgLock"));

    // A locked row ignores taps, paid or free.
    Tap(RowAt(p, 1)->Find("ButGet"));
    // Row 1 is a paid step and row 2 a free one. No order shows that the first tap was ignored,
    // and an index still at 0 shows it for the second.
    Tap(RowAt(p, 2)->Find("ButGet"));
    Frames(3);
    EXPECT_EQ(Orders(), 0u);
    EXPECT_EQ(GotIndex(), 0);

    const int32_t coins = Coins();
    for (int step = 1; step <= 4; ++step) {
        SCOPED_TRACE(step);
        // Fetched anew in each round: after a claim the row is gone from the list and the next
        // step has become row 0.
        engine::Transform* first = RowAt(p, 0);
        ASSERT_NE(first, nullptr);
        Tap(first->Find("ButGet"));
        Frames(3);
        ClaimRewards();
        EXPECT_EQ(GotIndex(), step);
        // After the fourth claim no row is left and the panel closes, so p is only read for steps
        // 1 to 3, which leave 3, 2 and 1 rows.
        if (step < 4) {
            // The size and the lock are checked once the shift is over, because the next row opens
            // as part of it.
            ASSERT_TRUE(Until([p] { return !p->m_bShifting; }));
            EXPECT_EQ(p->m_listRewardItem.size(), static_cast<size_t>(4 - step));
            EXPECT_FALSE(Shown(RowAt(p, 0), "ButGet/ImgLock"));
        }
    }
    // The free steps bought nothing; the paid ones once each.
    EXPECT_EQ(Orders(), 2u);
    EXPECT_EQ(Coins() - coins, 100 + 50 + 10);
    // Looks the panel up again instead of reading p, which may already be destroyed by then.
    ASSERT_TRUE(Until([] { return Live<game::PurInRowUIPanel>() == nullptr; }));
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, game::PurInRowState::Em_Ended);
}

TEST_F(PurInRowTest, RowsShowTwoItemsTheirCountsOrTheBox) {
    // One chain for three layouts: a row with more entries than places, a row with a box picture,
    // and a row with three bad entries before a good one. It has to be set before LoadOffers,
    // which reads it.
    streak = Streak(R"([{"id":1,"sku":"","rewards":"10001,2;30001,150;88888,50"},
        {"id":2,"sku":"","rewards":"88888,10","boxImg":"box"},
        {"id":3,"sku":"","rewards":"junk;0,5;10002,0;88888,75"}])");
    LoadOffers();
    auto* p = Open<game::PurInRowUIPanel>();
    ASSERT_EQ(p->m_listRewardItem.size(), 3u);
    engine::Transform* three = RowAt(p, 0);
    EXPECT_EQ(TextOf(three, "RewardItems/Item_1/Image/Text"), "x2");
    // 150 is 2 × 60 + 30, hence 2h30m, while the plain item beside it shows its count as x2.
    EXPECT_EQ(TextOf(three, "RewardItems/Item_2/Image/Text"), "2h30m");  // a timed item in minutes
    // The 50 coins are the third entry and get no place of their own; Item_3 is what the box row
    // uses.
    EXPECT_FALSE(Shown(three, "RewardItems/Item_3"));
    EXPECT_FALSE(Shown(three, "ButTip"));
    engine::Transform* box = RowAt(p, 1);
    EXPECT_TRUE(Shown(box, "RewardItems/Item_3"));
    EXPECT_FALSE(Shown(box, "RewardItems/Item_1"));
    EXPECT_FALSE(Shown(box, "RewardItems/Item_3/Image"));
    EXPECT_TRUE(Shown(box, "ButTip"));
    // Bad entries are logged and left out: only the coins are shown.
    engine::Transform* bad = RowAt(p, 2);
    // The coins come fourth in the text but fill the first place, so bad entries leave no gap. A
    // coin amount has no "x" in front.
    EXPECT_EQ(TextOf(bad, "RewardItems/Item_1/Image/Text"), "75");
    EXPECT_FALSE(Shown(bad, "RewardItems/Item_2"));
    EXPECT_TRUE(Logged("\"junk\" has no \",\""));
    EXPECT_TRUE(Logged("reward 0,5 is no item"));
    EXPECT_TRUE(Logged("reward 10002,0 is no item"));
}

TEST_F(PurInRowTest, TheCampaignsEndClosesThePanel) {
    int closed = 0;
    auto* p = Open<game::PurInRowUIPanel>([&closed] { ++closed; });
    ASSERT_NE(p, nullptr);
    EXPECT_NE(TextOf(p->transform(), "Frame/ImgTime/TxtTime"), "");
    // One day and a minute. Moving the clock is followed by an explicit update, which works out
    // the state anew; the frames after it let the panel go.
    clock->Advance(86400 + 60);
    PlayerDataHub::UpdatePurchaseInRow();
    Frames(3);
    EXPECT_EQ(Live<game::PurInRowUIPanel>(), nullptr);
    EXPECT_EQ(closed, 1);
}

// The store answers after the panel has gone: the step is still granted and recorded.
TEST_F(PurInRowTest, APaidStepCompletingAfterTheCloseStillGrants) {
    // The first step is paid so that its tap opens an order, and a second step keeps the chain
    // from ending with this claim.
    streak = Streak(R"([{"id":1,"sku":"com.bubbleshooter.purinrow1","rewards":"88888,300"},
        {"id":2,"sku":"","rewards":"88888,1"}])");
    LoadOffers();
    // With this answer the store holds the purchase open until TapBuy, which leaves time to close
    // the panel in between.
    answers = {"sheet"};
    StartStore();
    auto* p = Open<game::PurInRowUIPanel>();
    Tap(RowAt(p, 0)->Find("ButGet"));
    Frames(2);
    ASSERT_TRUE(store->sheetShown());
    p->OnCloseClick();
    Frames(2);
    // Without this the store could be answering a panel that is still there, and the test would
    // prove nothing. From here on p must not be used.
    ASSERT_EQ(Live<game::PurInRowUIPanel>(), nullptr);
    const int32_t coins = Coins();
    store->TapBuy();
    Frames(3);
    // Read before the popup is claimed: the step is recorded with the grant, not when the player
    // closes the popup.
    EXPECT_EQ(GotIndex(), 1);
    ClaimRewards();
    EXPECT_EQ(Coins() - coins, 300);
}

TEST_F(PiggyBankTest, TheFillTextAndTheBuyButtonFollowTheCoins) {
    struct Case {
        int32_t coins;
        const char* text;
        bool active;
    };
    // The values sit on the edges: 499 and 500 on either side of the amount that allows breaking,
    // 1000 at the limit with a text of its own, and 0 with the text for an empty bank.
    const Case cases[] = {
        {0, "Win levels to fill the piggy bank with coins!", false},
        {300, "Collect 500 coins to break it! It holds up to 1000.", false},
        {499, "Collect 500 coins to break it! It holds up to 1000.", false},
        {500, "Break it now and take all 500 coins!", true},
        {700, "Break it now and take all 700 coins!", true},
        {1000, "The piggy bank is full: 1000 coins are waiting!", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        SetBankCoins(c.coins);
        auto* p = Open<game::PiggyBankPanel>();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Txt_des->text(), c.text);
        EXPECT_EQ(p->Txt_AddCoin->text(), std::to_string(c.coins));
        // The fill is the share of the 1000 the bank can hold, so 700 coins give 0.7.
        EXPECT_FLOAT_EQ(p->m_ImgProGoldFg->fillAmount(), c.coins / 1000.0f);
        auto* buy = p->ExBtn_buy->gameObject()->GetComponent<engine::Button>();
        EXPECT_EQ(buy->interactable(), c.active);
        EXPECT_EQ(TextOf(p->m_Image_2.get(), "TxtNum"), "500");
        // 500 sits 4/9 of the way from 100 to 1000.
        const float x1 = p->m_Image_1->localPosition().x, x3 = p->m_Image_3->localPosition().x;
        EXPECT_NEAR(p->m_Image_2->localPosition().x, x1 + (x3 - x1) * 400.0f / 900.0f, 1e-3);
        Frames(10);  // past the open punch
        p->OnCloseClick();
        // Each case needs a panel opened with its own coins, so the old one must be gone before
        // the next round.
        ASSERT_TRUE(Until([] { return Live<game::PiggyBankPanel>() == nullptr; }));
    }
    // With three equal amounts the share would be 0 / 0; the marker must land on marker 1 instead
    // of at no valid number.
    game::PiggyBankTierConfig flat;
    flat.CoinList = {100, 100, 100};
    EXPECT_EQ(game::PiggyBankPanel::MarkerTwoX(-250, 250, flat), -250);  // t2 = t0: on marker 1
}

// A win's coins are in the bank before the tip opens: a tip that never starts loses none,
// and a tip that does counts up from the amount before.
TEST_F(PiggyBankTest, AWinAddsTheCoinsBeforeTheTipAndTheTipCountsThemUp) {
    SetBankCoins(990);
    // Counts across the whole test: the tip that never starts must not call back, the one that
    // plays makes it 1, the full bank 2 and the event level 3.
    int then = 0;
    PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then] { ++then; });
    EXPECT_EQ(Bank().m_nCoin, 1000);  // 30 for three stars, 10 of room
    // The panels are cleared before the tip starts, then the game is killed past the flush.
    if (auto* pop = game::UILayers::s_popPanel.get())
        while (pop->childCount() > 0) engine::DestroyImmediate(pop->GetChild(0)->gameObject());
    Frames(60);
    Crash();
    // Loaded from the save and not from the hub, so only coins that were written before the crash
    // count.
    EXPECT_EQ(game::SaveDataSerializer::Instance().Load<game::PiggyBankData>(PlayerDataHub::PiggyBankDataKey).m_nCoin,
              1000);

    SetBankCoins(980);
    // The tip closes as it calls back and is gone a frame later: read it through a handle.
    engine::Ref<game::PiggyBankAddAnimTip> tip;
    // No bank holds -1 coins, so a callback that found no tip alive can't pass for a real amount.
    int shownAtCallBack = -1;
    PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then, &tip, &shownAtCallBack] {
        ++then;
        if (tip) shownAtCallBack = tip->m_nShownCoin;
    });
    Frames(2);
    tip = Live<game::PiggyBankAddAnimTip>();
    ASSERT_NE(tip.get(), nullptr);
    // Three stars are worth 30, but from 980 only 20 fit below 1000, and the tip must count the
    // coins really added.
    EXPECT_EQ(tip->m_nAddCoin, 20);
    // How far the count has come after two frames isn't fixed, so only its range is checked.
    EXPECT_LT(tip->m_nShownCoin, 1000);  // counting up from 980
    EXPECT_GE(tip->m_nShownCoin, 980);
    EXPECT_FLOAT_EQ(tip->m_fAniTime, 1.0f);  // the skeleton's "animation"
    ASSERT_TRUE(Until([&then] { return then == 1; }));
    EXPECT_EQ(shownAtCallBack, 1000);
    EXPECT_EQ(Bank().m_nCoin, 1000);
    Frames(2);
    EXPECT_EQ(Live<game::PiggyBankAddAnimTip>(), nullptr);

    // A full bank, or an event level, opens no tip and goes on at once.
    PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then] { ++then; });
    // No frame runs between the call and this check, so the callback must come from within the
    // call itself.
    EXPECT_EQ(then, 2);
    // Emptied first, so that the game mode alone, and not a full bank, can be what keeps the coins
    // out.
    SetBankCoins(0);
    game::GameController::eGameMode = game::GameMode::Event;
    PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then] { ++then; });
    EXPECT_EQ(then, 3);
    EXPECT_EQ(Bank().m_nCoin, 0);
    Frames(2);
    EXPECT_EQ(Live<game::PiggyBankAddAnimTip>(), nullptr);
}

TEST_F(PiggyBankTest, BuyingPaysTheCoinsHeldAtTheTapAndBreaksTheBankOnce) {
    StartStore();
    SetBankCoins(700);
    int closed = 0;
    auto* p = Open<game::PiggyBankPanel>([&closed] { ++closed; });
    const int32_t coins = Coins();
    Tap(p->ExBtn_buy.get());
    Frames(3);
    // The bank is already empty while the reward popup waits, so the same coins can't be bought a
    // second time from behind it.
    EXPECT_EQ(Bank().m_nCoin, 0);
    ClaimRewards();
    EXPECT_EQ(Coins() - coins, 700);
    // The only tier, LoopMaxLevel off: back to the first tier, vanished until two more levels.
    EXPECT_EQ(Bank().m_nRewardIndex, 0);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, game::PiggyBankState::Em_Ended);
    Frames(2);
    EXPECT_EQ(Live<game::PiggyBankPanel>(), nullptr);  // the refresh after the popup saw the end
    EXPECT_EQ(closed, 1);
}

TEST_F(MegaSaleAndRemoveAdTest, TheSaleShowsItsAmountsOnlyUnderReward1) {
    auto* p = Open<game::MegaSaleUIPanel>();
    ASSERT_NE(p, nullptr);
    // Item 10002 is not part of this sale, so its text stays empty while the other two are filled.
    engine::Transform* area = p->m_RewardArea.get();
    EXPECT_EQ(TextOf(area, "Reward_1/Rewards/Txt_88888/Txt"), "500");
    EXPECT_EQ(TextOf(area, "Reward_1/Rewards/Txt_10001/Txt"), "x3");
    EXPECT_EQ(TextOf(area, "Reward_1/Rewards/Txt_10002/Txt"), "");
    EXPECT_EQ(p->m_TxtPrice->text(), "$9.99");

    // The rows are found by name, so renaming the first one takes "Reward_1" away. The texts are
    // cleared before the refresh, so anything in them afterwards would have been written by it.
    area->GetChild(0)->gameObject()->SetName("Reward_2");
    for (const char* item : {"Txt_88888", "Txt_10001"})
        area->Find(std::string("Reward_2/Rewards/") + item + "/Txt")
            ->gameObject()
            ->GetComponent<engine::Text>()
            ->SetText("");
    p->RefreshRewards();
    EXPECT_EQ(TextOf(area, "Reward_2/Rewards/Txt_88888/Txt"), "");
    EXPECT_TRUE(Logged("no \"Reward_1\""));
}

TEST_F(MegaSaleAndRemoveAdTest, ABoughtSaleNeverReturnsAndAnExpiredOneDoesNotRestart) {
    StartStore();
    int closed = 0;
    auto* p = Open<game::MegaSaleUIPanel>([&closed] { ++closed; });
    Tap(p->m_BtnBuy.get());
    Frames(3);
    EXPECT_TRUE(PlayerDataHub::m_MegaSaleData->IsBought());  // with the grant, before the popup closes
    EXPECT_NE(Live<game::MegaSaleUIPanel>(), nullptr);
    ClaimRewards();
    ASSERT_TRUE(Until([] { return Live<game::MegaSaleUIPanel>() == nullptr; }));
    EXPECT_EQ(closed, 1);
    // Levels passed and a refresh give the state its chance to start again; the bought mark must
    // hold it at ended.
    PassLevels(30);
    PlayerDataHub::RefreshMegaSaleState();
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Ended);

    // Another player: the sale runs out unbought and stays ended.
    PlayerDataHub::m_MegaSaleData = game::MegaSaleData{};
    PlayerDataHub::RefreshMegaSaleState();
    ASSERT_EQ(PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Going);
    // Kept for the end of the test: a sale that restarted would carry a new end time even if its
    // state looked right.
    const int64_t end = PlayerDataHub::m_MegaSaleData->m_fEndTime;
    p = Open<game::MegaSaleUIPanel>();
    // One second more than an hour.
    clock->Advance(3601);
    PlayerDataHub::RefreshMegaSaleState();
    EXPECT_TRUE(Until([] { return Live<game::MegaSaleUIPanel>() == nullptr; }));
    PassLevels(40);
    PlayerDataHub::RefreshMegaSaleState();
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Ended);
    EXPECT_EQ(PlayerDataHub::m_MegaSaleData->m_fEndTime, end);
}

TEST_F(MegaSaleAndRemoveAdTest, TheRemoveAdsOfferLeavesTheShopsPackWhenItsPopupCloses) {
    StartStore();
    PlayerDataHub::RefreshShopList();
    auto* shop = OpenShop();
    ASSERT_NE(shop, nullptr);
    auto ids = RowIds(shop);
    // The pack has to be listed before the purchase, or its absence at the end would say nothing.
    ASSERT_NE(std::find(ids.begin(), ids.end(), 201), ids.end());
    int closed = 0;
    auto* p = Open<game::RemoveAdPanel>([&closed] { ++closed; });
    EXPECT_EQ(p->UTxt_itemNum->text(), "1");  // the first entry (77777) only
    EXPECT_EQ(p->UTxt_playTxt->text(), "€3,99");
    const int32_t coins = Coins();
    Tap(p->UBtn_playBtn.get());
    Frames(3);
    ClaimRewards();
    ASSERT_TRUE(Until([] { return Live<game::RemoveAdPanel>() == nullptr; }));
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(PlayerDataHub::IsAdsRemoved());
    // The offer pays coins as well, though its panel shows just the first entry.
    EXPECT_EQ(Coins() - coins, 1000);
    Frames(3);
    // The rows are read again from the shop that is open now, as the list from before the purchase
    // is out of date.
    ids = RowIds(OpenedShop());
    EXPECT_EQ(std::find(ids.begin(), ids.end(), 201), ids.end());
}

// A kill before the game hears of the payment, after the grant's flush, or while the
// reward popup is open: after the restart each offer is granted once and its state matches.
enum class Offer { Step, Piggy, Sale, NoAds };
// BeforeTheGrant makes the store's answers go missing, AfterTheGrant makes the finishes go
// missing, and PopupOpen loses neither: the popup is simply left unclaimed when the game is
// killed.
enum class At { BeforeTheGrant, AfterTheGrant, PopupOpen };
struct KillCase {
    // Becomes part of the test's name, so it must be unique and hold only characters that
    // GoogleTest accepts there.
    const char* name;
    Offer offer;
    At at;
};

class OfferKillTest : public OfferPanelTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(OfferKillTest, GrantedOnceAndTheStateMatches) {
    const KillCase& c = GetParam();
    // The second step keeps the chain going after the first is granted, so an index of 1 means one
    // grant and a second one would show.
    streak = Streak(R"([{"id":1,"sku":"com.bubbleshooter.purinrow1","rewards":"88888,300"},
        {"id":2,"sku":"","rewards":"88888,1"}])");
    LoadOffers();
    StartStore();
    SetBankCoins(700);
    // Taken before the purchase and never again: both restarts are compared with it, so a repeated
    // grant in either shows up as a surplus.
    const int32_t before = Coins();
    store->SetAnswersLost(c.at == At::BeforeTheGrant);
    store->SetFinishesLost(c.at == At::AfterTheGrant);
    int32_t paid = 0;
    switch (c.offer) {
        case Offer::Step:
            Tap(RowAt(Open<game::PurInRowUIPanel>(), 0)->Find("ButGet"));
            paid = 300;
            break;
        case Offer::Piggy:
            Tap(Open<game::PiggyBankPanel>()->ExBtn_buy.get());
            paid = 700;
            break;
        case Offer::Sale:
            Tap(Open<game::MegaSaleUIPanel>()->m_BtnBuy.get());
            paid = 500;
            break;
        case Offer::NoAds:
            Tap(Open<game::RemoveAdPanel>()->UBtn_playBtn.get());
            paid = 1000;
            break;
    }
    // Time for the store to answer and for the grant. Nothing is claimed here, which is what
    // leaves the popup open for the kill.
    Frames(3);
    // The first restart has to complete whatever the kill cut off; the second has to add nothing.
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run == 0 ? "first restart" : "second restart");
        KillWithPanels();
        // A popup may come back after the restart, depending on the kill point. The coins must be
        // right whether or not it does.
        if (game::RewardClaimPanel::Current()) ClaimRewards();
        EXPECT_EQ(Coins() - before, paid);
        switch (c.offer) {
            case Offer::Step: EXPECT_EQ(GotIndex(), 1); break;
            case Offer::Piggy: EXPECT_EQ(Bank().m_nCoin, 0); break;
            case Offer::Sale:
                EXPECT_TRUE(PlayerDataHub::m_MegaSaleData->IsBought());
                EXPECT_EQ(PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Ended);
                break;
            case Offer::NoAds: EXPECT_TRUE(PlayerDataHub::IsAdsRemoved()); break;
        }
        // An entry left in the pending list would be taken up again by a later start.
        EXPECT_TRUE(game::PurchaseMgr::LoadPending().empty());
    }
}

// Eight of the twelve pairs of offer and kill point are run; the streak step is the offer that
// goes through all three.
INSTANTIATE_TEST_SUITE_P(Kills, OfferKillTest,
                         ::testing::Values(KillCase{"StepBeforeTheGrant", Offer::Step, At::BeforeTheGrant},
                                           KillCase{"StepAfterTheGrant", Offer::Step, At::AfterTheGrant},
                                           KillCase{"StepWithThePopupOpen", Offer::Step, At::PopupOpen},
                                           KillCase{"PiggyBeforeTheGrant", Offer::Piggy, At::BeforeTheGrant},
                                           KillCase{"PiggyWithThePopupOpen", Offer::Piggy, At::PopupOpen},
                                           KillCase{"SaleAfterTheGrant", Offer::Sale, At::AfterTheGrant},
                                           KillCase{"SaleWithThePopupOpen", Offer::Sale, At::PopupOpen},
                                           KillCase{"NoAdsWithThePopupOpen", Offer::NoAds, At::PopupOpen}),
                         [](const ::testing::TestParamInfo<KillCase>& info) { return std::string(info.param.name); });

}  // namespace
