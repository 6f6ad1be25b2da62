// The reward claim popup from its asset: the timings of a sign-in list, the ad
// offer, the box and jump paths, the extra reward, crediting (shares, merges,
// leftovers, doubles, races, a kill mid-popup) and shows that wait their turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RewardPopupFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game//framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/RewardTipUPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/ui/rewards/RewardItemCell.h"

using game::RewardClaimPanel;
using game::RewardItem;

namespace {

// Fixture for the claim popup. The popup reports its close by calling back into the fixture, so
// tests watch the closed counter rather than the popup, which may already be destroyed by then.
class ClaimPanelTest : public RewardPopupTest {
protected:
    // Opens the popup with the counting callback. With an empty list the close happens inside this
    // call, so the returned pointer must not be used afterwards.
    RewardClaimPanel* Show(const std::vector<RewardItem>& rewards, const std::string& source,
                           const std::string& box = "") {
        RewardClaimPanel* p = RewardClaimPanel::Instance();
        EXPECT_NE(p, nullptr);
        if (!p) return nullptr;
        return p->ShowRewardTipUIPanel(rewards, "Rewards!", box, source, [this] { ++closed; });
    }
    // Runs the popup to its close: waits until it is claimable, taps, waits for the close.
    void ClaimAndClose(RewardClaimPanel* p) {
        // The ASSERT macros leave this helper, not the test that called it. The second wait looks
        // for closed above 0, so closed has to be 0 on entry: a count left over from an earlier
        // popup would end the wait before this one has closed.
        ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
        Tap(p);
        ASSERT_GE(Until([this] { return closed > 0; }), 0);
    }
    // Counts the closes of popups opened through this fixture. The helpers don't reset it, so a
    // test that runs several popups sets it back to 0 or expects the running total.
    int closed = 0;
};

// Accepts 0.07 s on either side, which absorbs the frame step. A moment that was not seen keeps
// its start value of -1 and falls outside the windows used here, so a missing event fails like a
// late one.
bool Near(float got, float want) { return got >= want - 0.07f && got <= want + 0.07f; }

// Follows one popup through two timelines, the first counted from the lay-out and the second from
// the claim tap. The rewards are passed as energy, item, coins, and the popup is expected to lay
// them out as coins, item, energy.
TEST_F(ClaimPanelTest, ASignInListAppearsFliesAndClosesOnTime) {
    // Spends energy first, because the check after the tap waits for the counter to read exactly 5
    // once the reward of 5 arrives. That works only from 0.
    ASSERT_TRUE(game::EnergyManager::Instance().bAddEnergy(-10));
    RewardClaimPanel* p = Show({{99999, 5}, {10001, 2}, {88888, 100}}, "SignIn");
    ASSERT_NE(p, nullptr);
    Frame();  // the presentation starts 0.01 s after the show: the lay-out starts in this frame
    ASSERT_EQ(p->m_ListRewardItemCell().size(), 3u);
    std::vector<int32_t> order;
    for (const auto& cell : p->m_ListRewardItemCell()) order.push_back(cell->reward().ItemID);
    EXPECT_EQ(order, (std::vector<int32_t>{88888, 10001, 99999}));
    EXPECT_FALSE(Active(p->m_AdBut.get()));

    // Times from the start of the lay-out.
    std::vector<float> shown(3, -1);
    float claimShown = -1, claimable = -1;
    // Samples before stepping, so t = 0 is the state left by the frame that started the lay-out.
    // Each moment is stored once, on the first sample where its condition holds.
    for (float t = 0; t < 1.2f; t += kDt) {
        for (size_t i = 0; i < 3; ++i)
            if (shown[i] < 0 && Active(p->m_ListRewardItemCell()[i].get())) shown[i] = t;
        if (claimShown < 0 && Active(p->ExBtn_Claim.get())) claimShown = t;
        if (claimable < 0 && p->isClaimable()) claimable = t;
        Frame();
    }
    // The cells come about a sixth of a second apart. With the tolerance the windows are 0.10 to
    // 0.24, 0.26 to 0.40 and 0.43 to 0.57, which don't overlap, so cells that appear together or
    // in the wrong order fail.
    const float want[] = {0.17f, 0.33f, 0.5f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Near(shown[i], want[i])) << shown[i];
    }
    // The button is visible about 0.3 s before the popup can be claimed. Tests therefore wait for
    // isClaimable() before a tap and not for the button to become active.
    EXPECT_TRUE(Near(claimShown, 0.7f)) << claimShown;
    EXPECT_TRUE(Near(claimable, 1.0f)) << claimable;
    EXPECT_FALSE(Active(p->m_AdBut.get()));
    // In the slots of the layout for 3, moved down by 80 (and bobbing up to 20 below that).
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const engine::Vector3 cell = p->m_ListRewardItemCell()[i]->transform()->position();
        const engine::Vector3 slot = p->transform()->Find("Frame/Pos3/p" + std::to_string(i))->position();
        // The offsets of 80 and 20 are in layout units while position() is in world units, so the
        // scale of the popup converts them. With the tolerance, a cell may lie between 60 and 100
        // layout units below its slot, plus half a world unit.
        const float unit = p->transform()->lossyScale().y;
        EXPECT_NEAR(cell.x, slot.x, 0.5f);
        EXPECT_NEAR(cell.y, slot.y - 80 * unit, 20 * unit + 0.5f);
    }

    // Times from the claim tap.
    const int32_t coins = Count(88888);
    Tap(p);
    float item = -1, energy = -1, firstCoin = -1, lastCoin = -1, close = -1;
    // Here the frame runs before the sample, so the time of a sample is t + kDt. The limit of 3.2
    // s leaves half a second beyond the expected close at 2.7 s.
    for (float t = 0; t < 3.2f && close < 0; t += kDt) {
        Frame();
        const float now = t + kDt;
        if (item < 0 && Count(10001) == 2) item = now;
        if (energy < 0 && Count(99999) == 5) energy = now;
        if (firstCoin < 0 && Count(88888) > coins) firstCoin = now;
        if (lastCoin < 0 && Count(88888) == coins + 100) lastCoin = now;
        if (close < 0 && closed > 0) close = now;
    }
    EXPECT_TRUE(Near(item, 0.7f)) << item;
    EXPECT_TRUE(Near(energy, 0.7f)) << energy;
    // Items and energy are credited in one go at about 0.7 s, while the coins arrive in shares.
    // Ten coin events between 1.3 s and 2.2 s make nine gaps of about 0.1 s, and the close follows
    // half a second after the last.
    EXPECT_TRUE(Near(firstCoin, 1.3f)) << firstCoin;
    EXPECT_TRUE(Near(lastCoin, 2.2f)) << lastCoin;
    EXPECT_TRUE(Near(close, 2.7f)) << close;
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(events["PropItemClaim"], std::vector<std::string>{"10001"});
    EXPECT_EQ(events["EnergyClaim"], std::vector<std::string>{"99999"});
    ASSERT_EQ(events["CoinItemClaim"].size(), 10u);
    // The flag in the coin event is false on the first share and true on the last, so a listener
    // can tell when the coins are complete.
    EXPECT_EQ(events["CoinItemClaim"].front(), "88888,false");
    EXPECT_EQ(events["CoinItemClaim"].back(), "88888,true");
    EXPECT_EQ(Pending(88888) + Pending(10001) + Pending(99999), 0);
    // The close came from inside a frame, where destruction is put off. The extra frames let it
    // happen before the panel manager is asked for the popup.
    Frames(2);
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<RewardClaimPanel>(), nullptr);
}

// Same three rewards as in the sign-in test but from the wheel. The ad button takes the 0.7 s
// moment that the claim button had there, and both the claim button and the claimable state move
// back by 0.3 s, to 1.0 s and 1.3 s.
TEST_F(ClaimPanelTest, TheWheelsSourceOffersTheDoubleBeforeTheClaim) {
    RewardClaimPanel* p = Show({{88888, 100}, {10001, 2}, {99999, 5}}, "TurnReward");
    Frame();
    float ad = -1, claim = -1, claimable = -1;
    for (float t = 0; t < 1.6f; t += kDt) {
        if (ad < 0 && Active(p->m_AdBut.get())) ad = t;
        if (claim < 0 && Active(p->ExBtn_Claim.get())) claim = t;
        if (claimable < 0 && p->isClaimable()) claimable = t;
        Frame();
    }
    EXPECT_TRUE(Near(ad, 0.7f)) << ad;
    EXPECT_TRUE(Near(claim, 1.0f)) << claim;
    EXPECT_TRUE(Near(claimable, 1.3f)) << claimable;
}

// What the player holds at the close, and what stays pending, for one script.
struct CreditCase {
    const char* name;
    std::vector<RewardItem> rewards;
    std::string source;
    // Amounts are gains over the count before the case. The list may name just some of the
    // rewards, as the case with twelve does.
    std::vector<std::pair<int32_t, int32_t>> credited;  // id, amount credited by the close
    // Claim taps the button, Jump does the same after a jump was set, Double presses the ad button
    // and lets the popup close by itself, and DoubleThenTap adds a claim tap while the double is
    // running. Cases that leave the script out get Claim.
    enum Script { Claim, Jump, Double, DoubleThenTap } script = Claim;
};

TEST_F(ClaimPanelTest, EverythingAnnouncedIsCreditedOnceByTheClose) {
    std::vector<RewardItem> twelve;
    // Twelve different ids against nine cells leave at least three rewards without a cell, and
    // those must be credited too.
    for (int32_t id : {10001, 10002, 10003, 10004, 20001, 20002, 20003, 20004, 20005, 30002, 30003, 30004})
        twelve.push_back({id, 1});
    // 25 coins don't divide evenly by ten and 7 is less than ten, so these cases fail if splitting
    // into shares loses or adds a coin. Merged entries add up, 50 + 30 = 80, and a double gives 50
    // * 2 = 100 coins and 3 * 2 = 6 items.
    const CreditCase cases[] = {
        {"25 coins in ten shares", {{88888, 25}}, "SignIn", {{88888, 25}}},
        {"7 coins", {{88888, 7}}, "SignIn", {{88888, 7}}},
        {"two coin entries merge", {{88888, 50}, {10001, 1}, {88888, 30}}, "SignIn", {{88888, 80}, {10001, 1}}},
        {"twelve rewards, nine cells", twelve, "SignIn", {{10001, 1}, {20005, 1}, {20003, 1}}},
        {"a jump without a box",
         {{10001, 1}, {10002, 2}, {88888, 30}},
         "SignIn",
         {{10001, 1}, {10002, 2}, {88888, 30}},
         CreditCase::Jump},
        {"a double", {{88888, 50}, {10002, 3}}, "TurnReward", {{88888, 100}, {10002, 6}}, CreditCase::Double},
        {"a tap during the double claims once",
         {{88888, 50}, {10002, 3}},
         "TurnReward",
         {{88888, 100}, {10002, 6}},
         CreditCase::DoubleThenTap},
    };
    for (const CreditCase& c : cases) {
        SCOPED_TRACE(c.name);
        closed = 0;
        std::map<int32_t, int32_t> before;
        // The cases run one after another on the same stores, and 10001 is credited in several of
        // them, so only the difference to this count says what one case gave.
        for (const auto& [id, amount] : c.credited) before[id] = Count(id);
        RewardClaimPanel* p = RewardClaimPanel::Instance();
        p->ShowRewardTipUIPanel(c.rewards, "Rewards!", "", c.source, [this] { ++closed; });
        // Has to come before the next frame, since the presentation starts 0.01 s after the show.
        if (c.script == CreditCase::Jump) p->SetJumpAnm({-2, -3, 0}, 0.3f);
        ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
        if (c.script == CreditCase::Double || c.script == CreditCase::DoubleThenTap) {
            // The scripted video reports its result inside this call, so the double is already
            // decided when Invoke returns. No claim tap is needed after it.
            p->m_AdBut->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
            EXPECT_TRUE(p->m_bAdButClicked);
            p->m_AdBut->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();  // does nothing more
            // One recorded placement after two presses proves that the second press asked for no
            // further video. The list is then cleared so that the next double case counts from 0
            // again.
            EXPECT_EQ(placements.size(), 1u);
            placements.clear();
            if (c.script == CreditCase::DoubleThenTap) Tap(p);
        } else {
            Tap(p);
        }
        ASSERT_GE(Until([this] { return closed > 0; }), 0);
        // Runs on past the close, so a second callback or a late extra credit would show up in the
        // checks below.
        Frames(3);
        EXPECT_EQ(closed, 1);
        for (const auto& [id, amount] : c.credited) {
            SCOPED_TRACE(id);
            EXPECT_EQ(Count(id) - before[id], amount);
            EXPECT_EQ(Pending(id), 0);
        }
    }
}

// Uses the double because it changes the amounts, and the caller's list must not change with them.
// Of the two items, 10002 carries a source of its own and keeps it in the journal, while 10001 has
// none and is logged under the source given to the popup.
TEST_F(ClaimPanelTest, TheCallersListStaysAsItWasAndUnknownSourcesTakeThePopups) {
    const std::vector<RewardItem> rewards = {{99999, 5}, {10002, 3, "Own"}, {88888, 50}, {10001, 1}};
    const std::vector<RewardItem> kept = rewards;
    RewardClaimPanel* p = Show(rewards, "TurnReward");
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    p->m_AdBut->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    ASSERT_GE(Until([this] { return closed > 0; }), 0);
    EXPECT_EQ(rewards, kept);
    const auto names = platform::Services::LocalProgression()->journal().Names("DesignEvent");
    auto has = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) != names.end(); };
    EXPECT_TRUE(has("PropsGet:10001:TurnReward"));
    EXPECT_TRUE(has("PropsGet:10002:Own"));
    EXPECT_FALSE(has("PropsGet:10001:Unknown"));
}

// The call passes an empty title, so the text checked here can only come from the asset.
TEST_F(ClaimPanelTest, AnEmptyTitleKeepsTheAssetsTitle) {
    RewardClaimPanel* p = RewardClaimPanel::Instance();
    ASSERT_NE(p, nullptr);
    p->ShowRewardTipUIPanel(std::vector<RewardItem>{{88888, 5}}, "", "", "SignIn", [this] { ++closed; });
    Frame();
    ASSERT_TRUE(p->Txt_Title);
    EXPECT_EQ(p->Txt_Title->text(), "Rewards!");
    ClaimAndClose(p);
    EXPECT_EQ(closed, 1);
}

// The counter is read right after each call with no frame in between, so the callback must run
// inside the show itself. The 30 frames afterwards would reveal a second call.
TEST_F(ClaimPanelTest, AnEmptyOrMissingListCallsBackOnceAtOnce) {
    Show({}, "SignIn");  // outside a frame the closed popup is destroyed at once: not touched again
    EXPECT_EQ(closed, 1);
    // The cast gives the null the type of a list pointer, so this takes the form of the call that
    // accepts the address of a list.
    RewardClaimPanel::Instance()->ShowRewardTipUIPanel(static_cast<const std::vector<RewardItem>*>(nullptr), "", "",
                                                       "SignIn", [this] { ++closed; });
    EXPECT_EQ(closed, 2);
    RewardClaimPanel::Instance()->ShowRewardExTipUIPanel("", "", [this] { ++closed; });
    EXPECT_EQ(closed, 3);
    Frames(30);
    EXPECT_EQ(closed, 3);
    EXPECT_EQ(game::ItemManager::Instance().m_listCacheRewardItem()->size(), 0u);
}

// Runs three boxes in a row through one fixture, resetting closed before the second and third. The
// first two jump in and wait for an opening tap, and the last has no jump.
TEST_F(ClaimPanelTest, AChestJumpsInWaitsForTheTapAndOpens) {
    RewardClaimPanel* p = Show({{88888, 20}, {10001, 1}}, "LevelChest", "bx20");
    p->SetJumpAnm({0, -4, 0}, 0.2f);
    EXPECT_TRUE(p->IsHasChest());
    ASSERT_GE(Until([p] { return Active(p->Txt_Open.get()); }), 0);
    EXPECT_TRUE(Active(p->m_SpineBox.get()));
    EXPECT_FALSE(Active(p->m_SpineLiHe.get()));
    // The same button opens the box and later claims the rewards; only its caption differs. That
    // is why Tap() serves for both steps, and why the button being active doesn't mean that the
    // popup is claimable.
    EXPECT_TRUE(Active(p->ExBtn_Claim.get()));
    EXPECT_FALSE(Active(p->Txt_Claim.get()));
    EXPECT_TRUE(p->m_ListRewardItemCell().empty());
    Frames(10);
    EXPECT_FALSE(p->isClaimable());  // the box waits
    Tap(p);                          // opens
    // The animation is checked before a frame passes, so the tap itself must start it. The cells
    // follow later and need a wait.
    EXPECT_EQ(p->m_SpineBox->state().GetCurrent(0)->animationName(), "open");
    ASSERT_GE(Until([p] { return p->m_ListRewardItemCell().size() == 2; }), 0);
    ClaimAndClose(p);
    EXPECT_EQ(Count(10001), 1);

    // "lh" alone is the present box; both marks make a chest.
    closed = 0;
    p = Show({{10001, 1}, {10002, 1}}, "TaskBanner", "lh2");
    EXPECT_TRUE(p->IsHasLiHe());
    EXPECT_TRUE(p->IsTaskAward());
    p->SetJumpAnm({0, -4, 0}, 0.2f);
    ASSERT_GE(Until([p] { return Active(p->Txt_Open.get()); }), 0);
    EXPECT_TRUE(Active(p->m_SpineLiHe.get()));
    Tap(p);
    ASSERT_GE(Until([p] { return p->m_ListRewardItemCell().size() == 2; }), 0);
    // The task source reaches the cells too: they carry a banner that goes with IsTaskAward().
    EXPECT_TRUE(p->m_ListRewardItemCell()[0]->mHasBanner());
    ClaimAndClose(p);
    closed = 0;
    p = Show({{10001, 1}}, "SignIn", "lhbx");
    EXPECT_TRUE(p->IsHasChest());
    EXPECT_FALSE(p->IsHasLiHe());
    // No jump was set, and this box becomes claimable without a tap to open it, so the single tap
    // of the helper is enough.
    ClaimAndClose(p);
}

TEST_F(ClaimPanelTest, TheExtraRewardShowsItsIconAndCreditsNothing) {
    // The saved item text is compared as a whole at the end, so a change to any item in it would
    // fail, not just one to an id the test thought of.
    const std::string itemsBefore = game::LocalSaveStore::Instance().Get("ItemData", std::string());
    RewardClaimPanel* p =
        RewardClaimPanel::Instance()->ShowRewardExTipUIPanel("EnergyRocket", "Energy Rocket", [this] { ++closed; });
    const float claimable = Until([p] { return p->isClaimable(); });
    EXPECT_TRUE(Near(claimable, 1.3f)) << claimable;
    EXPECT_EQ(p->ImgIcon->sprite(), RewardClaimPanel::szRewardExIcon);
    EXPECT_TRUE(Active(p->Txt_Des.get()));
    Tap(p);
    const float close = Until([this] { return closed > 0; });
    // With no coins to fly, the close comes 0.8 s after the tap, against 2.7 s for the list with
    // coins.
    EXPECT_TRUE(Near(close, 0.8f)) << close;
    // The claim event is still raised once, but its recorded text is empty because it names no
    // item.
    EXPECT_EQ(events["PropItemClaim"], std::vector<std::string>{""});
    EXPECT_EQ(game::LocalSaveStore::Instance().Get("ItemData", std::string()), itemsBefore);
}

// The second show gets the pointer of the popup already on screen, and its data waits in a queue.
// Separate counters tell which of the two callbacks ran.
TEST_F(ClaimPanelTest, ASecondShowWaitsForTheFirstToClose) {
    int first = 0, second = 0;
    RewardClaimPanel* p = RewardClaimPanel::Instance()->ShowRewardTipUIPanel(std::vector<RewardItem>{{10001, 1}}, "A",
                                                                             "", "SignIn", [&] { ++first; });
    RewardClaimPanel* same = RewardClaimPanel::Instance()->ShowRewardTipUIPanel(std::vector<RewardItem>{{10002, 2}},
                                                                                "B", "", "SignIn", [&] { ++second; });
    EXPECT_EQ(same, p);
    same->SetJumpAnm({0, -3, 0}, 0.5f);  // belongs to the held show
    EXPECT_EQ(RewardClaimPanel::HeldShows(), 1u);
    EXPECT_FALSE(p->IsHasJump());
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    EXPECT_EQ(p->m_ListRewardItemCell().size(), 1u);
    Tap(p);
    ASSERT_GE(Until([&] { return first > 0; }), 0);
    EXPECT_EQ(second, 0);
    // The queue is already empty when the wait for the first close ends, so the held show starts
    // by itself with no further call from outside.
    EXPECT_EQ(RewardClaimPanel::HeldShows(), 0u);
    RewardClaimPanel* next = RewardClaimPanel::Instance();
    EXPECT_NE(next, p);
    // The jump set through the old pointer was kept with the held show and turns up on the new
    // popup.
    EXPECT_TRUE(next->IsHasJump());
    ASSERT_GE(Until([next] { return next->isClaimable(); }), 0);
    Tap(next);
    ASSERT_GE(Until([&] { return second > 0; }), 0);
    EXPECT_EQ(Count(10001), 1);
    EXPECT_EQ(Count(10002), 2);
    EXPECT_EQ(first, 1);
}

// Shows that the rewards are booked in the save when the popup opens, not at the tap. No tap
// happens here, yet the next start finds the list and credits it.
TEST_F(ClaimPanelTest, AKillMidPopupCreditsTheListOnceAtTheNextStart) {
    RewardClaimPanel* p = Show({{88888, 40}, {10003, 2}}, "SignIn");
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    game::LocalSaveStore::Instance().Save(true);
    // The process dies: the stores start again from what was saved.
    game::RewardClaimPanel::ResetForTests();
    // Destroys the popup without closing it, as a dead process would, so its callback must not
    // run. The item manager goes next, and a new one is built from the saved data.
    engine::DestroyImmediate(p->gameObject());
    engine::DestroyImmediate(game::ItemManager::Instance().gameObject());
    game::ItemManager::ResetForTests();
    game::ItemManager::Instance().InitItem();
    // Checked before a frame runs: InitItem() itself pays out what was pending. The 50 frames that
    // follow would expose a second payment.
    EXPECT_EQ(Count(88888), 40);
    EXPECT_EQ(Count(10003), 2);
    Frames(50);
    EXPECT_EQ(Count(88888), 40);
    EXPECT_EQ(closed, 0);
}

TEST_F(ClaimPanelTest, AListHeldBehindAnotherIsBookedAtOnceSoAKillLosesNeitherNorDoublesIt) {
    RewardClaimPanel* p = Show({{88888, 40}}, "SignIn");
    RewardClaimPanel::Instance()->ShowRewardTipUIPanel(std::vector<RewardItem>{{10003, 2}}, "B", "", "ShopBuy",
                                                       nullptr);
    // Makes sure that the second list is really still waiting when the save is written. Otherwise
    // the test would say nothing about held lists.
    ASSERT_EQ(RewardClaimPanel::HeldShows(), 1u);
    game::LocalSaveStore::Instance().Save(true);
    game::RewardClaimPanel::ResetForTests();
    engine::DestroyImmediate(p->gameObject());
    engine::DestroyImmediate(game::ItemManager::Instance().gameObject());
    game::ItemManager::ResetForTests();
    game::ItemManager::Instance().InitItem();
    EXPECT_EQ(Count(88888), 40);
    EXPECT_EQ(Count(10003), 2);
}

// The counterpart to the kill: the held list was booked when it was queued and is shown later in
// the normal way. The two steps together must give 2 of item 10003, not 4.
TEST_F(ClaimPanelTest, AHeldListIsCreditedOnceWhenItsTurnComes) {
    RewardClaimPanel* p = Show({{10001, 1}}, "SignIn");
    RewardClaimPanel::Instance()->ShowRewardTipUIPanel(std::vector<RewardItem>{{10003, 2}}, "B", "", "ShopBuy",
                                                       nullptr);
    ASSERT_GE(Until([p] { return p->isClaimable(); }), 0);
    Tap(p);
    RewardClaimPanel* next = nullptr;
    // The queue is checked first, so next is set only once the held show has left it. Comparing
    // with p then makes sure that it is the new popup.
    ASSERT_GE(Until([&] { return RewardClaimPanel::HeldShows() == 0 && (next = RewardClaimPanel::Instance()) != p; }),
              0);
    ASSERT_GE(Until([next] { return next->isClaimable(); }), 0);
    Tap(next);
    // This show has no callback to wait for, so a fixed run of frames, longer than a claim takes,
    // stands in for the close.
    Frames(200);
    EXPECT_EQ(Count(10003), 2);
    const auto& pending = game::ItemManager::Instance().m_listCacheRewardItem();
    // A missing list, a missing entry and an entry with amount 0 all count as nothing left to pay.
    EXPECT_TRUE(!pending || std::none_of(pending->begin(), pending->end(),
                                         [](const RewardItem& r) { return r.ItemID == 10003 && r.ItemValue > 0; }));
}

}  // namespace

namespace {

// The older popup: copies, the caller's counters as targets, no events.
class TipPanelTest : public RewardPopupTest {};

TEST_F(TipPanelTest, CopiesFlyToTheCallersCountersAndEveryShareIsCredited) {
    // The counter stands away from the centre, and the check below expects the coin target to
    // match its icon position as soon as the show returns.
    engine::GameObject* coins = Child(canvas, "CallerCoins");
    coins->transform()->SetPosition({-2, 5, 0});
    auto* coinNode = coins->AddComponent<game::ItemNode>();
    const std::vector<RewardItem> rewards = {{99999, 2}, {10002, 1}, {88888, 7}, {10002, 2}};
    const std::vector<RewardItem> kept = rewards;
    ASSERT_TRUE(game::EnergyManager::Instance().bAddEnergy(-10));
    int closed = 0;
    auto* p = game::RewardTipUPanel::Instance()->ShowRewardTipUIPanel(&rewards, "Rewards!", "", "ignored", coinNode,
                                                                      nullptr, [&] { ++closed; });
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->Obj_CoinEndPos->position(), coinNode->m_vecIconPosition());
    const float claimable = Until([p] { return p->isClaimable(); });
    EXPECT_NEAR(claimable, 0.72f, 0.07f);
    // Four entries become three: coins move to the front and the two entries of 10002 add up to 1
    // + 2 = 3. The caller's list keeps its four entries, as the comparison with kept shows.
    ASSERT_EQ(p->m_RewardList().size(), 3u);
    EXPECT_EQ(p->m_RewardList()[0].ItemID, 88888);
    EXPECT_EQ(p->m_RewardList()[1].ItemValue, 3);          // the two entries of 10002, merged
    EXPECT_FALSE(p->m_AdBut->gameObject()->activeSelf());  // no double on offer
    p->ExBtn_Claim->onClick().Invoke();
    p->ExBtn_Claim->onClick().Invoke();  // once
    const float close = Until([&] { return closed > 0; });
    EXPECT_NEAR(close, 2.3f, 0.08f);  // 0.2 s of fade, then the coins' 2.1 s
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(Count(88888), 7);
    EXPECT_EQ(Count(10002), 3);
    EXPECT_EQ(Count(99999), 2);
    EXPECT_EQ(rewards, kept);
    // SetUp listens for these three names, so an empty list means that the event was not raised,
    // not that nobody was listening.
    EXPECT_TRUE(events["CoinItemClaim"].empty());
    EXPECT_TRUE(events["PropItemClaim"].empty());
    EXPECT_TRUE(events["EnergyClaim"].empty());
}

}  // namespace
