// The lucky wheel on a fixed clock and seed: the draw, the stop inside the won
// slot, the box progress and claims, the first free spin, and the taps and new
// days that come in the middle of a turn or a payout.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "MetaPanelFixture.h"
#include "engine/core/Random.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/WeightedRandomUtils.h"
#include "game/rewards/TurntableUIPanel.h"
#include "game/ui/rewards/RewardItemCell.h"

using game::PlayerDataHub;
using game::TurntableUIPanel;

namespace {

// Writes small wheel tables as JSON, hands them to the hub and plays the panel through taps and
// frames. A test calls Configure, then Open, then SpinToPopup and ClaimPopup, and compares the
// panel's fields with the hub's record, which Wheel exposes for direct edits. Slot rows pay ten
// times their number and box rows pay their index plus one, so a popup's item value tells which
// row paid. A fixed seed makes the draws repeat from run to run.
std::string Slots(const std::vector<int>& weights) {
    std::string rows;
    for (size_t i = 0; i < weights.size(); ++i)
        rows += Fill(R"({"ID":$0,"PackType":1,"itemGroup":[{"ItemID":88888,"ItemValue":$1}],"weight":$2},)", i + 1,
                     (i + 1) * 10, weights[i]);
    return rows;
}

// Slot and box rows share one list and differ by PackType. For a box row the weight field carries
// the spin count that makes it ready, so the default boxes need 5, 10, 20 and 30 spins.
std::string Table(const std::vector<int>& weights, const std::vector<int>& boxes = {5, 10, 20, 30}, int free = 1) {
    std::string rows = Slots(weights);
    for (size_t i = 0; i < boxes.size(); ++i)
        rows += Fill(
            R"({"ID":$0,"PackType":2,"itemGroup":[{"ItemID":10001,"ItemValue":$1}],"weight":$2,"SpineBox":"bx1$3"},)",
            100 + i, i + 1, boxes[i], i);
    // Drops the comma after the last row, which JSON does not allow. At least one slot or box is
    // needed, since pop_back on an empty string is undefined.
    rows.pop_back();
    return Fill(R"({"openLevel":1,"freeTurnCount":$0,"maxTurnCount":3,"turnTableModels":[$1]})", free, rows);
}

// Eight equal slots give 360 / 8 = 45 degrees each, the angle the stop checks below rely on.
const std::vector<int> kEight = {10, 10, 10, 10, 10, 10, 10, 10};

class TurntableTest : public MetaPanelTest {
protected:
    void SetUp() override {
        MetaPanelTest::SetUp();
        engine::Random::SetMasterSeed(39);
    }
    void Configure(const std::string& table) {
        SetRemoteTable("Turntable", table);
        PlayerDataHub::InitTurntable(true);
    }
    // Passes the close callback as the only argument, or no argument when there is none. The three
    // frames let the panel start, and a box that is already ready has its popup open by then.
    TurntableUIPanel* Open(std::function<void()> onClose = nullptr) {
        game::BasePanel::Args args;
        if (onClose) args.emplace_back(std::move(onClose));
        auto* p = game::PanelMgr::Instance().ShowPop<TurntableUIPanel>(std::move(args));
        Frames(3);
        return p;
    }
    // Dereferences the hub's pointer, so call it only after Configure.
    static game::TurntableData& Wheel() { return *PlayerDataHub::m_TurnTableData; }
    // Spins and waits for the slot's popup.
    static void SpinToPopup(TurntableUIPanel* p) {
        // The turn has to start inside the tap itself; a tap the panel ignores fails here and not
        // after a long wait. A failed assertion leaves only this helper, and the calling test runs
        // on.
        Tap(p->m_BtnStartSpine.get());
        ASSERT_TRUE(p->isTurning);
        ASSERT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }));
    }
    // The slot child nearest the pointer (straight above the wheel's centre).
    static int SlotUnderPointer(TurntableUIPanel* p) {
        engine::Transform* list = p->m_RewardListFrame.get();
        const engine::Vector3 c = p->m_TurntableFg->position();
        int best = 0;
        float bestAngle = 1e9f;
        for (int i = 0; i < list->childCount(); ++i) {
            const engine::Vector3 w = list->GetChild(i)->position();
            // With x as the first argument the angle is measured from straight up: a slot directly
            // above the centre gives 0, one up and to the right gives 45 degrees. fabs makes left
            // and right count alike.
            const float a = std::fabs(std::atan2(w.x - c.x, w.y - c.y));
            // Stores the child index plus one, to match the 1-based mCurIndex. A wheel without
            // children would return 0.
            if (a < bestAngle) bestAngle = a, best = i + 1;
        }
        return best;
    }
};

TEST_F(TurntableTest, WeightsDrawEveryUnitAndZeroNever) {
    // Weights 10, 0, 30: W = 40 and r runs 1 .. 40, so slot 3 wins r 11 .. 40.
    std::map<int, int> wins;
    engine::RandomStream stream(5);
    // PickIndex counts from 0, so the extra one turns index 2 into slot 3.
    for (int i = 0; i < 4000; ++i) ++wins[game::WeightedRandomUtils::PickIndex({10, 0, 30}, stream) + 1];
    EXPECT_EQ(wins[2], 0);
    // The spread of a share over 4000 draws is about 0.007, so 0.03 leaves more than four times
    // that, and the fixed stream seed keeps the result the same on each run.
    EXPECT_NEAR(wins[1] / 4000.0, 0.25, 0.03);
    EXPECT_NEAR(wins[3] / 4000.0, 0.75, 0.03);
    // A single unit of weight at the end is drawn too.
    int last = 0;
    // The last index has one chance in 40, about 10 hits in 400 draws. A draw whose range stopped
    // one short would give none.
    for (int i = 0; i < 400; ++i) last += game::WeightedRandomUtils::PickIndex({39, 1}, stream) == 1;
    EXPECT_GT(last, 0);
}

TEST_F(TurntableTest, EightSlotWheelStopsInsideTheWonSlot) {
    // Slot 3 from 100 degrees: -90 + j - 3600 - 100, ending at 270 + j.
    EXPECT_FLOAT_EQ(TurntableUIPanel::SpinAngle(45, 3, 100, 0, 3600), -3790);
    const auto [lo, hi] = TurntableUIPanel::JitterRange(45);
    // The upper limit must stay below half a slot, 45 / 2 = 22.5 degrees. With one slot of 360
    // degrees, half is 180 and the 24 stands uncut.
    EXPECT_EQ(lo, -10);
    EXPECT_LT(hi, 22.5);  // the table's 24 would stop on the next slot
    EXPECT_EQ(TurntableUIPanel::JitterRange(360).second, 24);

    // Five free spins cover the four turns below, so no video comes into play.
    Configure(Table(kEight, {5, 10, 20, 30}, 5));
    TurntableUIPanel* p = Open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->mAwardCount, 8);
    EXPECT_FLOAT_EQ(p->mPerAngle, 45);
    for (int spin = 0; spin < 4; ++spin) {
        SCOPED_TRACE(spin);
        Frames(17 + spin * 11);  // the idle turn moves the start angle
        SpinToPopup(p);
        EXPECT_EQ(SlotUnderPointer(p), p->mCurIndex);
        float z = std::fmod(p->m_TurntableFg->localEulerAngles().z, 360.0f);
        // fmod keeps the sign of its input, so a negative angle is moved into 0 .. 360 before it
        // is compared.
        if (z < 0) z += 360;
        // Slot 3 gives 360 - 90 + j = 270 + j. The added 720 keeps the value positive for fmod
        // whatever the slot and jitter.
        const float stop = std::fmod(360.0f - (p->mCurIndex - 1) * 45.0f + p->lastJitter + 720.0f, 360.0f);
        // Adding 540, wrapping and taking off 180 gives the signed short way round. An angle of
        // 359.995 against a stop of 0.001 counts as -0.006 and not as nearly a full turn.
        EXPECT_NEAR(std::fmod(z - stop + 540.0f, 360.0f) - 180.0f, 0.0f, 0.01f);
        EXPECT_EQ(PopupSource(), "TurnReward");
        // Ties the payout to the stop: slot 3 must pay 30.
        EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().front().ItemValue, p->mCurIndex * 10);
        ClaimPopup();
        // The next spin has to wait for this, because the panel ignores the start button during a
        // payout.
        ASSERT_TRUE(Until([p] { return !p->isPayingOut; }));
    }
    // The popup took copies: the table's rows keep their source.
    for (const auto& row : PlayerDataHub::GetTurntableNormalRewards())
        EXPECT_EQ(row.itemGroup.front().Source, game::RewardItem::kUnknownSource);
}

TEST_F(TurntableTest, BoxProgressAndTheLastBoxStartsAgain) {
    Configure(Table(kEight));
    Wheel().m_nTotalTurnCount = 7;
    // Box 0 needs 5 spins and 7 are done, so unmarked it would open its popup with the panel.
    Wheel().m_listCountAwarded = std::vector<int32_t>{0};
    TurntableUIPanel* p = Open();
    EXPECT_FLOAT_EQ(p->m_ImgBoxProgress->fillAmount(), 0.35f);
    EXPECT_EQ(p->m_TxtTurnNum->text(), "7");
    // The boxes stand along the bar by their spin counts (5/30 .. 30/30).
    const float width = p->m_ProRewardFrame->AsRect()->rect().width;
    EXPECT_NEAR(p->m_TurnTableBoxes[3].boxImg->transform()->localPosition().x, 0.5f * width, 0.01f);
    // Positions count from the middle of the bar: 5/30 - 0.5 puts the first box a third of the
    // width to the left, and 30/30 - 0.5 puts the last at the right end.
    EXPECT_NEAR(p->m_TurnTableBoxes[0].boxImg->transform()->localPosition().x, (5.0f / 30 - 0.5f) * width, 0.01f);
    ASSERT_TRUE(Until([p] { return !p->isPlayGain; }));
    p->OnCloseClick();
    Frames(2);

    // The 30th spin: box 3 pays, the count and the claimed list start again.
    Wheel().m_nTotalTurnCount = 29;
    // With boxes 0 to 2 claimed, the spin from 29 to 30 makes box 3 the only one left to pay.
    Wheel().m_listCountAwarded = std::vector<int32_t>{0, 1, 2};
    Wheel().m_nFreeCount = 1;
    p = Open();
    SpinToPopup(p);
    ClaimPopup();
    // The box popup comes after the slot's popup is claimed, never over it.
    ASSERT_TRUE(Until([p] { return p->isPlayGain; }));
    EXPECT_EQ(PopupSource(), "TurnBoxReward");
    EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().front().ItemValue, 4);
    // Count and claimed list are back at zero while the last box's popup is still open, so the new
    // round does not wait for the claim.
    EXPECT_EQ(Wheel().m_nTotalTurnCount, 0);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(i), 0) << i;
    ClaimPopup();
    EXPECT_FALSE(p->isPlayGain);
}

TEST_F(TurntableTest, FirstFreeSpinThenTheAdvertisementLabel) {
    Configure(Table(kEight));
    ASSERT_EQ(Wheel().m_nFreeCount, 1);
    TurntableUIPanel* p = Open();
    EXPECT_TRUE(p->m_BtnStartSpine->interactable());
    EXPECT_TRUE(Shown(p->m_TxtPlayFreeT.get()));
    EXPECT_FALSE(Shown(p->m_RedPoint.get()));
    SpinToPopup(p);
    EXPECT_TRUE(placements.empty());
    EXPECT_EQ(Wheel().m_nFreeCount, 0);
    EXPECT_EQ(Wheel().m_nTotalTurnCount, 1);
    // A free spin leaves the three daily spins untouched.
    EXPECT_EQ(Wheel().m_nTurnCount, 3);
    ClaimPopup();
    ASSERT_TRUE(Until([p] { return !p->isPayingOut; }));
    EXPECT_FALSE(Shown(p->m_TxtPlayFreeT.get()));
    EXPECT_TRUE(Shown(p->m_TxtPlayT.get()));
    EXPECT_TRUE(Shown(p->m_adImg.get()));
    EXPECT_TRUE(Shown(p->m_RedPoint.get()));
    EXPECT_EQ(p->m_RedPointNum->text(), "3");

    // A failed video spins nothing and costs nothing; a watched one spends a daily spin.
    videoWatched = false;
    Tap(p->m_BtnStartSpine.get());
    EXPECT_FALSE(p->isTurning);
    EXPECT_EQ(Wheel().m_nTurnCount, 3);
    videoWatched = true;
    SpinToPopup(p);
    // Both taps asked for a video, the failed one as well, but only the watched one lowered the
    // daily count from 3 to 2.
    EXPECT_EQ(placements, (std::vector<std::string>{"Turn table", "Turn table"}));
    EXPECT_EQ(Wheel().m_nTurnCount, 2);
    ClaimPopup();
    ASSERT_TRUE(Until([p] { return !p->isPayingOut; }));
    // No video ready and no free spin: the button is off.
    videoReady = false;
    // The flag is changed behind the panel's back, so the test asks for the refresh itself. Two
    // daily spins are left, yet the red point hides too.
    p->RefreshSpinButton();
    EXPECT_FALSE(p->m_BtnStartSpine->interactable());
    EXPECT_FALSE(Shown(p->m_RedPoint.get()));
}

TEST_F(TurntableTest, StartAndCloseWaitForTheTurnAndItsPayout) {
    Configure(Table(kEight, {5, 10, 20, 30}, 3));
    int closed = 0;
    TurntableUIPanel* p = Open([&closed] { ++closed; });
    Tap(p->m_BtnStartSpine.get());
    Frames(50);
    ASSERT_TRUE(p->isTurning);
    Tap(p->m_BtnClose.get());
    Tap(p->m_BtnStartSpine.get());
    EXPECT_EQ(closed, 0);
    // Still 3 in the middle of the turn: the spin is not charged at the tap.
    EXPECT_EQ(Wheel().m_nFreeCount, 3);
    // The 0.2 s between the stop and the slot's popup.
    ASSERT_TRUE(Until([p] { return !p->isTurning; }));
    EXPECT_EQ(game::RewardClaimPanel::Current(), nullptr);
    // The wheel stands still here but the payout is not over, so both buttons must stay dead. A
    // check of isTurning alone would let these taps through.
    Tap(p->m_BtnStartSpine.get());
    Tap(p->m_BtnClose.get());
    EXPECT_FALSE(p->isTurning);
    EXPECT_EQ(closed, 0);
    ASSERT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }));
    ClaimPopup();
    ASSERT_TRUE(Until([p] { return !p->isPayingOut; }));
    EXPECT_EQ(Wheel().m_nFreeCount, 2);
    Tap(p->m_BtnClose.get());
    // A second tap on the closing panel must not run the close callback again.
    Tap(p->m_BtnClose.get());
    Frames(3);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<TurntableUIPanel>(), nullptr);
}

TEST_F(TurntableTest, ABoxIsMarkedWhenItsPopupOpensSoAKillPaysItOnce) {
    Configure(Table(kEight));
    Wheel().m_nTotalTurnCount = 5;
    // Saves the hand-set count before the panel opens, so the record on disk also has five spins.
    PlayerDataHub::SaveTurntableData();
    TurntableUIPanel* p = Open();
    ASSERT_TRUE(p->isPlayGain);
    EXPECT_EQ(PopupSource(), "TurnBoxReward");
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(0), 2);
    // A player who never held the item may have no entry, which counts as 0.
    const int32_t before = Items().GetItemData(10001) ? Items().GetItemData(10001)->Num : 0;
    // Killed with the popup open: the booked reward lands once at the next start; the box is not offered again.
    Kill();
    SetRemoteTable("Turntable", Table(kEight));
    // Loads with false, where Configure passes true, and the claimed mark is still there
    // afterwards.
    PlayerDataHub::InitTurntable(false);
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(0), 2);
    EXPECT_EQ(Items().GetItemData(10001)->Num, before + 1);
}

TEST_F(TurntableTest, TwoReadyBoxesOpenOneAtATime) {
    Configure(Table(kEight));
    Wheel().m_nTotalTurnCount = 10;
    TurntableUIPanel* p = Open();
    ASSERT_TRUE(p->isPlayGain);
    EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().front().ItemValue, 1);
    // The second box is not queued behind the first popup. It stays in state 1, ready but
    // unmarked, until its own popup opens and sets state 2.
    EXPECT_EQ(game::RewardClaimPanel::HeldShows(), 0u);
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(1), 1);
    ClaimPopup();
    ASSERT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }));
    EXPECT_EQ(game::RewardClaimPanel::Current()->m_RewardList().front().ItemValue, 2);
    EXPECT_EQ(PlayerDataHub::GetTurntableCountRewardState(1), 2);
    ClaimPopup();
    EXPECT_FALSE(p->isPlayGain);
}

TEST_F(TurntableTest, ANewDayMidTurnRefreshesAfterThePayoutWithTheSameCells) {
    Configure(Table(kEight, {5, 10, 20, 30}, 3));
    TurntableUIPanel* p = Open();
    // Counts the reward cells under all slots. A refresh that added new cells instead of reusing
    // the old ones would raise the count above 8.
    const auto cellsUnder = [p] {
        int n = 0;
        for (int i = 0; i < p->m_RewardListFrame->childCount(); ++i)
            n += p->m_RewardListFrame->GetChild(i)->GetComponentsInChildren<game::RewardItemCell>(true).size();
        return n;
    };
    EXPECT_EQ(cellsUnder(), 8);
    Tap(p->m_BtnStartSpine.get());
    Frames(30);
    Wheel().m_nTurnCount = 0;  // the new day's spins, as the hub would set them
    game::GameEventBus::Instance().Send(game::DataEventNames::NextDay, true);
    EXPECT_TRUE(p->isTurning);
    Tap(p->m_BtnStartSpine.get());
    ASSERT_TRUE(Until([] { return game::RewardClaimPanel::Current() != nullptr; }));
    // Went from 3 to 2, so the tap during the turn neither started nor charged a second spin.
    EXPECT_EQ(Wheel().m_nFreeCount, 2);
    ClaimPopup();
    ASSERT_TRUE(Until([p] { return !p->isPayingOut; }));
    // The 0 set in the middle of the turn appears only now, which shows the refresh was kept until
    // after the payout.
    EXPECT_EQ(p->m_RedPointNum->text(), "0");
    EXPECT_EQ(cellsUnder(), 8);
    // Idle, a new day refreshes at once.
    Wheel().m_nTurnCount = 3;
    game::GameEventBus::Instance().Send(game::DataEventNames::NextDay, true);
    // No frame runs between the event and this check, so an idle panel refreshes inside the event
    // call.
    EXPECT_EQ(p->m_RedPointNum->text(), "3");
    EXPECT_EQ(cellsUnder(), 8);
}

TEST_F(TurntableTest, ATableTheWheelCannotSpinKeepsTheButtonOff) {
    struct Case {
        const char* name;
        std::vector<int> weights;
        std::vector<int> boxes;
        const char* log;
    };
    const Case cases[] = {
        {"all weights 0", {0, 0, 0}, {5, 10, 20, 30}, "no slot row has a positive weight"},
        {"more rows than slots", std::vector<int>(9, 10), {5, 10, 20, 30}, "8 wheel slots for 9 slot rows"},
        {"last box 0", kEight, {5, 0}, "the last box needs 0 spins"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Configure(Table(c.weights, c.boxes));
        TurntableUIPanel* p = Open();
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(LogCount(c.log), 1);
        // Only the box bar is affected by a last box of 0, so spinning stays allowed. The bar has
        // no length to divide by, and the box goes to its left end at -0.5 of the width.
        if (std::string(c.name) == "last box 0") {
            EXPECT_TRUE(p->m_BtnStartSpine->interactable());
            const float width = p->m_ProRewardFrame->AsRect()->rect().width;
            EXPECT_NEAR(p->m_TurnTableBoxes[1].boxImg->transform()->localPosition().x, -0.5f * width, 0.01f);
        } else {
            EXPECT_FALSE(p->m_BtnStartSpine->interactable());
            Tap(p->m_BtnStartSpine.get());
            EXPECT_FALSE(p->isTurning);
        }
        EXPECT_FALSE(p->isPlayGain);
        p->OnCloseClick();
        Frames(2);
        // Each case expects its message once, so the captured log must start empty for the next
        // one.
        engine::Log::ClearCaptured();
    }
}

}  // namespace
