/*
 * Exercises the business record queue from adding a record to the server's answer. Records gather
 * in a saved list, and once twenty wait the oldest twenty are posted as one batch. A confirmed
 * batch leaves the list, while a failed one goes back to it and starts a back-off during which no
 * batch is posted. The list is saved as it changes, so the tests compare three views of it: the
 * reporter's counts, the stored channels and what the fake server received. SettleAll has to run
 * before the results of a post are checked, because posting is asynchronous.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/storage/Settings.h"
#include "game/analytics/BizReportFixture.h"

namespace {

using game::TallomereEventTrack;

// One run of the queue: what was stored before, what is added, and the posts, records received and
// records left that must follow.
struct WaitListCase {
    const char* name;
    int earlier;  // records stored by an earlier run
    int added;
    bool reportOn;
    size_t posts;
    size_t received;
    size_t left;
};

class WaitListTest : public BizReportTest, public ::testing::WithParamInterface<WaitListCase> {};

TEST_P(WaitListTest, PostsTheOldestTwentyOnceTwentyWait) {
    const WaitListCase& c = GetParam();
    // The earlier records are stored before the reporter is first used here, so it meets them as
    // leftovers of a previous run.
    if (c.earlier > 0) StoreEarlierRun(c.earlier);
    Reporter().SetReportOnSwitch(c.reportOn);
    Queue(c.added);
    SettleAll();
    EXPECT_EQ(server.BusinessPosts(), c.posts);
    EXPECT_EQ(server.MalformedBusinessPosts(), 0u);  // the batch's "list" is a string
    EXPECT_EQ(server.BusinessRecords().size(), c.received);
    EXPECT_EQ(Reporter().WaitCount(), c.left);
    EXPECT_EQ(StoredChannels().size(), c.left);
    // Switched off, the 25 added records are neither posted nor kept, and the storage key is not
    // even created.
    if (!c.reportOn) {
        EXPECT_FALSE(engine::Settings::HasKey(TallomereEventTrack::SaveKey));
    }
    // Old and new records form one line: of 46, old0 to old19 are posted and old20 to old44 stay,
    // with the new c0 at the end. The 26 left exceed twenty, yet a single post is made.
    if (c.earlier == 45) {
        EXPECT_EQ(Channels(server.BusinessRecords()), Range("old", 0, 20));
        EXPECT_EQ(StoredChannels(), Concat(Range("old", 20, 45), {"c0"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WaitListTest,
                         ::testing::Values(WaitListCase{"NineteenWait", 0, 19, true, 0, 0, 19},
                                           WaitListCase{"TheTwentiethPostsAll", 0, 20, true, 1, 20, 0},
                                           WaitListCase{"FortyFivePlusOneLeaves26", 45, 1, true, 1, 20, 26},
                                           WaitListCase{"SwitchedOff", 0, 25, false, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BizReportTest, RecordsArriveFilledAndInTheirOrder) {
    game::UserPrefsData::Instance().SetUserId("u-17");
    Queue(19);
    // The twentieth record, which releases the batch. Type 1 gives the action InterstitialAds,
    // whereas the queued ones carry VideoAD.
    Reporter().ReportAD(1, "pause");
    SettleAll();
    auto records = server.BusinessRecords();
    ASSERT_EQ(records.size(), 20u);
    EXPECT_EQ(Channels(records), Concat(Range("c", 0, 19), {"pause"}));
    auto first = nlohmann::json::parse(records.front());
    auto last = nlohmann::json::parse(records.back());
    EXPECT_EQ(first["action"], "VideoAD");
    EXPECT_EQ(last["action"], "InterstitialAds");
    EXPECT_EQ(first["device_id"], kDeviceId);
    EXPECT_EQ(first["country_code"], kCountry);
    EXPECT_EQ(first["user_id"], "u-17");
    // The 22 members shared by the records plus channel.
    EXPECT_EQ(first.size(), 23u);
}

TEST_F(BizReportTest, AFailedBatchGoesBackBehindTheRecordsQueuedMeanwhile) {
    server.loopback().SetMode(support::Misbehaviour::Stall);
    Queue(20);
    // Waits until the server really holds the batch; otherwise the next records might be added
    // before it is in flight.
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 3000));
    Queue(3, "n");
    EXPECT_EQ(Reporter().InFlightCount(), 20u);
    EXPECT_EQ(Reporter().QueuedCount(), 3u);
    // Set while the batch is still held, so that this batch is the one that fails when the stall
    // is released.
    Fail();
    server.loopback().SetMode(support::Misbehaviour::None);
    server.loopback().ReleaseStalls();
    SettleAll();
    // The three newer records now come first and the failed twenty follow in their own order. With
    // 23 waiting nothing is posted again, since the failure started a back-off.
    EXPECT_EQ(StoredChannels(), Concat(Range("n", 0, 3), Range("c", 0, 20)));
    EXPECT_EQ(Reporter().InFlightCount(), 0u);
}

TEST_F(BizReportTest, ABatchInFlightStaysStoredSoAKillLosesNothing) {
    server.loopback().SetMode(support::Misbehaviour::Stall);
    Queue(20);
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 3000));
    // Stored as it stands, in flight or not.
    EXPECT_EQ(StoredChannels(), Range("c", 0, 20));
    // Ends the run with the batch unanswered, so only the stored list can bring the records back.
    Crash();
    Restart();
    server.loopback().SetMode(support::Misbehaviour::None);
    server.loopback().ReleaseStalls();
    server.ClearBusinessRecords();

    // The next run finds them and posts them on its first frame: the server
    // sees them a second time.
    EXPECT_EQ(Reporter().WaitCount(), 20u);
    SettleAll();
    auto received = Channels(server.BusinessRecords());
    ASSERT_GE(received.size(), 20u);
    // The released request of the first run may still reach the server after the clearing, so more
    // than twenty can arrive and just the last twenty are compared.
    EXPECT_EQ(std::vector<std::string>(received.end() - 20, received.end()), Range("c", 0, 20));
    EXPECT_EQ(Reporter().WaitCount(), 0u);
    EXPECT_TRUE(StoredChannels().empty());
}

struct ReplyCase {
    const char* name;
    const char* body;
    bool confirmed;
};
class ReplyCodeTest : public BizReportTest, public ::testing::WithParamInterface<ReplyCase> {};

// The HTTP status is 200 in every case; the code inside the body decides. A missing code, another
// code or a body that is not JSON puts the twenty records back.
TEST_P(ReplyCodeTest, OnlyACodeOfOneOr200ConfirmsABatch) {
    server.SetBusinessReply(support::Reply(200, GetParam().body));
    Queue(20);
    SettleAll();
    const size_t left = GetParam().confirmed ? 0u : 20u;
    EXPECT_EQ(Reporter().WaitCount(), left);
    EXPECT_EQ(StoredChannels().size(), left);
    EXPECT_EQ(Reporter().InFlightCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReplyCodeTest,
                         ::testing::Values(ReplyCase{"NullData", "{\"code\":200,\"data\":null}", true},
                                           ReplyCase{"CodeOne", "{\"code\":1}", true},
                                           ReplyCase{"NoCode", "{\"msg\":\"no code\"}", false},
                                           ReplyCase{"OtherCode", "{\"code\":500,\"data\":{}}", false},
                                           ReplyCase{"NotJson", "not json", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BizReportTest, AfterAFailureNewRecordsWaitOutABackOffThatDoubles) {
    Fail();
    Queue(20);
    SettleAll();
    ASSERT_EQ(server.BusinessPosts(), 1u);
    // The tolerance allows for the time that passes while settling.
    EXPECT_NEAR(Reporter().BackOffRemaining(), 30.0, 0.5);
    Queue(5, "n");  // the old rule posted 20 more for each of these
    SettleAll();
    EXPECT_EQ(server.BusinessPosts(), 1u);

    // Just past the 30 seconds. The server still fails, so the second post doubles the wait to 60.
    RunToTime(engine::Time::unscaledTime() + 30.5);
    SettleAll();
    EXPECT_EQ(server.BusinessPosts(), 2u);  // the back-off ran out: one batch
    EXPECT_NEAR(Reporter().BackOffRemaining(), 60.0, 1.0);

    AnswerOk();
    RunToTime(engine::Time::unscaledTime() + 61);
    SettleAll();
    EXPECT_EQ(server.BusinessPosts(), 3u);
    EXPECT_EQ(Reporter().BackOffRemaining(), 0.0);
    // Of the 25 waiting, twenty were confirmed. The five left are too few for another batch, and
    // the success has cleared the back-off.
    EXPECT_EQ(Reporter().WaitCount(), 5u);
}

TEST_F(BizReportTest, AFullListDropsItsOldestAndSaysHowMany) {
    EXPECT_EQ(TallomereEventTrack::kDefaultMaxWaitListSize, 500);
    Fail();
    // Queuing 35 against a bound of 30 must cost five records, in flight or not.
    Reporter().SetMaxWaitListSize(30);
    Queue(35);
    SettleAll();
    EXPECT_EQ(Reporter().WaitCount(), 30u);
    EXPECT_EQ(Reporter().DroppedByBound(), 5u);
    // The oldest five went, though the failed batch now stands behind newer records.
    auto stored = StoredChannels();
    EXPECT_EQ(stored.size(), 30u);
    // Checked by name, because the failed batch returns behind newer records and position no
    // longer tells age.
    for (const auto& gone : Range("c", 0, 5)) EXPECT_EQ(std::count(stored.begin(), stored.end(), gone), 0) << gone;
    bool said = false;
    for (const auto& line : engine::Log::Captured()) said |= line.find("dropped 1 oldest") != std::string::npos;
    EXPECT_TRUE(said);
}

// Report model 1 skips the batch and uses its own endpoint, so one record is enough to cause a
// post and nothing is left waiting after a success.
TEST_F(BizReportTest, ARecordOfReportModelOneIsPostedAloneAndQueuedOnlyWhenThatFails) {
    game::TrackAdEventRecord single;
    single.action = "VideoAD";
    single.channel = "alone";
    single.reportModel = 1;
    Reporter().Report(single);
    SettleAll();
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kBizSingle), 1u);
    EXPECT_EQ(Channels(server.BusinessRecords()), std::vector<std::string>{"alone"});
    EXPECT_EQ(Reporter().WaitCount(), 0u);

    Fail();
    Reporter().Report(single);
    SettleAll();
    // After the failure the record falls back to the ordinary list, where it waits like the
    // others.
    EXPECT_EQ(StoredChannels(), std::vector<std::string>{"alone"});
}

TEST_F(BizReportTest, AnUnreadableStoredListIsKeptAsideAndTheListStartsEmpty) {
    engine::Settings::SetString(TallomereEventTrack::SaveKey, "{broken");
    EXPECT_EQ(Reporter().WaitCount(), 0u);
    // The raw text is kept under a second key, so the unreadable list is not lost when the first
    // key is written again.
    EXPECT_EQ(engine::Settings::GetString(TallomereEventTrack::BackupKey), "{broken");

    // A new run is needed because the list has already been loaded in this one.
    Restart();
    // The list is an array of strings, each holding a record's JSON. The 3 and the null are not
    // strings and are skipped, while "{}" counts as a record, so two of the four remain.
    engine::Settings::SetString(TallomereEventTrack::SaveKey, "[\"{\\\"channel\\\":\\\"a\\\"}\",3,null,\"{}\"]");
    EXPECT_EQ(Reporter().WaitCount(), 2u);
    bool said = false;
    for (const auto& line : engine::Log::Captured()) said |= line.find("skipped 2 element(s)") != std::string::npos;
    EXPECT_TRUE(said);
}

}  // namespace
