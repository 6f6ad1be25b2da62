// The activity refresh against the fake game server: both requests, the
// server time, the hand-over of each activity and event 120.

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>

#include "EventsFixture.h"
#include "game/GameComponents.h"
#include "game/events/LiveEvents.h"
#include "game/startup/GameService.h"

using game::PearlRushManager;
using game::RequestActivityManager;
using game::TimeFormatUtil;

namespace {

// Shortens access to the singleton and gives the cases one way to run a whole refresh. Cases that
// must look at the state between the sends, the replies and the end of the routine call the three
// steps of RefreshAndSettle() themselves.
class RequestActivityManagerTest : public EventsTest {
protected:
    static RequestActivityManager& Mgr() { return RequestActivityManager::Instance(); }
    // The refresh, its replies and the routine's two waits.
    void RefreshAndSettle() {
        Mgr().RefreshAllActivity();
        Settle();
        // The two waits are 0.15 s each, 0.3 s together, so 0.4 s in steps of 0.05 s ends both
        // with 0.1 s to spare. A longer wait in the routine needs a longer run here.
        engine::Engine::Get().RunSeconds(0.4f, 0.05f);
    }
    static game::JsonNode Parse(const std::string& text) { return game::JsonNode::Parse(text); }
};

TEST_F(RequestActivityManagerTest, RefreshSendsBothRequestsAndHandsThePearlRushOn) {
    auto& refreshes = RecordUi(game::UIEventIds::RefreshMainActivity);
    // The 999 ms show that the reply is cut to whole seconds: 1767225900999 ms must be stored as
    // 1767225900, which is kNow + 300. Rounding would give kNow + 301.
    server.SetTimestampMs(1767225600999 + 300000);  // the device is 300 s behind
    // The VenomRace member has an id but no race length, so the race refuses it and logs a length
    // of 0 minutes. That message is the proof that the second hand-over took place.
    server.SetActivityData(R"({"PearlRush":)" + PearlRushJson(41) + R"(,"VenomRace":{"activityId":3}})");

    Mgr().RefreshAllActivity();
    EXPECT_EQ(refreshes.size(), 1u);  // as soon as both requests are out
    Settle();
    EXPECT_EQ(refreshes.size(), 1u);  // the routine waits 0.15 s before each member
    engine::Engine::Get().RunSeconds(0.4f, 0.05f);
    EXPECT_EQ(refreshes.size(), 2u);

    EXPECT_EQ(server.CountOf(support::FakeGameServer::kTimestamp), 1u);
    // dump() prints the parsed body with its members sorted by name, so this checks the content
    // only. The loop below compares the raw text, which also fixes the order in which the members
    // are sent.
    EXPECT_EQ(server.LastBody(support::FakeGameServer::kConfigQuery).dump(),
              R"({"app":"AndroidGameName","configType":null,"kind":null})");
    const auto requests = server.Requests();
    for (const auto& r : requests) {
        if (r.path == support::FakeGameServer::kConfigQuery) {
            EXPECT_EQ(r.body, R"({"configType":null,"app":"AndroidGameName","kind":null})");
        }
    }

    EXPECT_EQ(Pearl().Config().activityId, 41);
    EXPECT_EQ(Pearl().Config().awards.size(), 3u);
    EXPECT_NE(Stored(PearlRushManager::SaveKey).find("\"activityId\":41"), std::string::npos);
    EXPECT_EQ(LogCount("activity 3 has a race length of 0 minutes"), 1);  // reached the race

    // The server time is the game service's clock, which counts on with play.
    EXPECT_EQ(TimeFormatUtil::serverTimestamp, kNow + 300);
    // At least, not exactly: frames have run since the reply, and the clock counts on with them.
    // The exact comparison comes below, between two readings 10 s of play apart.
    EXPECT_GE(TimeFormatUtil::GetServerNowSeconds(), kNow + 300);
    const int64_t before = TimeFormatUtil::GetServerNowSeconds();
    engine::Engine::Get().RunSeconds(10.0f, 0.25f);  // the device clock stands still
    EXPECT_EQ(TimeFormatUtil::GetServerNowSeconds(), before + 10);
}

TEST_F(RequestActivityManagerTest, HomeStartSetsUpThePearlRushThenRefreshes) {
    // Both the stored record and the reply carry id 12. The store must be filled before
    // OnHomeStart(), which is what loads it.
    game::LocalSaveStore::Instance().Set(
        PearlRushManager::SaveKey, std::string(R"({"pearlRushConfig":)") + PearlRushJson(12) + R"(,"firstCount":2})");
    server.SetActivityData(R"({"PearlRush":)" + PearlRushJson(12) + "}");
    // The live events' part of the home page's start.
    game::RegisterGameComponents();
    game::LiveEvents::OnHomeStart();
    EXPECT_EQ(Pearl().packageName, "PearlRush");
    // Read before Settle() lets the replies in, so this shows the record as the set-up loaded it.
    EXPECT_EQ(Pearl().Data().firstCount, 2);  // the saved record, loaded
    Settle();
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kTimestamp), 1u);
    EXPECT_EQ(server.CountOf(support::FakeGameServer::kConfigQuery), 1u);
    EXPECT_EQ(game::VenomRaceManager::Instance().packageName, "VenomRace");
}

TEST_F(RequestActivityManagerTest, BothRequestsFailing) {
    // A record taken beforehand gives the failure something to damage: id 7 and the saved text
    // must both be unchanged at the end. The server offers id 8, so a reply that got through would
    // be noticed.
    Pearl().MergeActivityConfig(PearlRush(7));
    const std::string saved = Stored(PearlRushManager::SaveKey);
    auto& refreshes = RecordUi(game::UIEventIds::RefreshMainActivity);
    server.loopback().SetMode(support::Misbehaviour::Fail);
    server.SetActivityData(R"({"PearlRush":)" + PearlRushJson(8) + "}");

    RefreshAndSettle();
    // This one is sent as soon as the requests are out. The second comes at the end of the
    // routine, which a failed activity request never starts.
    EXPECT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(TimeFormatUtil::serverTimestamp, 0);
    EXPECT_EQ(Pearl().Config().activityId, 7);
    EXPECT_EQ(Stored(PearlRushManager::SaveKey), saved);
}

TEST_F(RequestActivityManagerTest, MissingOrUnreadableMembersLeaveTheRecordAndTheRoutineGoesOn) {
    Pearl().MergeActivityConfig(PearlRush(7));
    const std::string saved = Stored(PearlRushManager::SaveKey);
    // Three ways for the PearlRush member to be unusable: absent, an object with text where the id
    // should be a number, and an array instead of an object. Each reply also has a VenomRace
    // member, to show that the routine still reaches the next activity.
    const char* replies[] = {
        R"({"VenomRace":{"activityId":3}})",
        R"({"PearlRush":{"activityId":"seven","openLevel":5},"VenomRace":{"activityId":3}})",
        R"({"PearlRush":[1,2],"VenomRace":{"activityId":3}})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        game::standin::ResetForTests();
        auto& refreshes = RecordUi(game::UIEventIds::RefreshMainActivity);
        server.SetActivityData(reply);
        RefreshAndSettle();
        EXPECT_EQ(refreshes.size(), 2u);
        EXPECT_EQ(LogCount("activity 3 has a race length of 0 minutes"), 1);  // reached the race
        EXPECT_EQ(Pearl().Config().activityId, 7);
        EXPECT_EQ(Stored(PearlRushManager::SaveKey), saved);
        // The race's message is expected once per reply. Without clearing, the second pass would
        // count 2.
        engine::Log::ClearCaptured();
    }
}

TEST_F(RequestActivityManagerTest, ServerTimeReplies) {
    // The reply is in milliseconds and is stored in whole seconds, as a number or as a number in
    // quotes. Zero, negative values, other text, null and objects store nothing, and neither does
    // 1.5e12, although its value is a whole number: the floating-point form is not accepted.
    const struct {
        const char* data;
        int64_t stored;
    } cases[] = {{"1700000000999", 1700000000},
                 {"\"1767225600000\"", 1767225600},
                 {"0", 0},
                 {"-5000", 0},
                 {"\"soon\"", 0},
                 {"null", 0},
                 {"{}", 0},
                 {"1.5e12", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        // Back to 0 each time, so that a case expecting 0 does not meet the time stored by the
        // case before it.
        TimeFormatUtil::serverTimestamp = 0;
        const game::JsonNode data = Parse(c.data);
        Mgr().OnTimestampReply(&data);
        EXPECT_EQ(TimeFormatUtil::serverTimestamp, c.stored);
    }
    // No expectation follows: the call only has to return when there is no data at all.
    Mgr().OnTimestampReply(nullptr);
}

TEST_F(RequestActivityManagerTest, RepliesInEitherOrder) {
    // A run that starts by the server's clock, 600 s after the device's now.
    server.SetActivityData(R"({"PearlRush":)" + PearlRushJson(9, kNow + 600, kNow + 4000) + "}");
    // The server's now is 100 s after the start of the run, while the device's now is 600 s before
    // it. Whether activity 9 is open therefore depends on which clock is in use when it is judged.
    server.SetTimestampMs((kNow + 700) * 1000);
    const struct {
        const char* name;
        const char* heldMethod;
        const char* heldPath;  // answered only once the other reply has been handled
        int64_t taken;
    } orders[] = {
        // Judged with the device clock: not open yet, so not taken.
        {"activities first", "GET", support::FakeGameServer::kTimestamp, 0},
        {"time first", "POST", support::FakeGameServer::kConfigQuery, 9},
    };
    // The order of the cases matters. The first leaves no activity taken, so the 9 seen in the
    // second must come from its own refresh; the other way round, the 9 would still be there when
    // 0 is expected.
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        TimeFormatUtil::serverTimestamp = 0;
        auto& refreshes = RecordUi(game::UIEventIds::RefreshMainActivity);
        // The held route waits on the real server's handler until released.
        auto held = std::make_shared<std::promise<void>>();
        // A shared future can be copied into the handler and waited on at each call, which a plain
        // future does not allow.
        std::shared_future<void> release = held->get_future().share();
        // The route's normal handler is kept, so the held route still gives its usual reply after
        // the wait and can be put back at the end of the pass.
        const auto answer = server.loopback().Find(order.heldMethod, order.heldPath);
        server.loopback().On(order.heldMethod, order.heldPath, [release, answer](const support::ReceivedRequest& r) {
            // The limit of 5 s keeps the server's thread from waiting forever if the test never
            // gets as far as the release.
            release.wait_for(std::chrono::seconds(5));
            return answer(r);
        });

        Mgr().RefreshAllActivity();
        const bool activitiesFirst = order.taken == 0;
        // Waits for the effect of the reply that is not held: the second refresh event when the
        // activities come first, a stored server time when the time does.
        EXPECT_TRUE(
            PumpUntil([&] { return activitiesFirst ? refreshes.size() == 2 : TimeFormatUtil::serverTimestamp != 0; },
                      3000, 0.02f));
        // Confirms that the held reply really is still out; otherwise the pass would not test the
        // order it is named after.
        EXPECT_EQ(TimeFormatUtil::serverTimestamp == 0, activitiesFirst);
        held->set_value();
        Settle();
        engine::Engine::Get().RunSeconds(0.4f, 0.05f);
        EXPECT_EQ(refreshes.size(), 2u);
        EXPECT_GE(TimeFormatUtil::serverTimestamp, kNow + 700);
        EXPECT_EQ(Pearl().Config().activityId, order.taken);
        server.loopback().On(order.heldMethod, order.heldPath, answer);
    }
}

TEST_F(RequestActivityManagerTest, ServerUserRecordOverUserData) {
    game::ServerGameData& data = game::ServerGameData::Instance();
    EXPECT_FALSE(data.user().has_value());
    game::ServerUserInfo info;
    info.id = "u-9";
    info.groupID = 4;
    data.SetUser(info);
    EXPECT_EQ(data.user()->id, "u-9");
    // Each read is fresh from the stored text.
    game::UserPrefsData::Instance().SetUserData(R"({"id":"u-10","groupID":5})");
    EXPECT_EQ(data.user()->id, "u-10");
    EXPECT_EQ(data.user()->groupID, 5);

    // The id is a number where text is expected, so the record cannot be read. The reader then
    // gets an empty record, the unreadable text is kept under kCorruptKey, and one message is
    // logged.
    game::UserPrefsData::Instance().SetUserData(R"({"id":7})");
    EXPECT_EQ(data.user()->id, "");  // a fresh record
    EXPECT_EQ(game::PrefsStore::Instance().Get(game::ServerGameData::kCorruptKey, std::string()), R"({"id":7})");
    EXPECT_EQ(LogCount("\"userData\" cannot be read"), 1);
}

}  // namespace
