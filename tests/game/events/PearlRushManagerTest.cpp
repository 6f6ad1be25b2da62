// The pearl rush: merging activity descriptions, the rules of the entry and
// the sign-up, and the level flow against the fake game server.

#include <gtest/gtest.h>

#include <climits>

#include "EventsFixture.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/startup/LiveEventHooks.h"

using game::PearlRushManager;
using game::PlayerDataHub;

namespace {

// Drives the shared pearl-rush manager through the calls the game makes, with a fake server
// answering its requests and a test clock setting the time. A run enters through
// MergeActivityConfig, TrySignUp puts the player in a group, and a later win reports the new
// score; the replies fill State() and newSailingData. Requests finish asynchronously, so Settle()
// has to stand between a call that sends and the checks on its result. The helpers keep the
// working order: description before sign-up, level start before result, result before
// PearlRushCheck. Some tests also write the state by hand to reach a case quickly.
class PearlRushManagerTest : public EventsTest {
protected:
    void SetUp() override {
        EventsTest::SetUp();
        game::RegisterGameComponents();  // fills the start-up's level hook
        // Both flags are static and outlive a test. They tell which path a win took, so a true
        // left by an earlier test could let a check pass by itself.
        PlayerDataHub::pearlRushWin = PlayerDataHub::mPearlRushShowed = false;
    }
    // The player signed up to run `id` through the server.
    void SignUpTo(int64_t id) {
        // The merge comes first because the sign-up is for the run held in Config().
        Pearl().MergeActivityConfig(PearlRush(id));
        Pearl().TrySignUp();
        Settle();
        // An ASSERT returns from this helper alone; the calling test goes on after a failure here.
        ASSERT_TRUE(Pearl().State().IsSignedUp());
    }
    // A main-line level played from its start (the panel manager's hook) to its
    // win, as the level flow calls it.
    void WinNextLevel() {
        // Read before the result is recorded: winning level 21 makes 22 the current level, and the
        // check must get the level that was played.
        const int level = PlayerDataHub::GetCurrentLevel();
        game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart);
        PlayerDataHub::RecordLevelResult(level, 3, 1000);
        Pearl().PearlRushCheck(level);
        Settle();
    }
};

TEST_F(PearlRushManagerTest, MergingDescriptions) {
    // A reference to the live record, which grows with each event and can be cleared; a copy taken
    // here would stay empty.
    auto& multiplier = RecordUi(game::UIEventIds::PearlRushMultipleChange);
    // The same run: fresh values, the player's state kept.
    SignUpTo(5);
    // Any value other than the fresh 0 would do: it shows whether the merge kept the state or
    // reset it.
    Pearl().State().score = 7;
    game::PearlRushConfig same = PearlRush(5);
    same.activityName = "renamed";
    Pearl().MergeActivityConfig(same);
    EXPECT_EQ(Pearl().Config().activityName, "renamed");
    EXPECT_EQ(Pearl().State().score, 7);
    EXPECT_EQ(Pearl().State().groupId, 7001);

    // An older run, one past its deadline or one that excludes the player: ignored, even with the same id.
    const std::string saved = Stored(PearlRushManager::SaveKey);
    // The fourth description has a newer id but starts 10 s from now, so a run that has not begun
    // cannot push out the current one either. The name "renamed" shows that none of the four was
    // merged.
    for (const auto& ignored :
         {PearlRush(4), PearlRush(5, kNow - 3600, kNow + 3600, kNow - 1),
          PearlRush(5, kNow - 3600, kNow + 3600, 0, "30-40"), PearlRush(6, kNow + 10, kNow + 20)}) {
        Pearl().MergeActivityConfig(ignored);
        EXPECT_EQ(Pearl().Config().activityName, "renamed");
    }
    // The stored text is compared as a whole, so an ignored description must not change the saved
    // record either.
    EXPECT_EQ(Stored(PearlRushManager::SaveKey), saved);

    // A new run while the old reward is uncollected: the old run stays and ends 1000 s ago.
    PlayerDataHub::SetPearlRushEnterButtonShown(true);
    // Drops what the earlier merges recorded, so that the check for an empty record below speaks
    // of this merge alone.
    multiplier.clear();
    Pearl().MergeActivityConfig(PearlRush(6));
    EXPECT_EQ(Pearl().Config().activityId, 5);
    // The run had an hour left. Moving its end 1000 s into the past makes it count as ended at
    // once, so the player can collect before run 6 is taken.
    EXPECT_EQ(Pearl().Config().endTime, kNow - 1000);
    EXPECT_FALSE(PlayerDataHub::IsPearlRushEnterButtonShown());
    EXPECT_TRUE(Pearl().IsEndedUnclaimed());
    EXPECT_TRUE(multiplier.empty());

    // Once collected, the next fetch takes the new run with a fresh state.
    Pearl().State().isGet = true;
    Pearl().MergeActivityConfig(PearlRush(6));
    EXPECT_EQ(Pearl().Config().activityId, 6);
    EXPECT_EQ(Pearl().State().score, 0);
    EXPECT_FALSE(Pearl().State().IsSignedUp());
    // The event carries a flag, the old multiple and the new one. A fresh state announces 1 to 1,
    // so that listeners redraw even when the number is the same.
    EXPECT_EQ(multiplier, std::vector<std::string>{"(false,1,1)"});
    EXPECT_NE(Stored(PearlRushManager::SaveKey).find("\"activityId\":6"), std::string::npos);

    // A player who never signed up has nothing to collect: the new run is taken at once.
    Pearl().MergeActivityConfig(PearlRush(8));
    EXPECT_EQ(Pearl().Config().activityId, 8);
}

TEST_F(PearlRushManagerTest, UnreadableRecordIsAFreshOneWithItsTextKept) {
    // Broken in two ways: the closing brace is missing and a count holds a word.
    game::LocalSaveStore::Instance().Set(PearlRushManager::SaveKey, std::string("{\"firstCount\":\"many\""));
    Pearl().LoadData();
    EXPECT_EQ(Pearl().Data().firstCount, 0);
    EXPECT_FALSE(Pearl().Config().HasActivity());
    // The fresh multiple is 1, not 0, since a score is gained in multiples of it.
    EXPECT_EQ(Pearl().State().multiple, 1);
    // The unreadable text moves to a key of its own, where a later save of the fresh record does
    // not overwrite it.
    EXPECT_EQ(Stored("PearlRushData_corrupt"), "{\"firstCount\":\"many\"");
}

TEST_F(PearlRushManagerTest, EntrySignUpAndEndRules) {
    // The sign-up closes at +50 s and the run ends at +100 s, which gives a stretch where the run
    // is open but can no longer be joined.
    Pearl().MergeActivityConfig(PearlRush(5, kNow - 3600, kNow + 100, kNow + 50));
    EXPECT_FALSE(Pearl().IsEntranceVisible(true));  // the package is not ready
    // With false the state of the package is left out, so the checks below see the rules of the
    // run alone.
    EXPECT_TRUE(Pearl().IsEntranceVisible(false));
    EXPECT_TRUE(Pearl().CanSignUp());
    EXPECT_FALSE(Pearl().IsJoined());

    // The deadline itself is already too late: at exactly +50 s the sign-up is closed and, for a
    // player who has not joined, the entry goes away although the run is still open.
    clock->SetSeconds(kNow + 50);  // the sign-up deadline
    EXPECT_FALSE(Pearl().CanSignUp());
    EXPECT_FALSE(Pearl().IsEntranceVisible(false));
    EXPECT_TRUE(Pearl().Config().IsOpen());

    // Back before the deadline, since the player must be signed up for the rules that follow.
    clock->SetSeconds(kNow);
    Pearl().TrySignUp();
    Settle();
    EXPECT_TRUE(Pearl().IsJoined());
    // The end is at +100 s, yet the run counts as ended only from +102 s on; +101 s is still too
    // early. The entry stays visible on both sides of that limit.
    const struct {
        int64_t now;
        bool endedUnclaimed, visible;
    } times[] = {{kNow + 100, false, true}, {kNow + 101, false, true}, {kNow + 102, true, true}};
    for (const auto& t : times) {
        clock->SetSeconds(t.now);
        EXPECT_EQ(Pearl().IsEndedUnclaimed(), t.endedUnclaimed) << t.now;
        EXPECT_EQ(Pearl().IsEntranceVisible(false), t.visible) << t.now;  // signed up: until collected
    }
    Pearl().State().isGet = true;
    EXPECT_FALSE(Pearl().IsEndedUnclaimed());
    EXPECT_FALSE(Pearl().IsEntranceVisible(false));

    // A run without an end never counts as ended.
    Pearl().State().isGet = false;
    // Zero stands for no end. Compared as a plain time it would lie far in the past, and this
    // signed-up, uncollected run would count as ended.
    Pearl().Config().endTime = 0;
    EXPECT_FALSE(Pearl().IsEndedUnclaimed());
}

TEST_F(PearlRushManagerTest, FirstWinSignsUpAndTheNextReportsTheScore) {
    // 49 others and the player make a full group of 50, which is why the seat checked below is 50
    // and the ranking has 50 rows.
    server.SetSimulatedPlayers(49);
    auto& pearls = RecordUi(game::UIEventIds::PearlRushExpChange);
    Pearl().MergeActivityConfig(PearlRush(5));

    WinNextLevel();  // level 21: the sign-up
    EXPECT_TRUE(PlayerDataHub::pearlRushWin);
    EXPECT_TRUE(PlayerDataHub::mPearlRushShowed);
    ASSERT_EQ(server.CountOf(support::FakeGameServer::kActivityGroup), 1u);
    const auto signUp = server.LastBody(support::FakeGameServer::kActivityGroup);
    // The sign-up already carries the first pearl, so the score becomes 1 without a separate
    // report.
    EXPECT_EQ(signUp["progress"], 1);
    EXPECT_EQ(signUp["userId"], "u-1");
    EXPECT_EQ(signUp["mapping"], "g-1");
    EXPECT_EQ(signUp["minStageId"], 10);
    EXPECT_EQ(signUp["stageId"], 21);
    EXPECT_EQ(signUp["groupNum"], 50);
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kActivityUpload), 0u);
    EXPECT_EQ(Pearl().State().score, 1);
    EXPECT_EQ(Pearl().State().groupId, 7001);
    EXPECT_EQ(Pearl().State().level, "L1");
    EXPECT_EQ(Pearl().State().seq, 50);
    EXPECT_EQ(LogCount("报名成功 当前组ID : 7001  当前Level : L1  当前Seq : 50"), 1);
    // The reply's line names nobody in the clear.
    ASSERT_EQ(LogCount("Pearl 最新结果"), 1);
    // The ASSERT above makes sure there is a line to look at; with none, this loop would pass
    // without checking anything.
    for (const std::string& line : engine::Log::Captured())
        if (line.find("Pearl 最新结果") != std::string::npos) {
            EXPECT_NE(line.find("\"groupId\":7001"), std::string::npos) << line;
            EXPECT_EQ(line.find("bot-"), std::string::npos) << line;
            EXPECT_EQ(line.find("u-1"), std::string::npos) << line;
        }
    // newSailingData is optional, so its presence is asserted before it is read.
    ASSERT_TRUE(Pearl().newSailingData);
    EXPECT_EQ(Pearl().newSailingData->rankList.size(), 50u);

    // The members go out named and ordered as the server reads them.
    const auto requests = server.Requests();
    // The raw text is compared because a parsed body, such as signUp above, does not show the
    // order of its members. The two checks fix the start up to nickName and the end from passVip
    // on; what stands between them is left open.
    for (const auto& r : requests) {
        if (r.path != support::FakeGameServer::kActivityGroup) continue;
        EXPECT_TRUE(r.body.starts_with(R"({"activityId":5,"activityName":"pearl-5","endTime":)" +
                                       std::to_string(kNow + 3600) +
                                       R"(,"forbiddenTime":0,"groupNum":50,"mapping":"g-1","minStageId":10,)" +
                                       R"("stage":1,"stageId":21,"startTime":)" + std::to_string(kNow - 3600) +
                                       R"(,"winNum":0,"userId":"u-1","photoFrameId":"1","nickName":)"))
            << r.body;
        EXPECT_TRUE(r.body.ends_with(R"(,"passVip":0,"progress":1,"stageNum":0})")) << r.body;
    }

    // Cleared so that the second win shows its own effect: it sets pearlRushWin but, unlike the
    // sign-up, leaves mPearlRushShowed alone.
    PlayerDataHub::pearlRushWin = PlayerDataHub::mPearlRushShowed = false;
    pearls.clear();
    WinNextLevel();  // level 22: one pearl, reported at once
    EXPECT_TRUE(PlayerDataHub::pearlRushWin);
    EXPECT_FALSE(PlayerDataHub::mPearlRushShowed);
    EXPECT_EQ(Pearl().State().score, 2);
    EXPECT_EQ(pearls, std::vector<std::string>{"(1)"});
    EXPECT_EQ(LogCount("增加经验:1,当前经验:2"), 1);
    ASSERT_EQ(server.CountOf(support::FakeGameServer::kActivityUpload), 1u);
    const auto report = server.LastBody(support::FakeGameServer::kActivityUpload);
    EXPECT_EQ(report["flag"], true);
    // The report sends the total of 2, not the gain of 1 that the UI event carries.
    EXPECT_EQ(report["progress"], 2);
    EXPECT_EQ(report["groupId"], 7001);
    EXPECT_EQ(report["level"], "L1");
    EXPECT_EQ(report["seq"], 50);
    EXPECT_EQ(server.ScoreOf("u-1"), 2);
    // The answer is the group in score order.
    const auto& list = Pearl().newSailingData->rankList;
    // Neighbours may tie, hence "greater or equal"; the loop starts at 1 because it looks back one
    // row.
    for (size_t i = 1; i < list.size(); ++i) EXPECT_GE(list[i - 1].progress, list[i].progress);
    // The index counts from 1 and is 0 when the player is not in the list. GetMyRankEntry() is
    // then null, so this is asserted before the pointer is used.
    ASSERT_GT(Pearl().GetMyRankIndex(), 0);
    EXPECT_EQ(Pearl().GetMyRankEntry()->userId, "u-1");
    EXPECT_EQ(Pearl().GetMyRankEntry()->progress, 2);

    // A replay of an older level counts for nothing.
    Pearl().OnMainLineLevelStart();
    // Level 3 lies far below the current level, so the win is recorded but adds no pearl and sends
    // no report.
    PlayerDataHub::RecordLevelResult(3, 3, 1000);
    Pearl().PearlRushCheck(3);
    Settle();
    EXPECT_EQ(Pearl().State().score, 2);
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kActivityUpload), 1u);
}

TEST_F(PearlRushManagerTest, EndedRunUnclaimedMarksThePopupAndSendsNothing) {
    SignUpTo(5);
    // The run ends at +3600 s, and +3602 s is the first second that counts as ended.
    clock->SetSeconds(kNow + 3602);
    WinNextLevel();
    EXPECT_FALSE(PlayerDataHub::pearlRushWin);
    EXPECT_TRUE(PlayerDataHub::mPearlRushShowed);
    EXPECT_EQ(Pearl().State().score, 1);
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kActivityUpload), 0u);
    // The one request is the sign-up made by SignUpTo.
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kActivityGroup), 1u);
}

TEST_F(PearlRushManagerTest, ALateReplyDoesNotReachANewerRun) {
    Pearl().MergeActivityConfig(PearlRush(5));
    server.loopback().SetMode(support::Misbehaviour::Stall);
    Pearl().TrySignUp();
    // The request must have reached the server before the run changes; otherwise there would be no
    // late reply to test.
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 3000));
    // The player is not signed up yet, so a newer run replaces the old one at once.
    Pearl().MergeActivityConfig(PearlRush(6));
    ASSERT_EQ(Pearl().Config().activityId, 6);
    server.loopback().ReleaseStalls();
    Settle();
    // Had the reply been applied, run 6 would hold the group the player was given for run 5.
    EXPECT_FALSE(Pearl().State().IsSignedUp());
    EXPECT_FALSE(Pearl().newSailingData);
    EXPECT_EQ(LogCount("a sign-up reply of run 5 came after run 6 was taken; dropped"), 1);
    // Replies flow again, or the sign-up in SignUpTo(6) would stall as well.
    server.loopback().SetMode(support::Misbehaviour::None);

    // The same for a report.
    SignUpTo(6);
    // The sign-up filled the list. It is emptied so that a list found at the end could only come
    // from the late report.
    Pearl().ClearGroupList();
    server.loopback().SetMode(support::Misbehaviour::Stall);
    Pearl().RequestLatestRanking(false);
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 3000));
    // A signed-up run gives way only once its reward is collected, so this is what lets run 7 in.
    Pearl().State().isGet = true;
    Pearl().MergeActivityConfig(PearlRush(7));
    server.loopback().ReleaseStalls();
    Settle();
    EXPECT_FALSE(Pearl().newSailingData);
    EXPECT_EQ(LogCount("a report reply of run 6 came after run 7 was taken; dropped"), 1);
}

TEST_F(PearlRushManagerTest, FailedRequestsChangeNothing) {
    Pearl().MergeActivityConfig(PearlRush(5));
    // The rounds share one manager, so a failure must also leave the next attempt possible: the
    // last TrySignUp below still gets its reply.
    for (auto mode : {support::Misbehaviour::Fail, support::Misbehaviour::Garbage, support::Misbehaviour::Close}) {
        server.loopback().SetMode(mode);
        Pearl().TrySignUp();
        Settle();
        EXPECT_FALSE(Pearl().State().IsSignedUp());
    }
    // A reply that is no group.
    server.loopback().SetMode(support::Misbehaviour::None);
    // Well-formed JSON with a success code, but seq is text. The reply is refused as a whole and
    // no part of the group is kept.
    server.Answer("POST", support::FakeGameServer::kActivityGroup, 200, R"({"code":200,"data":{"group":{"seq":"x"}}})");
    Pearl().TrySignUp();
    Settle();
    EXPECT_FALSE(Pearl().State().IsSignedUp());
    EXPECT_EQ(LogCount("the sign-up reply cannot be read"), 1);
}

TEST_F(PearlRushManagerTest, WithoutAStoredUserIdNothingIsSent) {
    game::UserPrefsData::Instance().SetUserId("");
    Pearl().MergeActivityConfig(PearlRush(5));
    Pearl().TrySignUp();
    // The second attempt shows that the message is logged once and not per attempt.
    Pearl().TrySignUp();
    Settle();
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kActivityGroup), 0u);
    EXPECT_EQ(LogCount("no server user id is stored yet"), 1);
}

TEST_F(PearlRushManagerTest, MultiplierScoreAndAwards) {
    auto& multiplier = RecordUi(game::UIEventIds::PearlRushMultipleChange);
    Pearl().ResetMultiplierAfterWin(3);
    EXPECT_TRUE(multiplier.empty());
    // The steps share one state. Here 4 falls back to 1, giving (false,4,1); the later call starts
    // from 1 and still sends (true,1,1), this time with the log line.
    Pearl().State().multiple = 4;
    Pearl().ResetMultiplierAfterWin(10);
    EXPECT_EQ(multiplier, std::vector<std::string>{"(false,4,1)"});
    EXPECT_EQ(Pearl().GetMultiplier(), 1);
    EXPECT_EQ(LogCount("倍数提升"), 0);  // not saved
    Pearl().ResetMultiplierAfterWin(6);
    EXPECT_EQ(multiplier.back(), "(true,1,1)");
    EXPECT_EQ(LogCount("倍数提升,当前倍数:1"), 1);

    // One below the limit: adding 5 would overflow a 32-bit integer, so the score stops at
    // INT32_MAX.
    Pearl().State().score = INT32_MAX - 1;
    Pearl().AddScore(5);
    EXPECT_EQ(Pearl().State().score, INT32_MAX);

    EXPECT_EQ(Pearl().GetMyRankIndex(), 0);  // no ranking received yet
    EXPECT_EQ(Pearl().GetMyRankEntry(), nullptr);
    // The player appears first and third, and the third row has no progress; the list is read all
    // the same.
    Pearl().newSailingData = PearlRushManager::ReadGroupList(game::JsonNode::Parse(
        R"({"rankList":[{"userId":"u-1","progress":9},{"userId":"bot","progress":4},{"userId":"u-1"}]})"));
    EXPECT_EQ(Pearl().GetMyRankIndex(), 1);  // heading the list, first match wins
    EXPECT_EQ(Pearl().GetMyRankEntry()->progress, 9);
    // With the first row gone, the remaining entry of the player is second. The rank is worked out
    // from the list at the time of the call and not remembered.
    Pearl().newSailingData->rankList.erase(Pearl().newSailingData->rankList.begin());
    EXPECT_EQ(Pearl().GetMyRankIndex(), 2);
    Pearl().ClearGroupList();
    EXPECT_EQ(Pearl().GetMyRankIndex(), 0);
    // The awards come with the description, so a run has to be merged before they can be read.
    Pearl().MergeActivityConfig(PearlRush(5));
    EXPECT_EQ(*Pearl().GetAward(0), "88888,500;10001,1");
    // The index counts from 0 and there are three entries. Outside them the result is empty, also
    // for a negative index.
    EXPECT_FALSE(Pearl().GetAward(3));
    EXPECT_FALSE(Pearl().GetAward(-1));
    const std::vector<game::RewardItem> first{{88888, 500, "PearlRush"}, {10001, 1, "PearlRush"}};
    EXPECT_EQ(Pearl().GetAwardItems(0), first);
    EXPECT_TRUE(Pearl().GetAwardItems(2).empty());  // an empty entry
    // One bad piece voids the whole entry: the readable 88888,200 is not handed out alone. The log
    // counts ranks from 1, so index 1 is rank 2.
    Pearl().Config().awards[1] = "88888,200;oops";
    EXPECT_TRUE(Pearl().GetAwardItems(1).empty());
    EXPECT_EQ(LogCount("the award \"88888,200;oops\" of rank 2 cannot be read"), 1);
}

}  // namespace
