// The piggy bank and the mega sale on a fixed clock (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "HubFixture.h"
#include "game/framework/GameMode.h"

using game::MegaSaleState;
using game::PiggyBankState;
using game::PlayerDataHub;

namespace {

// Both features follow one path: a table gives the model, Init loads the player's data and derives
// the state from the passed levels and the clock, and a timer counts down to the end. Won levels,
// purchases and expired timers change the data and the state, and updates are broadcast. The clock
// stays at this second until a test moves it on, so end times are written as offsets from it.
// Levels and tables have to be set before Init, and ResetForTests followed by Init plays a restart
// from the store.
constexpr int64_t kNow = 1767225600;

// Open from level 5, a day to buy, back 3 levels after vanishing, two tiers.
constexpr const char* kBank = R"({"OpenLevel":5,"VanishTime":86400,"ShowLevelInterval":3,"LoopMaxLevel":false,
  "RewardList":[{"Id":1,"CoinExChange":[10,20,30],"CoinList":[100,300,500]},
                {"Id":2,"CoinExChange":[20,40,60],"CoinList":[200,600,1000]}]})";

// The tests share the hub's static data, so coins and times can be written directly to set up a
// situation.
class HubPiggyBankTest : public HubTest {
protected:
    // Unlike the pass, the bank compares its open level with the highest passed level: with an
    // open level of 5, 5 passed levels open it and 4 do not.
    void OpenBank(const char* table = kBank, int passed = 5) {
        PassLevels(passed);
        SetRemoteTable("PiggyBank", table);
        PlayerDataHub::InitPiggyBank(false);
    }
    // The data exists once the bank has been initialised. The tests call this anew each time and
    // keep no reference, because a reset replaces the data.
    static game::PiggyBankData& Bank() { return *PlayerDataHub::m_PiggyBankData; }
};

TEST_F(HubPiggyBankTest, WonLevelsAddCoinsByStarsUpToTheCapacity) {
    struct Case {
        const char* name;
        int coins, stars;
        int add;
    };
    // The stars pick an entry of CoinExChange, and the last entry of CoinList is the capacity,
    // here 500. With 490 coins a three-star win would add 30, but just 10 fit. A result of -1
    // means that there is nothing to add, so it must not be summed up as a number of coins.
    const Case cases[] = {
        {"one star", 0, 1, 10},      {"two stars", 0, 2, 20},
        {"three stars", 0, 3, 30},   {"more stars read as three", 0, 5, 30},
        {"no stars", 0, 0, -1},      {"the room left", 490, 3, 10},
        {"a full bank", 500, 3, -1},
    };
    OpenBank();
    ASSERT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Collecting);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The call below calculates without adding, so the coins are set by hand for each row.
        Bank().m_nCoin = c.coins;
        EXPECT_EQ(PlayerDataHub::GetPiggyBankCoinsToAdd(c.stars), c.add);
    }
}

TEST_F(HubPiggyBankTest, TheSecondMarkStartsTheVanishTimer) {
    OpenBank();
    auto& updates = Record<PiggyBankState, int32_t, int32_t>("PiggyBankUpdated");
    // A two-star win adds 20 and takes the bank from 290 to 310, across the second mark of 300.
    Bank().m_nCoin = 290;
    int then = 0;
    // The coins go in before the coins-added popup; without its panel the win sequence goes on.
    PlayerDataHub::AddPiggyBankCoinsWithTip(2, [&then] { ++then; });
    // The continuation has to run exactly once: not at all would stall the win sequence, and twice
    // would run its next step again.
    EXPECT_EQ(then, 1);
    EXPECT_EQ(Bank().m_nCoin, 310);
    // The end is stored as a point in time, not as seconds left, so the day goes on while the game
    // is closed. The level reached is stored with it, because the return of the bank is counted
    // from there.
    EXPECT_EQ(Bank().m_fVanishTime, kNow + 86400);
    EXPECT_EQ(Bank().m_nVanishLevel, 5);
    EXPECT_EQ(PlayerDataHub::m_nPiggyBankCd, 86400);
    EXPECT_TRUE(PlayerDataHub::m_Timer.IsRunning());
    ASSERT_FALSE(updates.empty());
    EXPECT_EQ(updates.back(), std::make_tuple(PiggyBankState::Em_Collecting, 86400, 310));
    EXPECT_TRUE(PlayerDataHub::TryShowPiggyBankTip());
    EXPECT_FALSE(PlayerDataHub::TryShowPiggyBankTip());  // once per run

    // An event level adds nothing.
    game::GameController::eGameMode = game::GameMode::Event;
    // The continuation still runs in an event, where the coins stay at 310.
    PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then] { ++then; });
    EXPECT_EQ(then, 2);
    EXPECT_EQ(Bank().m_nCoin, 310);
}

TEST_F(HubPiggyBankTest, CoinsBelowTheSecondMarkSurviveTheGameBeingKilled) {
    OpenBank();
    // 20 coins stay below the mark of 300, so no vanish time is set and the coins depend on the
    // store's ordinary flush.
    PlayerDataHub::AddPiggyBankCoins(20, *PlayerDataHub::GetPiggyBankTier());
    EXPECT_EQ(Bank().m_fVanishTime, 0);
    Frames(100);  // the store's throttled flush
    Crash();
    // Without this the coins could still come from memory, and the check would say nothing about
    // the store.
    PlayerDataHub::ResetForTests();
    PlayerDataHub::InitPiggyBank(false);
    EXPECT_EQ(Bank().m_nCoin, 20);
}

TEST_F(HubPiggyBankTest, AVanishedBankComesBackEmptyAtTheFirstTierAfterItsLevels) {
    OpenBank();
    // The second tier with 600 coins, so the return has both a tier and an amount to set back.
    Bank().m_nRewardIndex = 1;
    Bank().m_nCoin = 600;
    Bank().m_fVanishTime = kNow + 2;
    Bank().m_nVanishLevel = 5;
    // Fields written directly start no timer; the refresh reads them and begins the countdown of 2
    // seconds.
    PlayerDataHub::RefreshPiggyBankState();
    Seconds(2);  // not bought in time
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Ended);
    // The old end time stays in the data while the bank is gone, and is cleared when it comes
    // back.
    EXPECT_EQ(Bank().m_fVanishTime, kNow + 2);
    EXPECT_EQ(PlayerDataHub::GetPiggyBankCoinsToAdd(3), -1);

    // The bank vanished at level 5 and returns ShowLevelInterval = 3 levels later, at 5 + 3 = 8.
    // Levels 6 and 7 therefore leave it ended.
    PlayerDataHub::RecordLevelResult(6, 3, 100);
    PlayerDataHub::RecordLevelResult(7, 3, 100);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Ended);
    PlayerDataHub::RecordLevelResult(8, 3, 100);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Collecting);
    // -1 stands for no countdown, in contrast to 0, which is one that has run out.
    EXPECT_EQ(PlayerDataHub::m_nPiggyBankCd, -1);
    EXPECT_EQ(Stored(PlayerDataHub::PiggyBankDataKey),
              R"({"m_nVanishLevel":0,"m_nRewardIndex":0,"m_fVanishTime":0,"m_nCoin":0})");
}

TEST_F(HubPiggyBankTest, BuyingMovesToTheNextTierAndTheLastOneVanishesOrRepeats) {
    OpenBank();
    Bank().m_nCoin = 350;
    Bank().m_fVanishTime = kNow + 100;
    // The buyer gets the coins collected so far, 350, and not the capacity of 500.
    EXPECT_EQ(PlayerDataHub::ClaimPiggyBank(), (std::vector<game::RewardItem>{{88888, 350, "BuyPiggyBank"}}));
    EXPECT_EQ(Bank().m_nRewardIndex, 1);
    // The purchase clears the vanish time; otherwise the old countdown would run on against the
    // new tier.
    EXPECT_EQ(Bank().m_fVanishTime, 0);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Collecting);
    // Three stars now give 60, the last entry of the second tier's CoinExChange.
    EXPECT_EQ(PlayerDataHub::GetPiggyBankCoinsToAdd(3), 60);

    // The last tier without loop: gone at once, back at the first tier three levels on.
    Bank().m_nCoin = 700;
    PlayerDataHub::ClaimPiggyBank();
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Ended);
    EXPECT_EQ(Bank().m_nRewardIndex, 0);
    // The level is noted as for a vanished bank, so the same wait of three levels applies after
    // the last purchase.
    EXPECT_EQ(Bank().m_nVanishLevel, 5);

    // With loop the last tier comes again.
    ResetHub();
    // A single tier is the first and the last at once, so with LoopMaxLevel the index stays 0 and
    // the bank goes on collecting.
    OpenBank(R"({"OpenLevel":1,"LoopMaxLevel":true,"RewardList":[{"CoinExChange":[1,2,3],"CoinList":[1,2,3]}]})");
    Bank().m_nCoin = 3;
    PlayerDataHub::ClaimPiggyBank();
    EXPECT_EQ(Bank().m_nRewardIndex, 0);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Collecting);
}

TEST_F(HubPiggyBankTest, TheBankWaitsForItsOpenLevel) {
    OpenBank(kBank, 4);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Unlocked);
    EXPECT_EQ(PlayerDataHub::GetPiggyBankCoinsToAdd(3), -1);
    // No Init or refresh follows: recording the level itself opens the bank.
    PlayerDataHub::RecordLevelResult(5, 1, 10);
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_Collecting);
}

TEST_F(HubPiggyBankTest, ATableWithoutUsableTiersReadsAsNoTable) {
    // In order: no tiers, no list, a CoinList with two marks, a CoinExChange with two amounts, and
    // a capacity of 0. A usable tier needs three entries in both lists and room for coins.
    const char* tables[] = {
        R"({"OpenLevel":1,"RewardList":[]})",
        R"({"OpenLevel":1})",
        R"({"OpenLevel":1,"RewardList":[{"CoinExChange":[1,2,3],"CoinList":[100,300]}]})",
        R"({"OpenLevel":1,"RewardList":[{"CoinExChange":[1,2],"CoinList":[100,300,500]}]})",
        R"({"OpenLevel":1,"RewardList":[{"CoinExChange":[1,2,3],"CoinList":[0,0,0]}]})",
    };
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        ResetHub();
        // The log is emptied for each table, so the count below belongs to this round.
        engine::Log::ClearCaptured();
        // The built-in table is the server's broken one too.
        WriteAsset("Configs/PiggyBank.json", table);
        OpenBank(table);
        EXPECT_FALSE(PlayerDataHub::m_PiggyBankModel);
        // One message is expected even though both the server's table and the built-in one are
        // refused.
        EXPECT_EQ(LogCount("the piggy bank stays closed"), 1);
        EXPECT_EQ(PlayerDataHub::m_emPiggyBank, PiggyBankState::Em_None);
        EXPECT_EQ(PlayerDataHub::GetPiggyBankTier(), nullptr);
        // The ratio has to be a plain 0 without a tier, as there is no capacity to divide by.
        EXPECT_EQ(PlayerDataHub::GetPiggyBankFillRatio(), 0.0f);
        EXPECT_EQ(PlayerDataHub::GetPiggyBankCoinsToAdd(3), -1);
        EXPECT_TRUE(PlayerDataHub::ClaimPiggyBank().empty());
        int then = 0;
        PlayerDataHub::AddPiggyBankCoinsWithTip(3, [&then] { ++then; });
        // A closed bank still calls the continuation, so a win goes on without it.
        EXPECT_EQ(then, 1);
    }
}

// ---- mega sale ----

class HubMegaSaleTest : public HubPiggyBankTest {
protected:
    void OpenSale(int passed) {
        // The open level of 10 is met by 10 passed levels, and the sale then lasts 3 seconds.
        PassLevels(passed);
        SetRemoteTable("MegaSale", R"({"OpenLevel":10,"LastTime":3,"ItemGroup":[{"ItemID":88888,"ItemValue":5000}]})");
        PlayerDataHub::InitMegaSale(false);
    }
};

TEST_F(HubMegaSaleTest, TheSaleStartsAtItsLevelAndRunsOnce) {
    auto& messages = Record<MegaSaleState, int32_t>("MegaSaleMsg");
    OpenSale(9);
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, MegaSaleState::Em_Ended);
    // An end time of 0 marks a sale that has not started yet. This keeps it apart from one that is
    // over, since both read as Em_Ended.
    EXPECT_EQ(PlayerDataHub::m_MegaSaleData->m_fEndTime, 0);

    PassLevels(10);
    // Passing levels through the helper leaves the state as it was; the refresh starts the sale
    // and stores its end, the current second + 3.
    PlayerDataHub::RefreshMegaSaleState();
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, MegaSaleState::Em_Going);
    EXPECT_EQ(PlayerDataHub::m_nMegaSaleCD, 3);
    EXPECT_TRUE(PlayerDataHub::IsMegaSaleRunning());
    EXPECT_TRUE(PlayerDataHub::TryShowMegaSaleTip());
    EXPECT_FALSE(PlayerDataHub::TryShowMegaSaleTip());
    EXPECT_EQ(Stored(PlayerDataHub::MegaSaleDataKey), R"({"m_fEndTime":1767225603,"m_nBoughtCount":0})");

    Seconds(3);
    // The sale is over at its end second, whereas a pass season still counts that second as going.
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, MegaSaleState::Em_Ended);
    EXPECT_FALSE(PlayerDataHub::IsMegaSaleRunning());
    EXPECT_EQ(messages.back(), std::make_tuple(MegaSaleState::Em_Ended, 0));

    // Over is over, whatever the level.
    PassLevels(40);
    PlayerDataHub::ResetForTests();
    // The stored end time is no longer 0, so level 40 does not start the sale again after a
    // restart.
    OpenSale(40);
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, MegaSaleState::Em_Ended);
    EXPECT_EQ(PlayerDataHub::m_MegaSaleData->m_fEndTime, kNow + 3);
}

TEST_F(HubMegaSaleTest, BuyingTheSaleStopsItsCountdown) {
    auto& messages = Record<MegaSaleState, int32_t>("MegaSaleMsg");
    OpenSale(12);
    ASSERT_TRUE(PlayerDataHub::m_MegaSaleTimer.IsRunning());
    PlayerDataHub::OnMegaSaleBought();
    // The timer has to stop with the purchase, or its ticks would go on sending a sale that is
    // already over.
    EXPECT_FALSE(PlayerDataHub::m_MegaSaleTimer.IsRunning());
    EXPECT_EQ(messages.back(), std::make_tuple(MegaSaleState::Em_Ended, 0));
    EXPECT_FALSE(PlayerDataHub::IsMegaSaleRunning());
    PlayerDataHub::m_MegaSaleData->m_nBoughtCount = -4;  // a broken stored count still reads as bought once
    // A negative count is taken as 0 before the purchase is added, giving 1 and not -3. Otherwise
    // the sale would still look unbought.
    PlayerDataHub::OnMegaSaleBought();
    EXPECT_EQ(PlayerDataHub::m_MegaSaleData->m_nBoughtCount, 1);
}

TEST_F(HubMegaSaleTest, WithoutItsTablesTheSaleHasEnded) {
    WriteAsset("Configs/MegaSaleConfig.json", "{ not json");
    // 12 levels are past the open level of the other tests, so the ended state here comes from the
    // absent model and not from the level.
    PassLevels(12);
    PlayerDataHub::InitMegaSale(false);
    EXPECT_FALSE(PlayerDataHub::m_MegaSaleModel);
    EXPECT_EQ(LogCount("LoadMegaSaleModel Error"), 1);
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, MegaSaleState::Em_Ended);
    EXPECT_FALSE(PlayerDataHub::TryShowMegaSaleTip());
}

}  // namespace
