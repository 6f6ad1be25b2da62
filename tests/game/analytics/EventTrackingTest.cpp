/*
 * Runs the event tracker against a loopback HTTP server in the collector's place, with a fake wall
 * clock and stored settings that outlive a simulated process end. A test starts tracking through
 * the hub, runs engine frames until the web requests finish, and compares the bodies the server
 * received with the queue in memory and the queue in the settings. A record leaves the queue once
 * its request is accepted or refused as malformed, so the stall, failure and kill tests can follow
 * it from one run to the next. Frame time drives the periodic submit and the back-off, while the
 * fake clock supplies record times and the stay.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/net/WebClient.h"
#include "engine/storage/Settings.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/AttributionDataHandler.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/analytics/VarnosilHoseConfig.h"
#include "game/analytics/VarnosilHoseRequest.h"
#include "game/analytics/VarnosilHoseTrack.h"
#include "game/analytics/VarnosilTrackClock.h"
#include "game/framework/DeviceInfo.h"
#include "game/support/RecordingTracker.h"
#include "game/support/StoredSettingsFixture.h"
#include "game/support/TrackedRecords.h"
#include "platform/Services.h"
#include "platform/device/ScriptedDeviceInfo.h"
#include "support/LoopbackServer.h"

namespace {

using game::VarnosilHoseTrack;
using json = nlohmann::json;

// Used in three places that have to agree: the channel's app name, the path of the collector's
// address, and app_name inside the records.
constexpr const char* kClient = "bubbletest";
// Acceptance takes more than HTTP 200: the body's own status must be 200 and FailedPutCount 0, as
// the failure table further down shows.
constexpr const char* kAccepted = R"({"status":200,"msg":"ok","data":{"FailedPutCount":0,"RequestResponses":[]}})";

// Supplies the app name without a game server. Post reports failure at once and sends nothing, so
// business records add no requests to the counts taken at the loopback server.
struct NamedChannel : game::BizReportChannel {
    std::string AppName() override { return kClient; }
    void Post(game::BizReportRoute, std::string, Done, Done failed) override { failed(); }
};

using AdRecordRequest = game::VarnosilHoseRequest<game::VarnosilHoseAdRecordOperation, game::VarnosilHoseAdRecordInput,
                                                  game::VarnosilHoseAdRecordOutput>;

// The backend's collector on the loopback: every post to "/bubbletest" is
// answered with `reply`; the records it was sent are read back from the bodies.
class EventTrackingTest : public StoredSettingsFixture {
protected:
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        // The loopback server's address is known at run time, so it is handed over through the
        // environment, and this must happen before a test starts the tracking.
        setenv(game::VarnosilHoseConfig::kDomainEnv, server.Url().c_str(), 1);
        clock = std::make_shared<engine::FakeWallClock>(1767225600000);  // 2026-01-01T00:00:00.000Z
        engine::Clock::Set(clock);
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        game::TallomereEventTrack::SetChannel(std::make_shared<NamedChannel>());
        game::DeviceInfo::SetImplementation(std::make_unique<platform::ScriptedDeviceInfo>());
        events = RecordingTracker::Attach();
        Answer(200, kAccepted);
    }
    void TearDown() override {
        // Kill comes first, while the server, clock and channel it may still touch are in place;
        // the settings they depend on are taken away afterwards.
        Kill();
        game::TallomereEventTrack::SetChannel(nullptr);
        game::DeviceInfo::ResetForTests();
        engine::Clock::Set(nullptr);
        unsetenv(game::VarnosilHoseConfig::kDomainEnv);
        server.ReleaseStalls();
        StoredSettingsFixture::TearDown();
    }

    void Answer(int status, std::string body) {
        server.Answer("POST", std::string("/") + kClient, support::Reply(status, std::move(body)));
    }
    // The process ends: requests in flight never report back.
    void Kill() {
        // The objects go before the requests are aborted, so an abort cannot reach the old tracker
        // and change its stored queue. The settings are deliberately left alone: they are what the
        // next Start() finds, as a later run would.
        ForgetEventTracker();
        game::AttributionDataHandler::ResetForTests();
        game::EventLogSender::ResetForTests();
        game::TallomereEventTrack::ResetForTests();
        engine::Engine::Reset();
        // Their completions find nobody to report to.
        engine::WebClient::AbortAll();
        Pump([] { return engine::WebClient::InFlightCount() == 0; });
        engine::Engine::Get().RunFrames(1, 0.001f);
        // A new recorder with an empty list, so checks on `events` after a kill cover the new run
        // alone.
        events = RecordingTracker::Attach();
    }
    // Start-up of the event tracking: identity, first launch, launch.
    static VarnosilHoseTrack& Start() {
        game::AnalyticsHub::InitEventTracking();
        return VarnosilHoseTrack::Instance();
    }
    static bool Pump(const std::function<bool()>& done, int timeoutMs = 3000, float dt = 0.001f) {
        // Real time, because the fake clock stands still unless a test advances it. One frame is
        // run per slept millisecond, so with the default step three real seconds add at most about
        // three seconds of frame time, far from the tracker's one-minute timers.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            engine::Engine::Get().RunFrames(1, dt);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The extra frame gives completions that arrived last a chance to be handled. The result of
    // Pump is ignored, so with a stalled request this simply waits out the three seconds.
    static void Settle() {
        Pump([] { return engine::WebClient::InFlightCount() == 0; });
        engine::Engine::Get().RunFrames(1, 0.001f);
    }
    // The records the collector received, in arrival order (one per request).
    std::vector<json> Received() const {
        std::vector<json> out;
        for (const auto& r : server.Requests()) {
            // The list of records travels as text inside the "data" member, so a body is parsed
            // twice: first the envelope, then that text.
            const json body = json::parse(r.body);
            for (const auto& rec : json::parse(body.at("data").get<std::string>())) out.push_back(rec);
        }
        return out;
    }
    // Requests run in parallel, so their arrival order is not fixed: sorted.
    std::vector<std::string> ReceivedNames(const char* member = "event_name") const {
        std::vector<std::string> out;
        for (const auto& r : Received()) out.push_back(r.at(member).get<std::string>());
        std::sort(out.begin(), out.end());
        return out;
    }
    static std::vector<std::string> StoredNames() {
        std::vector<std::string> out;
        // Parsing throws on an empty text, so a drained queue has to be stored as "[]" for this to
        // return an empty list.
        for (const auto& r : json::parse(engine::Settings::GetString(VarnosilHoseTrack::ad_event_local_key)))
            out.push_back(r.at("event_name").get<std::string>());
        return out;
    }
    // A queue as an earlier run left it: n ad records.
    static void StoreEarlierQueue(int n) {
        std::vector<game::VarnosilHoseIncomeRecordModel> list(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            list[static_cast<size_t>(i)].event_name = "video_imp";
            // The numbered placement tells the otherwise equal records apart, with old0 the
            // oldest.
            list[static_cast<size_t>(i)].placement_key = "old" + std::to_string(i);
        }
        engine::Settings::SetString(VarnosilHoseTrack::ad_event_local_key, game::JsonHelper::listToJson(list));
        // With a first-launch time present the next Start() counts as a later run, which queues
        // "launch" but no "first_launch".
        engine::Settings::SetString(game::VarnosilTrackInitTime::kInitTimeKey, "2025-12-31T00:00:00.000Z");
    }
    static void Impression(const std::string& network, double revenue = 0.5) {
        VarnosilHoseTrack::Instance().TrackAdEvent(game::VarnosilAdEventNameEnum::video_imp, network, revenue);
    }

    support::LoopbackServer server;
    std::shared_ptr<engine::FakeWallClock> clock;
    std::shared_ptr<std::vector<std::string>> events;
};

TEST_F(EventTrackingTest, ARequestCarriesTheHeadersAndTheRecordListAsTheDataText) {
    Start();
    Settle();
    // One request per record: first_launch and launch go out separately.
    ASSERT_EQ(server.RequestCount(), 2u);
    const auto first = server.Requests()[0];
    EXPECT_EQ(first.path, "/bubbletest");
    EXPECT_EQ(first.Header("Content-Type"), "application/json");
    EXPECT_EQ(first.Header("uid"), game::DeviceInfo::GetDeviceId());
    EXPECT_EQ(first.Header("Client-Name"), kClient);
    EXPECT_TRUE(first.HasHeader("version"));
    const json body = json::parse(first.body);
    ASSERT_EQ(body.size(), 1u);
    ASSERT_TRUE(body.at("data").is_string());
    const json list = json::parse(body.at("data").get<std::string>());
    ASSERT_EQ(list.size(), 1u);
    // Fixes the number of members on the wire; a member added to or removed from the record model
    // has to be reflected here.
    EXPECT_EQ(list[0].size(), 25u);
    const std::string data = body.at("data").get<std::string>();
    // Compared as raw text, because the parsed JSON object sorts its members by name and the
    // record order would be lost. rfind at position 0 tests for a prefix.
    EXPECT_EQ(data.rfind("[{\"event_name\":\"", 0), 0u) << "members in record order";
    EXPECT_NE(data.find("\",\"app_name\":\"bubbletest\",\"app_version\":"), std::string::npos);
    // Both launch records carry the first-launch time and no stay; both were accepted.
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"first_launch", "launch"}));
    for (const auto& r : Received()) {
        EXPECT_EQ(r.at("time"), "2026-01-01T00:00:00.000Z");
        EXPECT_EQ(r.at("init_time"), "2026-01-01T00:00:00.000Z");
        EXPECT_EQ(r.at("stay_time"), 0);
    }
    EXPECT_EQ(VarnosilHoseTrack::Instance().QueuedCount(), 0u);
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(EventTrackingTest, EveryFailureReachesTheCallerWithItsStateCodeAndMessage) {
    Start();
    Settle();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        game::ErrorState state;
        int code;
        std::string message;
    };
    // The code is the HTTP status, so it stays 200 where the refusal is in the body and is 0 when
    // the connection closed without a reply. An empty message marks a text that varies; the loop
    // then checks its fixed beginning instead.
    const std::vector<Case> cases = {
        {"HTTP 500", [&] { server.SetMode(support::Misbehaviour::Fail); }, game::ErrorState::Unknown, 500,
         "Unknown Error"},
        {"refused status", [&] { Answer(200, R"({"status":403,"msg":"no"})"); }, game::ErrorState::Unknown, 200,
         "Unknown Error: the backend refused the write (status 403)"},
        {"failed put",
         [&] { Answer(200, R"({"status":200,"msg":"ok","data":{"FailedPutCount":1,"RequestResponses":[]}})"); },
         game::ErrorState::Unknown, 200, "Unknown Error: the backend failed 1 record(s)"},
        {"unreadable", [&] { server.SetMode(support::Misbehaviour::Garbage); }, game::ErrorState::Unknown, 200,
         "Unknown Error: the reply is not JSON"},
        {"closed", [&] { server.SetMode(support::Misbehaviour::Close); }, game::ErrorState::Error, 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Normal mode and the accepted reply are restored before arrange() runs, since a mode or
        // reply set by the previous case stays in force until replaced.
        server.SetMode(support::Misbehaviour::None);
        Answer(200, kAccepted);
        c.arrange();
        std::vector<game::NetworkError> errors;
        bool succeeded = false;
        AdRecordRequest request;
        request.API.input.Record = "[]";
        request.Request([&](const game::VarnosilHoseAdRecordOutput&) { succeeded = true; },
                        [&](const game::NetworkError& e) { errors.push_back(e); });
        Settle();
        EXPECT_FALSE(succeeded);
        // A failed request reports exactly once, and the success callback stays silent.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].state, c.state);
        EXPECT_EQ(errors[0].code, c.code);
        if (!c.message.empty()) EXPECT_EQ(errors[0].message, c.message);
        else EXPECT_EQ(errors[0].message.rfind("Request Finished with Error! ", 0), 0u) << errors[0].message;
    }
    // Aborted by tag; and an address that is not https is never sent.
    server.SetMode(support::Misbehaviour::Stall);
    std::vector<game::NetworkError> errors;
    AdRecordRequest request;
    const std::string tag = request.Request(nullptr, [&](const game::NetworkError& e) { errors.push_back(e); });
    // Waits until the server holds the request, so that the abort meets one in flight and not one
    // that has yet to leave.
    ASSERT_TRUE(server.WaitForStalled(1, 2000));
    game::VarnosilHoseNetworkManager::Instance().AbortRequest(tag);
    Settle();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].ToString(), "Req State:Aborted, Code:0, msg:Request Aborted!");
    server.ReleaseStalls();
    server.SetMode(support::Misbehaviour::None);
    // The unchanged count shows that the address is refused before anything reaches the network;
    // the caller still gets its error.
    const size_t before = server.RequestCount();
    game::VarnosilHoseNetworkManager::Instance().Post("http://example.com/x", "{}", nullptr,
                                                      [&](const game::NetworkError& e) { errors.push_back(e); });
    Settle();
    EXPECT_EQ(server.RequestCount(), before);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1].state, game::ErrorState::Error);
}

TEST_F(EventTrackingTest, PostsInOneMillisecondGetTheirOwnTagsAndBothComplete) {
    Start();
    Settle();
    server.ClearRequests();
    int done = 0;
    auto& manager = game::VarnosilHoseNetworkManager::Instance();
    // The fake clock does not move between the two posts, so the time part of both tags is the
    // same and something else in the tag has to keep them apart. If they were equal, one post
    // could take the other's place among the pending ones.
    const auto a = manager.Post(
        server.Url("/bubbletest"), "{\"data\":\"[]\"}", [&](const std::string&) { ++done; }, nullptr);
    const auto b = manager.Post(
        server.Url("/bubbletest"), "{\"data\":\"[]\"}", [&](const std::string&) { ++done; }, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.rfind("postid_2026-01-01T00:00:00.000Z", 0), 0u);
    Settle();
    EXPECT_EQ(done, 2);
    EXPECT_EQ(manager.PendingCount(), 0u);
    // Two ad records of one millisecond are both kept and sent.
    Impression("NetA");
    Impression("NetB");
    Settle();
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"video_imp", "video_imp"}));
    EXPECT_TRUE(events->empty()) << "no report_double";
}

TEST_F(EventTrackingTest, TheFirstLaunchTimeIsStoredOnceAndAnUnreadableOneGivesNoStay) {
    EXPECT_TRUE(game::VarnosilTrackInitTime::IsFirstLaunch());
    // Asking for the time is what stores it, so a caller has to ask IsFirstLaunch before this
    // call; afterwards the answer is false.
    const std::string first = game::VarnosilTrackInitTime::GetInitTimeString();
    EXPECT_FALSE(game::VarnosilTrackInitTime::IsFirstLaunch());
    clock->Advance(3 * 86400 + 5.9);
    EXPECT_EQ(game::VarnosilTrackInitTime::GetInitTimeString(), first);
    // The fraction is cut off, not rounded: 3 days and 5.9 seconds give 259205, not 259206.
    EXPECT_EQ(game::VarnosilTrackInitTime::StaySeconds(), 3 * 86400 + 5);

    // A time that cannot be parsed gives a stay of 0, and its text is copied to a separate key
    // instead of being lost.
    engine::Settings::SetString(game::VarnosilTrackInitTime::kInitTimeKey, "yesterday");
    EXPECT_EQ(game::VarnosilTrackInitTime::StaySeconds(), 0);
    EXPECT_EQ(engine::Settings::GetString(game::VarnosilTrackInitTime::kUnreadableKey), "yesterday");
    EXPECT_EQ(game::VarnosilTrackClock::Parse("2024-03-05T07:08:09.010Z"),
              game::VarnosilTrackClock::Parse(game::VarnosilTrackClock::Format(1709622489010)));
    EXPECT_EQ(game::VarnosilTrackClock::Format(1709622489010), "2024-03-05T07:08:09.010Z");
}

TEST_F(EventTrackingTest, TheListHelperRoundTripsRecords) {
    EXPECT_EQ(game::JsonHelper::listToJson({}), "[]");
    EXPECT_TRUE(game::JsonHelper::jsonToList("[]").empty());
    game::VarnosilHoseIncomeRecordModel r;
    r.event_name = "iap";
    r.price = 0.99;
    r.stay_time = 42;
    // Umlauts, quotes and a JSON text inside a member are the values that break when escaping is
    // wrong; the whole record must compare equal after the round trip.
    r.product_name = "Münzen \"groß\"";
    r.attribution = R"({"af_status":"Organic"})";
    const auto back = game::JsonHelper::jsonToList(game::JsonHelper::listToJson({r, r}));
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1], r);
    EXPECT_THROW(game::JsonHelper::jsonToList("{}"), std::exception);
}

TEST_F(EventTrackingTest, ALaterRunSendsLaunchWithTheFirstTimeEvenWhenAnOldLaunchWaits) {
    server.SetMode(support::Misbehaviour::Stall);
    Start();
    ASSERT_TRUE(server.WaitForStalled(2, 2000));
    Kill();  // both in flight
    server.ReleaseStalls();
    // Sending does not take a record out of the stored queue; a reply does. Both are therefore
    // still there after the kill.
    EXPECT_EQ(StoredNames(), (std::vector<std::string>{"first_launch", "launch"}));
    clock->Advance(7200);
    server.SetMode(support::Misbehaviour::None);
    server.ClearRequests();
    // Three records now wait: the restored first_launch and launch, and the new launch. Starting
    // makes one submit, and for a queue of three that sends a single record.
    auto& t = Start();
    // The restored two and the new launch: one submit sends the oldest.
    Settle();
    EXPECT_EQ(ReceivedNames(), std::vector<std::string>{"first_launch"});
    EXPECT_EQ(TrackedRecords(), (std::vector<std::string>{"launch", "launch"}));
    EXPECT_TRUE(events->empty()) << "no report_double";
    // The clock has moved on by two hours, yet the new launch carries the first-launch time as
    // well.
    for (const auto& r : t.QueuedRecords()) EXPECT_EQ(r.time, "2026-01-01T00:00:00.000Z");
    // The periodic submit sends the rest, one a minute.
    for (int i = 0; i < 2; ++i) {
        // A single frame of 61 seconds passes the one-minute interval once, which yields one more
        // record per round.
        engine::Engine::Get().RunFrames(1, 61.f);
        Settle();
    }
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"first_launch", "launch", "launch"}));
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(EventTrackingTest, OneSubmitSendsOneRecordUpToFourAndAQuarterBeyond) {
    // The new launch joins the stored records, so the queue holds 4 and 10. Up to four, one record
    // is sent; beyond that a quarter, and 10 / 4 gives 2 with the remainder dropped.
    for (auto [stored, sent] : {std::pair{3, 1}, std::pair{9, 2}}) {
        SCOPED_TRACE(stored);
        Kill();
        // Wiped after the kill, so neither the queue nor the first-launch time of the previous
        // round is found by the next one.
        engine::Settings::DeleteAll();
        server.ClearRequests();
        StoreEarlierQueue(stored);
        // Stalled replies hold the state between sending and acceptance, in which records in
        // flight still count as queued: 4 and 10 stay at 4 and 10.
        server.SetMode(support::Misbehaviour::Stall);
        // A later run: Config restores the queue, "launch" joins it and starts one submit.
        auto& t = Start();
        Pump([&] { return server.RequestCount() >= static_cast<size_t>(sent); });
        EXPECT_EQ(server.RequestCount(), static_cast<size_t>(sent));
        EXPECT_EQ(t.InFlightCount(), static_cast<size_t>(sent));
        EXPECT_EQ(t.QueuedCount(), static_cast<size_t>(stored + 1));
        EXPECT_EQ(ReceivedNames("placement_key"),
                  sent == 1 ? std::vector<std::string>{"old0"} : (std::vector<std::string>{"old0", "old1"}));
        server.ReleaseStalls();
        server.SetMode(support::Misbehaviour::None);
        Settle();
        // Accepted records leave the queue: 4 - 1 leaves 3, and 10 - 2 leaves 8.
        EXPECT_EQ(t.QueuedCount(), static_cast<size_t>(stored + 1 - sent));
    }
}

TEST_F(EventTrackingTest, ARecordInFlightAtAKillIsSentByTheNextRun) {
    Start();
    Settle();
    server.SetMode(support::Misbehaviour::Stall);
    server.ClearRequests();
    Impression("NetK", 0.75);
    ASSERT_TRUE(server.WaitForStalled(1, 2000));
    // The impression is already in the settings while its request is unanswered, and that is what
    // lets it survive the kill.
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"video_imp"});
    Kill();
    server.ReleaseStalls();
    server.SetMode(support::Misbehaviour::None);
    server.ClearRequests();
    Start();
    Settle();
    // The restored impression is older than this run's launch, so the start's one submit takes it;
    // the launch waits for the minute tick.
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"video_imp"}));
    engine::Engine::Get().RunFrames(1, 61.f);
    Settle();
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"launch", "video_imp"}));
    // Index 0 is certain here although parallel requests may arrive in any order, because the
    // launch was sent by a later submit.
    EXPECT_EQ(Received()[0].at("ecpm"), 0.75);
    EXPECT_TRUE(StoredNames().empty());
}

TEST_F(EventTrackingTest, FailuresBackOffFromAMinuteDoublingAndASuccessEndsIt) {
    Start();
    Settle();
    server.SetMode(support::Misbehaviour::Fail);
    server.ClearRequests();
    auto& t = VarnosilHoseTrack::Instance();
    Impression("NetF");
    Settle();
    ASSERT_EQ(server.RequestCount(), 1u);
    // The back-off runs on frame time; the fake clock is not moved in this test. A small tolerance
    // is needed because the frames run by Settle also use up some of it.
    EXPECT_NEAR(t.BackOffRemaining(), 60, 0.5);
    EXPECT_EQ(StoredNames(), std::vector<std::string>{"video_imp"});
    // During the back-off new records wait, and so does focus.
    Impression("NetG");
    // Gaining focus could otherwise set off a submit, so the unchanged request count is checked
    // after it and after half of the minute.
    engine::Application::SendFocus(true);
    engine::Engine::Get().RunFrames(1, 30.f);
    Settle();
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(t.QueuedCount(), 2u);
    // The minute tick after the back-off: fails again, two minutes now.
    engine::Engine::Get().RunFrames(1, 31.f);
    Settle();
    EXPECT_EQ(server.RequestCount(), 2u);
    EXPECT_NEAR(t.BackOffRemaining(), 120, 0.5);
    // An hour per frame outlasts whatever back-off is running, so each round makes one failing
    // attempt: 240, 480, 960, 1920, then 3600 in place of 3840, and 3600 from there on. With the
    // two before, that makes ten requests.
    for (int i = 0; i < 8; ++i) {
        engine::Engine::Get().RunFrames(1, 3600.f);
        Settle();
    }
    EXPECT_EQ(server.RequestCount(), 10u);
    EXPECT_NEAR(t.BackOffRemaining(), 3600, 0.5) << "capped at an hour";
    server.SetMode(support::Misbehaviour::None);
    // One second past the hour. The success ends the back-off and takes one of the two waiting
    // records; the other goes with the next minute tick.
    engine::Engine::Get().RunFrames(1, 3601.f);
    Settle();
    EXPECT_EQ(t.BackOffRemaining(), 0);
    EXPECT_EQ(t.QueuedCount(), 1u);
    engine::Engine::Get().RunFrames(1, 61.f);
    Settle();
    EXPECT_EQ(t.QueuedCount(), 0u);
}

TEST_F(EventTrackingTest, TheQueueKeepsTheNewestTwoHundredAndDropsMalformedRecords) {
    StoreEarlierQueue(230);
    server.SetMode(support::Misbehaviour::Stall);
    auto& t = Start();
    EXPECT_EQ(t.QueuedCount(), VarnosilHoseTrack::kMaxQueuedRecords);
    // 230 restored plus the launch make 231 against a bound of 200, so the 31 oldest, old0 to
    // old30, are dropped. That puts old31 at the front and keeps the launch at the back.
    EXPECT_EQ(t.DroppedByBound(), 31u);  // 230 restored, the launch joined
    EXPECT_EQ(t.QueuedRecords().back().event_name, "launch");
    EXPECT_EQ(t.QueuedRecords().front().placement_key, "old31");
    server.ReleaseStalls();
    server.SetMode(support::Misbehaviour::None);
    Settle();

    Kill();
    engine::Settings::DeleteAll();
    // With the first-launch time set and no stored queue, the run has a single record, the launch,
    // so exactly one can be refused.
    engine::Settings::SetString(game::VarnosilTrackInitTime::kInitTimeKey, "2025-12-31T00:00:00.000Z");
    // A reply of 400 is taken as a verdict on the record itself: it is dropped and counted, and no
    // back-off starts. Retrying it would hold its place at the head of the queue.
    Answer(400, R"({"status":400,"msg":"bad record"})");
    auto& u = Start();
    Settle();
    EXPECT_EQ(u.QueuedCount(), 0u);
    EXPECT_EQ(u.DroppedAsMalformed(), 1u);
    EXPECT_EQ(u.BackOffRemaining(), 0);
}

TEST_F(EventTrackingTest, AnUnreadableStoredQueueIsKeptAsideAndAMissingDomainSendsNothing) {
    engine::Settings::SetString(VarnosilHoseTrack::ad_event_local_key, "[{not json");
    // Removed before Start(), so the tracker has nowhere to send from its first record on. The
    // records are still queued, but no request is begun.
    unsetenv(game::VarnosilHoseConfig::kDomainEnv);
    auto& t = Start();
    Settle();
    // The unreadable text is kept under its own key, and the tracker goes on with a fresh queue.
    // No first-launch time is stored, so both launch records are in it.
    EXPECT_EQ(engine::Settings::GetString(VarnosilHoseTrack::kUnreadableQueueKey), "[{not json");
    EXPECT_EQ(TrackedRecords(), (std::vector<std::string>{"first_launch", "launch"}));
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_EQ(t.InFlightCount(), 0u);
    // A plain-http domain elsewhere is refused as well.
    EXPECT_FALSE(game::VarnosilHoseConfig::IsAllowedAddress("http://collector.example"));
    EXPECT_TRUE(game::VarnosilHoseConfig::IsAllowedAddress("https://collector.example"));
    EXPECT_TRUE(game::VarnosilHoseConfig::IsAllowedAddress(server.Url()));
    // The loopback exception for plain http has to match the entire host: this name merely begins
    // like the loopback address and is a different host.
    EXPECT_FALSE(game::VarnosilHoseConfig::IsAllowedAddress("http://127.0.0.1.evil.example"));
}

TEST_F(EventTrackingTest, TheChannelEventGoesOnceAnInstall) {
    // Stored before the first start, so the first run has conversion data and queues
    // channel_confirm.
    game::UserPrefsData::Instance().SetAttributionData(R"({"af_status":"Organic"})");
    Start();
    Settle();
    Kill();
    Start();
    Settle();
    // The server's request list was not cleared, so it covers both runs: the second adds a launch,
    // but no further first_launch or channel_confirm.
    EXPECT_EQ(ReceivedNames(), (std::vector<std::string>{"channel_confirm", "first_launch", "launch", "launch"}));
    for (const auto& r : Received()) {
        EXPECT_EQ(r.at("attribution"), R"({"af_status":"Organic"})");
        EXPECT_EQ(r.at("media_source"), "Organic");
    }
}

}  // namespace
