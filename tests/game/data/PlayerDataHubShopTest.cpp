// The purchase streak, the remove-ads offer, the shop's day counts and the
// advertisement counters, on a fixed clock (2026-01-01 00:00 UTC).

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "HubFixture.h"
#include "engine/storage/Settings.h"

using game::PlayerDataHub;
using game::PurInRowState;

namespace {

// Checks what the hub keeps about purchases and advertisements: the claimed steps of a campaign,
// the packs still on sale today, the one-time popup and the raw counters. Each test puts its
// remote tables in place, runs the matching load or init call, then acts and compares both the
// hub's fields and the saved text. The order matters, because the load calls read the tables and
// an earlier load would not see them. Campaign times are built around kNow, the time of the fixed
// clock.
constexpr int64_t kNow = 1767225600;

class HubShopTest : public HubTest {
protected:
    // The window runs from 60 seconds ago to 600 seconds ahead, so the campaign is open and its
    // countdown starts at 600. The periods number alone tells one campaign from the next.
    static void SetCampaign(int periods) {
        SetRemoteTable("PurchaseInRow",
                       R"({"periods":)" + std::to_string(periods) + R"(,"startTime":)" + std::to_string(kNow - 60) +
                           R"(,"endTime":)" + std::to_string(kNow + 600) +
                           R"(,"openLevel":"",)"
                           R"("RewardList":[{"id":1,"sku":""},{"id":2,"sku":"p2"},{"id":3,"sku":"p3"}]})");
    }
    // Keeps the order of the shop list, so a test can compare order as well as content. The list
    // must have been built by LoadShopDayBuyCounts before.
    static std::vector<int32_t> ListedIds() {
        std::vector<int32_t> ids;
        for (const game::ShopPackConfig& pack : *PlayerDataHub::m_ProperShopList) ids.push_back(pack.ID);
        return ids;
    }
    static bool Listed(int32_t id) {
        // Held in a local because both iterators must come from the same vector; two calls to
        // ListedIds would give two.
        const auto ids = ListedIds();
        return std::find(ids.begin(), ids.end(), id) != ids.end();
    }
};

TEST_F(HubShopTest, TheStreakRunsUntilEveryStepIsClaimedAndANewCampaignStartsAgain) {
    // Recording starts before the init, so that messages sent from there on are kept.
    auto& messages = Record<PurInRowState, int32_t>("PurInRowMsg");
    SetCampaign(1);
    PlayerDataHub::InitPurchaseInRow();
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, PurInRowState::Em_Going);
    EXPECT_EQ(PlayerDataHub::m_nPurInRowCD, 600);
    // The popup is granted once; asking again in the same run is refused.
    EXPECT_TRUE(PlayerDataHub::TryPopPurchaseInRow());
    EXPECT_FALSE(PlayerDataHub::TryPopPurchaseInRow());

    // Steps are counted from 1. The update after each claim lets the state follow, and after the
    // third of three steps it is ended although 600 seconds remain.
    for (int step = 1; step <= 3; ++step) {
        PlayerDataHub::MarkPurchaseInRowStepGot(PlayerDataHub::GetPurchaseInRowStep(step));
        PlayerDataHub::UpdatePurchaseInRow();
    }
    PlayerDataHub::MarkPurchaseInRowStepGot(nullptr);  // ignored
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, PurInRowState::Em_Ended);
    EXPECT_EQ(messages.back(), std::make_tuple(PurInRowState::Em_Ended, 0));
    // This is the saved form, with m_nPerioid spelled as it stands in the key. The null step
    // before it has not moved the index past 3.
    EXPECT_EQ(Stored(PlayerDataHub::PurInRowDataKey), R"({"m_nPerioid":1,"m_nGotIndex":3})");

    // A new campaign starts from no step; two steps into it, another campaign starts over.
    SetCampaign(2);
    PlayerDataHub::InitPurchaseInRow();
    EXPECT_EQ(PlayerDataHub::m_PurInRowData->m_nGotIndex, 0);
    PlayerDataHub::MarkPurchaseInRowStepGot(PlayerDataHub::GetPurchaseInRowStep(1));
    PlayerDataHub::MarkPurchaseInRowStepGot(PlayerDataHub::GetPurchaseInRowStep(2));
    // Only the period changes here, while two steps are already claimed. The index must fall from
    // 2 to 0, and the next step, index plus one, is the one with id 1 again.
    SetCampaign(3);
    PlayerDataHub::InitPurchaseInRow();
    EXPECT_EQ(PlayerDataHub::m_PurInRowData->m_nGotIndex, 0);
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, PurInRowState::Em_Going);
    EXPECT_EQ(PlayerDataHub::GetPurchaseInRowStep(PlayerDataHub::m_PurInRowData->m_nGotIndex + 1)->id, 1);
}

TEST_F(HubShopTest, OfflineTheStreakHasEnded) {
    // No campaign table is set, so there is nothing to run: the state is ended, no step is found
    // and no popup is granted.
    PlayerDataHub::InitPurchaseInRow();
    EXPECT_EQ(PlayerDataHub::m_emPurInRow, PurInRowState::Em_Ended);
    EXPECT_EQ(PlayerDataHub::GetPurchaseInRowStep(1), nullptr);
    EXPECT_FALSE(PlayerDataHub::TryPopPurchaseInRow());
}

TEST_F(HubShopTest, DayCountsHideSoldOutPacksUntilTheNextDay) {
    // Built-in shop: 101 one a day, 102 three a day, 103 unlimited, 201 remove ads.
    SetRemoteTable("ShopConfig", R"({"ValueList":[
        {"ID":101,"PackType":1,"DayBuyCount":2},{"ID":102,"PackType":1,"DayBuyCount":-1},
        {"ID":103,"PackType":1,"DayBuyCount":0},{"ID":201,"PackType":2},{"ID":301,"PackType":3}]})");
    // The pack table must be loaded before the day counts, since the list is built from its packs.
    // The remote values take over here: 101 may be bought twice, -1 means no limit, and 103 with 0
    // is left out.
    game::ConfigRegistry::LoadShopConfig();
    auto& changes = Record<>("ShopListChanged");
    // True marks a new day and clears the counts; false, as used below, keeps them.
    PlayerDataHub::LoadShopDayBuyCounts(true);
    EXPECT_EQ(ListedIds(), (std::vector<int32_t>{101, 102, 201, 301}));

    // With a limit of 2 the first purchase leaves the pack listed, and the second reaches the
    // limit and removes it.
    PlayerDataHub::AddShopDayBuyCount(101, 1);
    EXPECT_TRUE(Listed(101));
    PlayerDataHub::AddShopDayBuyCount(101, 1);
    EXPECT_FALSE(Listed(101));
    PlayerDataHub::AddShopDayBuyCount(102, 5);  // unlimited: never counted
    EXPECT_EQ(PlayerDataHub::GetShopDayBuyCount(102), 0);
    EXPECT_EQ(Stored(PlayerDataHub::ShopDataKey), R"({"101":2})");

    engine::Log::ClearCaptured();
    // An unknown id is logged and must leave no entry in the saved counts.
    PlayerDataHub::AddShopDayBuyCount(999, 1);
    EXPECT_EQ(LogCount("AddShopDayBuyCount: no shop pack 999"), 1);
    EXPECT_EQ(Stored(PlayerDataHub::ShopDataKey), R"({"101":2})");

    PlayerDataHub::LoadShopDayBuyCounts(false);  // the same day
    EXPECT_FALSE(Listed(101));
    PlayerDataHub::LoadShopDayBuyCounts(true);
    EXPECT_TRUE(Listed(101));
    EXPECT_EQ(Stored(PlayerDataHub::ShopDataKey), "{}");

    // Ads removed: the remove-ads pack leaves the list.
    PlayerDataHub::SetRemovedAd(true);
    PlayerDataHub::AddShopDayBuyCount(201, 1);
    EXPECT_FALSE(Listed(201));
    // A total over the whole test, so adding or removing a call that changes the list shifts this
    // number.
    EXPECT_EQ(changes.size(), 5u);
}

TEST_F(HubShopTest, TheRemoveAdsPopupFollowsItsLevelRuleOncePerRun) {
    SetRemoteTable("appConfig", R"({"InsertAdOpenLevel":10})");
    game::ConfigRegistry::LoadABTestConfig();
    SetRemoteTable("RemoveAd", R"({"GoogleItemId":"ra","openLevel":5})");
    PlayerDataHub::LoadRemoveAdConfig();
    // At level 11 the offer is already allowed but the popup is still held back; at 12 it may
    // open.
    PassLevels(11);
    EXPECT_TRUE(PlayerDataHub::CanOfferRemoveAds());
    EXPECT_FALSE(PlayerDataHub::TryShowRemoveAdsPopup());
    PassLevels(12);
    // A window already counted by the sequencer blocks the popup. The refused try must not use up
    // the single showing, as the try after it succeeds.
    game::HomePopupSequencer::m_nTotalPopWindow = 1;
    EXPECT_FALSE(PlayerDataHub::TryShowRemoveAdsPopup());
    game::HomePopupSequencer::m_nTotalPopWindow = 0;
    EXPECT_TRUE(PlayerDataHub::TryShowRemoveAdsPopup());
    EXPECT_FALSE(PlayerDataHub::TryShowRemoveAdsPopup());

    // Clears the once-per-run mark, so the refusal below comes from the removed ads and not from
    // the earlier showing.
    PlayerDataHub::mRemoveAdsShowed = false;
    PlayerDataHub::SetRemovedAd(true);
    EXPECT_FALSE(PlayerDataHub::CanOfferRemoveAds());
    EXPECT_FALSE(PlayerDataHub::TryShowRemoveAdsPopup());
}

TEST_F(HubShopTest, AdvertisementCountersLiveInTheRawSettings) {
    // Written past the hub on purpose: the getter has to read this raw setting, so 4 comes back at
    // once.
    engine::Settings::SetInt("VideoAds", 4);
    EXPECT_EQ(PlayerDataHub::GetVideoAdsCount(), 4);
    PlayerDataHub::IncrementVideoAdsCount();
    // The copy is taken after the increment, so D2 receives 5 and not 4.
    PlayerDataHub::CopyVideoAdsCountToD2();
    PlayerDataHub::AddInterstitialAdCount();
    PlayerDataHub::AddInterstitialAdCount();
    EXPECT_EQ(engine::Settings::GetInt("VideoAds"), 5);
    EXPECT_EQ(engine::Settings::GetInt("D2"), 5);
    // The key is spelled this way in the settings; with another spelling the stored count would no
    // longer be found.
    EXPECT_EQ(engine::Settings::GetInt("IntersitialAds"), 2);
    EXPECT_EQ(PlayerDataHub::GetInterstitialAdsCount(), 2);
    EXPECT_FALSE(game::LocalSaveStore::Instance().HasKey("VideoAds"));
}

}  // namespace
