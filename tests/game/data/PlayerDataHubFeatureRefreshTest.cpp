// The meta features in the new-day refresh and in the remote table reloads:
// one unreadable table closes its feature and nothing else.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HubFixture.h"

using game::PlayerDataHub;

namespace {

// The tests drive the features through RefreshForNewDay or ApplyConfigs and then look at which
// tables are loaded and how each feature answers without one.
class HubFeatureRefreshTest : public HubTest {
protected:
    // Every feature table the built-in assets hold loaded (the pass and the
    // purchase streak come only from the server).
    static void ExpectFeaturesLoadedBut(const std::string& missing) {
        // The names are those of the asset files under Configs and must match what the callers
        // pass. A name that is not in this list would make every table expected, just as the empty
        // name does.
        const std::vector<std::pair<std::string, bool>> loaded = {
            {"SignConfig", PlayerDataHub::m_SignModel.has_value()},
            {"Turntable", PlayerDataHub::m_TurnTableModel.has_value()},
            {"DailyAdConfig", PlayerDataHub::m_DailyAdModel.has_value()},
            {"PiggyBank", PlayerDataHub::m_PiggyBankModel.has_value()},
            {"MegaSaleConfig", PlayerDataHub::m_MegaSaleModel.has_value()},
            {"RemoveAd", PlayerDataHub::m_RemoveAdModel.has_value()},
            {"WinInRow", PlayerDataHub::m_WinInRowModel.has_value()},
            {"ReviveConfig", PlayerDataHub::m_listReveveModel.has_value()},
            {"Decline", PlayerDataHub::DeclineModel.has_value()},
        };
        for (const auto& [table, present] : loaded) {
            SCOPED_TRACE(table);
            // The check works both ways: the named table must be absent and each other one
            // present, so a broken table that takes a neighbour with it fails here under that
            // neighbour's name.
            EXPECT_EQ(present, table != missing);
        }
    }
};

TEST_F(HubFeatureRefreshTest, AFreshRefreshLoadsEveryFeatureAndSendsNextDay) {
    // The recording is set up before the refresh, as the event is sent during that call; the
    // reference is read afterwards.
    auto& nextDay = Record<bool>("NextDay");
    PlayerDataHub::RefreshForNewDay();
    ExpectFeaturesLoadedBut("");
    // One entry holding true: the refresh sends the event once, not once per feature.
    EXPECT_EQ(nextDay, (std::vector<std::tuple<bool>>{{true}}));
    // The player data exists for closed features too, so code that reads it does not depend on
    // whether the table was found.
    EXPECT_TRUE(PlayerDataHub::m_SignData && PlayerDataHub::m_TurnTableData && PlayerDataHub::m_DailyAdData &&
                PlayerDataHub::m_PassCheckData && PlayerDataHub::m_PiggyBankData && PlayerDataHub::m_MegaSaleData &&
                PlayerDataHub::m_PurInRowData && PlayerDataHub::m_WinInRowData && PlayerDataHub::m_EnergyRocketData &&
                PlayerDataHub::_DeclineData && PlayerDataHub::m_mapShopBuyDayCountDic &&
                PlayerDataHub::m_ProperShopList);
    // Offline the server-only features have ended.
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, game::PassCheckStatus::Em_Ended);
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, game::PurInRowState::Em_Ended);
    // A fresh player: level 1, so only what opens at once is open.
    EXPECT_EQ(PlayerDataHub::m_emPiggyBank, game::PiggyBankState::Em_Unlocked);
    EXPECT_EQ(PlayerDataHub::_DeclineState, game::DeclineState::Em_Locked);
}

TEST_F(HubFeatureRefreshTest, ABrokenTableClosesOnlyItsFeatureAndTheRefreshCompletes) {
    const char* tables[] = {"Turntable", "MegaSaleConfig", "RemoveAd", "Decline", "PiggyBank", "SignConfig"};
    for (const char* table : tables) {
        SCOPED_TRACE(table);
        // Each round starts from a fresh hub; otherwise a table loaded in the round before could
        // hide that this one fails.
        ResetHub();
        // The captured log is emptied so that the count of 1 below belongs to this round.
        engine::Log::ClearCaptured();
        // The JSON breaks off after the key, so the file is found but cannot be parsed.
        WriteAsset(std::string("Configs/") + table + ".json", "{\"broken\":");
        auto& nextDay = Record<bool>("NextDay");
        PlayerDataHub::RefreshForNewDay();
        ExpectFeaturesLoadedBut(table);
        // The event still arrives, so the failed table did not end the refresh early.
        EXPECT_EQ(nextDay.size(), 1u);
        EXPECT_EQ(LogCount(std::string("the built-in Configs/") + table + " cannot be read"), 1);
        WriteAsset(std::string("Configs/") + table + ".json", "");  // back to the game's own table
        // The test's copy has to go, or the table would stay unreadable in later rounds, where it
        // is expected to be loaded.
        std::filesystem::remove(m_dir / "assets" / "Configs" / (std::string(table) + ".json"));
        engine::Resources::ResetForTests();
    }
}

TEST_F(HubFeatureRefreshTest, ClosedFeaturesAnswerWithoutTheirTables) {
    // No built-in assets at all.
    engine::Resources::SetRoots({(m_dir / "none").string()});
    engine::Resources::ResetForTests();
    // Nothing can be loaded from here on, yet the refresh has to run to its event.
    auto& nextDay = Record<bool>("NextDay");
    PlayerDataHub::RefreshForNewDay();
    EXPECT_EQ(nextDay.size(), 1u);
    // With a server time set, the refusal of sign-in can only come from its missing table.
    game::TimeFormatUtil::serverTimestamp = 1767225600;
    EXPECT_FALSE(PlayerDataHub::CanSignInToday());
    EXPECT_FALSE(PlayerDataHub::IsTurntableOpen());
    EXPECT_FALSE(PlayerDataHub::TryPopTurntable());
    // Real slots count from 1, so 0 stands for no draw.
    EXPECT_EQ(PlayerDataHub::RollTurntableReward(), 0);
    // The wheel data is still created; without a table it is given no free spin.
    EXPECT_EQ(PlayerDataHub::m_TurnTableData->m_nFreeCount, 0);
    EXPECT_FALSE(PlayerDataHub::IsDailyAdAvailable());
    EXPECT_FALSE(PlayerDataHub::TryShowPiggyBankTip());
    EXPECT_EQ(PlayerDataHub::m_emMegaSale, game::MegaSaleState::Em_Ended);
    EXPECT_FALSE(PlayerDataHub::CanOfferRemoveAds());
    EXPECT_FALSE(PlayerDataHub::IsWinInRowOpen());
    // Reviving stays possible: without its table the price falls back to 800.
    EXPECT_EQ(PlayerDataHub::GetReviveConfig(1).amount, 800);
    EXPECT_FALSE(PlayerDataHub::IsDeclineOpen());
    EXPECT_EQ(PlayerDataHub::GetDeclineEndTime(), 0);
}

TEST_F(HubFeatureRefreshTest, RemoteTablesReloadTheirFeaturesAndABrokenOneStopsNoOther) {
    // The built-in tables are loaded first, so the values checked below must have replaced earlier
    // ones.
    PlayerDataHub::RefreshForNewDay();
    // With this copy unreadable, nothing is left to fall back to once the server's table is null.
    WriteAsset("Configs/Turntable.json", "[");
    // The server withdraws the wheel (its built-in copy is broken) and sends new tables.
    auto data = game::SaveDataSerializer::ParseTree(R"({
        "Turntable": null,
        "WinInRow": {"OpenLevel":1,"StartTime":"0","EndTime":"1893456000"},
        "ReveiveConfig": {"ValueList":[{"count":1,"amount":42}]},
        "DailyAdConfig": {"OpenLevel":1,"RewardList":[{"Stage":1,"Coin":7}]},
        "MegaSale": {"OpenLevel":99,"LastTime":5},
        "PiggyBank": {"OpenLevel":2,"RewardList":[{"CoinExChange":[1,2,3],"CoinList":[1,2,3]}]},
        "PurchaseInRow": {"periods":4,"startTime":0,"endTime":1893456000,"RewardList":[{"id":1}]},
        "PassCheckConfig": {"periods":9,"startTime":0,"endTime":1893456000,"passLevelConfig":[{"level":0},{"level":1}]}
    })");
    // The values must be in the cache before ApplyConfigs reloads the features. The null entry is
    // not stored, but ApplyConfigs still sees its key in the tree and reloads the wheel.
    for (const auto& [key, value] : data->members())
        if (!value.is_null()) game::RemoteConfigCache::SetConfigValue(key, *data);
    game::GameServerApi::ApplyConfigs(&*data, {});

    // The wheel loses the table it had, rather than keeping the old one.
    EXPECT_FALSE(PlayerDataHub::m_TurnTableModel);
    // Server keys and file names can differ: MegaSale here fills the model that
    // MegaSaleConfig.json fills from the assets, and ReveiveConfig feeds the revive prices.
    EXPECT_EQ(PlayerDataHub::m_WinInRowModel->OpenLevel, 1);
    EXPECT_EQ(PlayerDataHub::GetReviveConfig(1).amount, 42);
    EXPECT_EQ(PlayerDataHub::GetDailyAdReward(1)->Coin, 7);
    EXPECT_EQ(PlayerDataHub::m_MegaSaleModel->OpenLevel, 99);
    EXPECT_EQ(PlayerDataHub::m_PiggyBankModel->OpenLevel, 2);
    // The period from 0 to 1893456000 holds the clock's 1767225600, so the streak is running; the
    // same range opens the pass below.
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, game::PurInRowState::Em_Going);
    // The player's pass data takes over the period number of the new table.
    EXPECT_EQ(PlayerDataHub::m_PassCheckData->m_nPerioid, 9);
    EXPECT_EQ(PlayerDataHub::m_emPassCheckStatus, game::PassCheckStatus::Em_Going);
}

}  // namespace
