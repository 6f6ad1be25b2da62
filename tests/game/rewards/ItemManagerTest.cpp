// The item store: counted and timed items, unlimited use, pending rewards,
// the start-up credit of what a killed run left pending, and bad saved text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RewardsFixture.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/support/RecordingTracker.h"
#include "platform/Services.h"

using game::ItemManager;
using game::RewardItem;

namespace {

// The progression analytics service, writing into the same list as the event tracker so that
// one list shows the order of every report: "design <name> <value>", "resource <flow:currency:type:id> <amount>".
class RecordingProgression : public platform::ProgressionAnalyticsService {
public:
    // Takes the list the event tracker already writes to. Sharing one vector, not merging two
    // afterwards, is what lets a test check the order between stats events and analytics events.
    explicit RecordingProgression(std::shared_ptr<std::vector<std::string>> log) : m_log(std::move(log)) {}
    void Initialize() override {}
    bool IsInitialized() const override { return true; }
    // A missing value is written as -1, so it can't be mistaken for a reported 0. The cast drops
    // any fraction, so 300.0 reads "300".
    void DesignEvent(const std::string& eventId, std::optional<double> value) override {
        m_log->push_back("design " + eventId + " " + std::to_string(static_cast<int64_t>(value.value_or(-1))));
    }
    void ProgressionEvent(platform::ProgressionStatus, const std::string&, const std::string&, const std::string&,
                          std::optional<int>) override {}
    void ResourceEvent(platform::ResourceFlow flow, const std::string& currency, float amount,
                       const std::string& itemType, const std::string& itemId) override {
        m_log->push_back(std::string("resource ") + platform::ToText(flow) + ":" + currency + ":" + itemType + ":" +
                         itemId + " " + std::to_string(static_cast<int64_t>(amount)));
    }
    void AdEvent(platform::AdAction, platform::AdType, const std::string&, const std::string&) override {}

private:
    std::shared_ptr<std::vector<std::string>> m_log;
};

// Base of the item tests: a fresh item store for each test, with every report collected in
// m_reports.
class ItemsTest : public RewardsTest {
protected:
    // The listeners go in before InitItem because loading the items may itself credit pending
    // rewards and report them.
    void SetUp() override {
        RewardsTest::SetUp();
        ListenToReports();
        Energy().InitEnergy(true);
        Items().InitItem();
    }
    void TearDown() override {
        game::EventLogSender::ResetForTests();
        platform::Services::ResetForTests();
        RewardsTest::TearDown();
    }
    // Also called in the middle of a test, after a restart. Each call starts a new list, so
    // earlier reports are gone. The resets come first, or they would remove the services just
    // attached, and Attach comes before SetProgression because the progression service needs the
    // tracker's list.
    void ListenToReports() {
        game::EventLogSender::ResetForTests();
        platform::Services::ResetForTests();
        m_reports = RecordingTracker::Attach();
        platform::Services::SetProgression(std::make_unique<RecordingProgression>(m_reports));
    }
    // The stats events ("propsGet=<id>") and the analytics events, in the order they were sent.
    const std::vector<std::string>& Reports() const { return *m_reports; }
    // Owned jointly by the fixture and the progression service, so the list outlives either of
    // them.
    std::shared_ptr<std::vector<std::string>> m_reports;
    // "id:Num:ExpireCD" of the record, or "none".
    static std::string Record(int32_t id) {
        // A missing record gives "none", while a record that holds nothing gives "20001:0:0". The
        // tests rely on telling the two apart.
        const game::TimedItemData* r = Items().GetItemData(id);
        return r ? std::to_string(r->ItemId) + ":" + std::to_string(r->Num) + ":" + std::to_string(r->ExpireCD)
                 : "none";
    }
    // Matches any part of a line, so a caller can leave out the amount, or name only the start of
    // an event to prove it was not sent.
    bool Reported(const std::string& part) const {
        for (const auto& line : Reports())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

// One step of a script: a call of bAddItem, what it answers and the record after it.
struct AddStep {
    int32_t id;
    int32_t value;
    bool result;
    // The record to look at, which differs from id for timed packs: a grant of 30002 shows up
    // under 20001.
    int32_t recordId;
    std::string record;
    float runSeconds = 0;  // game time run before the step
};

// Record and run are passed in because a free function can't reach the fixture's protected
// helpers. Each step starts from what the step before it left.
void RunSteps(const std::vector<AddStep>& steps, const std::function<std::string(int32_t)>& record,
              const std::function<void(float)>& run) {
    for (size_t i = 0; i < steps.size(); ++i) {
        const AddStep& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i) + ": " + std::to_string(s.id) + " " + std::to_string(s.value));
        // Time passes before the call, so a step with 61 s checks the call made after those 61 s.
        if (s.runSeconds > 0) run(s.runSeconds);
        EXPECT_EQ(ItemManager::Instance().bAddItem(s.id, s.value, "Test"), s.result);
        EXPECT_EQ(record(s.recordId), s.record);
    }
}

TEST_F(ItemsTest, CountedAndTimedItemsFollowTheirScripts) {
    struct Case {
        const char* name;
        std::vector<AddStep> steps;
    };
    // All cases share one store, so each uses base ids of its own. Timed packs count in minutes:
    // 10 of 30002 is 600 s, and 30 more make 2400. The 32-bit limit is 2147483647: 2147483000 +
    // 1000 passes it, and 35791394 minutes are 2147483640 s, so one more minute would pass it too.
    // A refused call must leave the record as it was.
    const std::vector<Case> cases = {
        {"a timed grant makes the base record, a second one adds to the time left",
         {{30002, 10, true, 20001, "20001:0:600"},
          {30002, 30, true, 20001, "20001:0:2400"},
          {30002, -50, false, 20001, "20001:0:2400"}}},
        {"a spend while unlimited time runs is free; after it, the count pays",
         {{20002, 1, true, 20002, "20002:1:0"},
          {30003, 1, true, 20002, "20002:1:60"},
          {20002, -1, true, 20002, "20002:1:60"},
          {20002, -1, true, 20002, "none", 61.0f},
          {20002, -1, false, 20002, "none"}}},
        {"spending the whole count removes the record; one more is refused",
         {{10001, 3, true, 10001, "10001:3:0"},
          {10001, -4, false, 10001, "10001:3:0"},
          {10001, -3, true, 10001, "none"},
          {10001, -1, false, 10001, "none"},
          {10001, 0, true, 10001, "10001:0:0"}}},
        {"counts beyond 32 bits are refused",
         {{88888, 2147483000, true, 88888, "88888:2147483000:0"},
          {88888, 1000, false, 88888, "88888:2147483000:0"},
          {30004, 35791394, true, 20003, "20003:0:2147483640"},
          {30004, 1, false, 20003, "20003:0:2147483640"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RunSteps(c.steps, Record, [](float s) { Run(s); });
    }
}

TEST_F(ItemsTest, ATimedGrantIsSavedAndAnnouncedUnderTheBaseItem) {
    ASSERT_TRUE(Items().bAddItem(30002, 30, "Test"));
    const auto* r = Items().GetItemData(20001);
    ASSERT_NE(r, nullptr);
    // 30 minutes are 1800 s. The record keeps both the end on the clock and the seconds left, and
    // the two must agree.
    EXPECT_EQ(r->ExpireTime, Now() + 1800);
    EXPECT_EQ(Last("ItemChange"), "20001:0:1800");
    EXPECT_NE(Stored("ItemData").find("\"ExpireCD\":1800"), std::string::npos) << Stored("ItemData");
    // The pack id is only a way to grant time and never gets a record of its own.
    EXPECT_EQ(Items().GetItemData(30002), nullptr);
}

TEST_F(ItemsTest, TheTickCountsDownAndDropsRecordsThatHoldNothing) {
    ASSERT_TRUE(Items().bAddItem(30002, 1, "Test"));  // 20001: nothing but 60 s
    ASSERT_TRUE(Items().bAddItem(30005, 2, "Test"));  // 20004: 120 s
    ASSERT_TRUE(Items().bAddItem(20004, 1, "Test"));
    // Forgets the announcements of the grants, so that Last below can only find one made by the
    // tick.
    Seen("ItemChange").clear();
    // The first tick comes at once and the next ones a second apart, so 59.95 s hold 60 ticks.
    // That uses up the 60 s of 20001 and leaves 60 of the 120 s of 20004.
    Run(59.95f);
    EXPECT_EQ(Record(20001), "none");
    EXPECT_EQ(Record(20004), "20004:1:60");
    EXPECT_EQ(Last("ItemChange"), "20004:1:60");
    Run(60.0f);
    EXPECT_EQ(Record(20004), "20004:1:0");  // still owned: it keeps its record
}

TEST_F(ItemsTest, BackFromTheBackgroundUnlimitedTimesFollowTheClock) {
    ASSERT_TRUE(Items().bAddItem(30002, 10, "Test"));  // 20001: nothing but 600 s
    ASSERT_TRUE(Items().bAddItem(30005, 20, "Test"));  // 20004: 1200 s and one owned
    ASSERT_TRUE(Items().bAddItem(20004, 1, "Test"));
    ASSERT_TRUE(Items().bAddItem(10001, 0, "Test"));  // a record of nothing, never timed
    Items().OnApplicationPause(true);
    // Only the clock moves here and no frames run, so the time can't be taken by ticks. The return
    // from the pause has to work it out: 600 - 700 is below zero, so 20001 goes, and 1200 - 700
    // leaves 500.
    clock->Advance(700);
    Items().OnApplicationPause(false);
    EXPECT_EQ(Record(20001), "none");
    EXPECT_EQ(Record(20004), "20004:1:500");
    EXPECT_EQ(Record(10001), "10001:0:0");
    // Listeners are told of the zero even though the record is dropped. The whole list is searched
    // because other items may be announced after it.
    EXPECT_NE(std::find(Seen("ItemChange").begin(), Seen("ItemChange").end(), "20001:0:0"), Seen("ItemChange").end());
}

TEST_F(ItemsTest, SpecialIdsReachTheirOwners) {
    // The energy store's refusal is the answer.
    EXPECT_FALSE(Items().bAddItem(99999, -1000, "Test"));
    // A refused spend must not be reported as a cost.
    EXPECT_FALSE(Reported("PropsCost:99999"));
    EXPECT_TRUE(Items().bAddItem(99999, -2, "Test"));
    EXPECT_EQ(Energy().m_EnergyData().Energy, 8);

    EXPECT_TRUE(Items().bAddItem(30001, 60, "Test"));
    // 60 minutes become 3600 s in the energy store, yet the report below carries the 60 that was
    // passed in. Packs kept by the item store report seconds instead, such as 300 for 5 minutes.
    EXPECT_EQ(Energy().m_EnergyData().VipExpireTime, Now() + 3600);
    EXPECT_TRUE(Reported("design PropsGet:30001:Test 60"));

    // Only a grant removes the advertisements.
    EXPECT_FALSE(Items().bAddItem(77777, -1, "Test"));
    // Zero is accepted but changes nothing.
    EXPECT_TRUE(Items().bAddItem(77777, 0, "Test"));
    EXPECT_FALSE(game::PlayerDataHub::IsAdsRemoved());
    EXPECT_TRUE(Items().bAddItem(77777, 1, "Test"));
    EXPECT_TRUE(game::PlayerDataHub::IsAdsRemoved());
    EXPECT_FALSE(Items().m_listItemData()->size() > 0 && Items().GetItemData(77777));
}

TEST_F(ItemsTest, ChangesAreReportedWithTheirCurrency) {
    ASSERT_TRUE(Items().bAddItem(88888, 100, "SignIn"));
    ASSERT_TRUE(Items().bAddItem(88888, -40, "CoinBuy"));
    ASSERT_TRUE(Items().bAddItem(10002, 2, "Task"));
    ASSERT_TRUE(Items().bAddItem(30003, 5, "Pass"));
    // The order differs by direction: a gain sends its stats events before the design event, a
    // spend sends the design event first. 88888 is reported as Gold and the others as Item. The 5
    // minutes of 30003 appear as 300 s under the pack's own id.
    const std::vector<std::string> expected = {
        "propsGet=88888",
        "PropGet=88888",
        "design PropsGet:88888:SignIn 100",
        "resource Source:Gold:SignIn:88888 100",
        "design PropsCost:88888:CoinBuy 40",
        "propsCost=88888",
        "PropsCost=88888",
        "resource Sink:Gold:CoinBuy:88888 40",
        "propsGet=10002",
        "PropGet=10002",
        "design PropsGet:10002:Task 2",
        "resource Source:Item:Task:10002 2",
        "propsGet=30003",
        "PropGet=30003",
        "design PropsGet:30003:Pass 300",
        "resource Source:Item:Pass:30003 300",
    };
    // The whole list is compared, so an extra or doubled report fails as well as a missing one.
    EXPECT_EQ(Reports(), expected);
}

TEST_F(ItemsTest, PendingRewardsMergeAndAreCreditedInParts) {
    Items().AddCacheItemToMap(
        std::vector<RewardItem>{{88888, 100, "Wheel"}, {88888, 50, "Other"}, {10001, 2, "Wheel"}});
    ASSERT_EQ(Items().m_listCacheRewardItem()->size(), 2u);
    // 100 + 50 merge into one entry of 150, which keeps the source of the first.
    EXPECT_EQ(Items().m_listCacheRewardItem()->front(), (RewardItem{88888, 150, "Wheel"}));

    struct Step {
        int32_t id, value, credited, pendingAfter;  // pendingAfter -1: entry gone
    };
    // The steps build on each other: 60 of the 150 leaves 90, then the whole rest is taken, and a
    // second request finds nothing. Asking for 500 of 10001 credits just the 2 that are pending.
    const std::vector<Step> steps = {
        {88888, 60, 60, 90},
        {88888, -5, 0, 90},  // no credit, and nothing taken
        {88888, ItemManager::kWholePending, 90, -1},
        {88888, ItemManager::kWholePending, 0, -1},
        {10001, 500, 2, -1},
        {20001, 1, 0, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(std::to_string(s.id) + " " + std::to_string(s.value));
        const auto* before = Items().GetItemData(s.id);
        // Credits are measured as the change in Num, since the count of 88888 carries over from
        // step to step.
        const int32_t had = before ? before->Num : 0;
        Items().GiveCacheItem(s.id, s.value, "Claim");
        const auto* after = Items().GetItemData(s.id);
        EXPECT_EQ((after ? after->Num : 0) - had, s.credited);
        int32_t pending = -1;
        for (const RewardItem& r : *Items().m_listCacheRewardItem())
            if (r.ItemID == s.id) pending = r.ItemValue;
        EXPECT_EQ(pending, s.pendingAfter);
    }
    EXPECT_EQ(Stored("CacheItemData"), "[]");
    // The report names the source given with the claim, not the "Wheel" stored in the pending
    // entry.
    EXPECT_TRUE(Reported("design PropsGet:88888:Claim 60"));
}

TEST_F(ItemsTest, PendingSumsBeyond32BitsAreRefused) {
    Items().AddCacheItemToMap(std::vector<RewardItem>{{88888, 2147483000, "A"}, {88888, 1000, "B"}});
    // 2147483000 + 1000 is above 2147483647, so the second reward is left out and the first keeps
    // its amount instead of wrapping to a negative one.
    EXPECT_EQ(Items().m_listCacheRewardItem()->front().ItemValue, 2147483000);
    EXPECT_TRUE(Logged("beyond a 32-bit count"));
}

TEST_F(ItemsTest, AGameKilledWithAPopupOpenCreditsTheRestAtTheNextStart) {
    ASSERT_TRUE(Items().bAddItem(88888, 10, "Start"));
    Items().AddCacheItemToMap(std::vector<RewardItem>{{88888, 100, "Wheel"}, {10003, 2, "Wheel"}, {30002, 5, "Pass"}});
    // Pays 30 of the 100, so the count is 40 and 70 stay pending. The next start must add only
    // those 70, which makes 110; crediting the full 100 again would give 140.
    Items().GiveCacheItem(88888, 30, "Wheel");
    game::LocalSaveStore::Instance().Save(true);
    Crash();
    Restart();
    // Attached after the restart and before InitItem, so the list holds the reports of the
    // start-up credit and none from the first run.
    ListenToReports();

    Energy().InitEnergy(true);
    Items().InitItem();
    EXPECT_EQ(Record(88888), "88888:110:0");
    EXPECT_EQ(Record(10003), "10003:2:0");
    EXPECT_EQ(Record(20001), "20001:0:299");  // 300 s, the first tick at once
    // The start-up credit is reported under the source saved with each pending entry.
    EXPECT_TRUE(Reported("resource Source:Item:Wheel:10003 2"));
    EXPECT_TRUE(Reported("design PropsGet:30002:Pass 300"));
    EXPECT_EQ(Stored("CacheItemData"), "[]");
}

TEST_F(ItemsTest, UnlimitedTimeThatRanOutWhileClosedIsNotGrantedAgain) {
    // The last run saved 600 s left; the game stayed closed 2000 s; 10 minutes wait pending.
    const int64_t now = Now();
    Store("ItemData",
          R"([{"ItemId":20001,"Num":1,"ExpireTime":)" + std::to_string(now - 1400) + R"(,"ExpireCD":600}])");
    Store("CacheItemData", R"([{"ItemID":30002,"ItemValue":10,"Source":"Pass"}])");
    Restart();
    Items().InitItem();
    // The 600 s on record ended 1400 s ago and must be dropped before the pending 10 minutes are
    // added. Otherwise the sum would be 1200 s, or 1199 after the first tick. The one owned item
    // stays.
    EXPECT_EQ(Record(20001), "20001:1:599");
    EXPECT_EQ(Items().GetItemData(20001)->ExpireTime, now + 600);
}

TEST_F(ItemsTest, UnreadableSavedTextLoadsEmptyAndIsKeptAside) {
    Store("ItemData", "[{\"ItemId\":");
    Store("CacheItemData", "{oops");
    Restart();
    Items().InitItem();
    EXPECT_TRUE(Items().m_listItemData()->empty());
    // The text is kept unchanged under a second key, so the new save that follows can't destroy
    // it.
    EXPECT_EQ(Stored("ItemData_corrupt"), "[{\"ItemId\":");
    EXPECT_EQ(Stored("CacheItemData_corrupt"), "{oops");
    // After a failed load the store must still take and keep new items.
    EXPECT_TRUE(Items().bAddItem(88888, 5, "Test"));
    EXPECT_EQ(Record(88888), "88888:5:0");
}

TEST_F(ItemsTest, TheHubSeesTheDoubleRewardItemRun) {
    EXPECT_FALSE(game::PlayerDataHub::GetLevelDifficultyInfo(3).first);
    // The pack 30004 runs as time on 20003, and the first part of the level info turns true while
    // that time is left.
    ASSERT_TRUE(Items().bAddItem(30004, 5, "Test"));
    EXPECT_TRUE(game::PlayerDataHub::GetLevelDifficultyInfo(3).first);
}

}  // namespace
