/*
 * Checks that GameStatsReporter hands over a business record and sends tracker events in a fixed
 * order, and that EventLogSender spreads an event over its trackers. A report that passes a record
 * queues it in TallomereEventTrack before its events go out, except for super energy, so a tracker
 * that reads the queue length while it is being called can prove the order. The sender and the
 * record queue are process-wide instances, which is why the fixture resets them around each test
 * and the table test resets them again for each run. The last two tests leave the reporter out and
 * call the sender directly.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/TallomereEventTrack.h"
#include "game/support/RecordingTracker.h"
#include "game/support/StoredSettingsFixture.h"
#include "platform/Services.h"

namespace {

using game::EventLogSender;
using game::GameStatsReporter;
using game::TallomereEventTrack;

// Writes down each event with the number of business records queued at that moment.
class OrderTracker : public RecordingTracker {
public:
    using RecordingTracker::RecordingTracker;
    // The count is folded into the name, so one recorded line holds both facts: StartGame with
    // value 1 and one queued record becomes "StartGame=1 after 1=record(s)".
    void LogEvent(const std::string& name, const std::string& value) override {
        RecordingTracker::LogEvent(
            name + "=" + value + " after " + std::to_string(TallomereEventTrack::Instance().WaitCount()), "record(s)");
    }
};

// Resets run after the base set-up and before the base tear-down, so they happen while the base
// fixture is in place.
class StatsTest : public StoredSettingsFixture {
protected:
    void SetUp() override {
        StoredSettingsFixture::SetUp();
        Reset();
        platform::Services::ResetForTests();
    }
    void TearDown() override {
        Reset();
        StoredSettingsFixture::TearDown();
    }
    static void Reset() {
        EventLogSender::ResetForTests();
        TallomereEventTrack::ResetForTests();
        engine::Engine::Reset();
        // The channel is static and is cleared separately, so a channel set by one test cannot
        // carry reports for the next.
        TallomereEventTrack::SetChannel(nullptr);
    }
    // Searches the captured log for a fragment, so the assertions don't depend on what else a line
    // holds.
    static bool Logged(const std::string& text) {
        for (const auto& line : engine::Log::Captured())
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
};

struct OrderCase {
    const char* name;
    // The bool is passed on as the report's last argument and decides whether the record is
    // queued. The two ad reports take neither argument, so their events see an empty queue in both
    // runs.
    std::function<void(game::TrackEventRecord&, bool)> report;
    std::vector<std::string> events;  // as OrderTracker writes them, with the record passed on
};

TEST_F(StatsTest, EachReportPassesItsRecordThenSendsItsEventsInOrder) {
    using R = game::TrackEventRecord;
    const OrderCase cases[] = {
        {"game start", [](R& r, bool b) { GameStatsReporter::ReportGameStart(r, b); }, {"StartGame=1 after 1"}},
        {"level start",
         [](R& r, bool b) { GameStatsReporter::ReportEnterLevel(7, r, false, b); },
         {"levelStart=7 after 1", "LevelEnter=7 after 1"}},
        {"level retry",
         [](R& r, bool b) { GameStatsReporter::ReportEnterLevel(7, r, true, b); },
         {"levelStart=7 after 1", "LevelRetry=7 after 1"}},
        {"level won",
         [](R& r, bool b) { GameStatsReporter::ReportLevelFinish(7, r, b); },
         {"levelFinish=7 after 1", "LevelSuccess=7 after 1"}},
        {"level failed",
         [](R& r, bool b) { GameStatsReporter::ReportLevelFailed(7, r, b); },
         {"levelLose=7 after 1", "LevelFailed=7 after 1"}},
        {"revive",
         [](R& r, bool b) { GameStatsReporter::ReportRevive(7, r, b); },
         {"levelRevive=7 after 1", "GameRevive=7 after 1"}},
        {"item spent",
         [](R& r, bool b) { GameStatsReporter::ReportPropChange(true, "10001", r, b); },
         {"propsCost=10001 after 1", "PropsCost=10001 after 1"}},
        {"item gained",
         [](R& r, bool b) { GameStatsReporter::ReportPropChange(false, "10001", r, b); },
         {"propsGet=10001 after 1", "PropGet=10001 after 1"}},
        {"store buy",
         [](R& r, bool b) { GameStatsReporter::ReportStoreBuy("gp", "p1_Coins_0.99_gp", r, b); },
         {"StoreBuy=p1_Coins_0.99_gp after 1", "mart=p1_Coins_0.99_gp after 1"}},
        {"super energy: the event first",
         [](R& r, bool b) { GameStatsReporter::ReportSuperEnergy(5, r, b); },
         {"SuperEnergy=5 after 0"}},
        {"interstitial",
         [](R&, bool) { GameStatsReporter::ReportInterstitialAd(); },
         {"InterVideo=1 after 0", "interstitialAds=1 after 0"}},
        {"rewarded video",
         [](R&, bool) { GameStatsReporter::ReportRewardVideo("revive"); },
         {"RewardVideo=revive after 0", "showVideoAd=revive after 0"}},
    };
    for (const OrderCase& c : cases) {
        for (bool business : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (business ? "" : ", no business record"));
            Reset();
            // Reset clears the instances but the saved list lives in the settings. Left there, it
            // could be loaded again and the next count would not start from zero.
            engine::Settings::DeleteKey(TallomereEventTrack::SaveKey);
            // The sender takes ownership of the tracker, so the log is shared to stay readable
            // from here.
            auto log = std::make_shared<std::vector<std::string>>();
            EventLogSender::Instance().AddTracker(std::make_unique<OrderTracker>(log));
            R record;
            record.action = "Test";
            c.report(record, business);
            std::vector<std::string> expected;
            for (std::string e : c.events) {
                // Without a record the queue stays empty, so the last digit becomes 0:
                // "levelStart=7 after 1" turns into "levelStart=7 after 0". This works because the
                // count is one digit at the very end of the text; rows that already end in 0 are
                // unchanged.
                if (!business) e.replace(e.size() - 1, 1, "0");
                expected.push_back(e + "=record(s)");
            }
            EXPECT_EQ(*log, expected);
        }
    }
}

TEST_F(StatsTest, AFailingTrackerSparesTheOthersTheDebugLineAndTheCaller) {
    // The failing tracker is attached first, so the second one gets its events only if a throw
    // does not end the sending.
    RecordingTracker::Attach(/*failing=*/true);
    auto kept = RecordingTracker::Attach();
    EXPECT_NO_THROW(EventLogSender::Instance().LogEvent("propsGet", "10001", {}));
    EXPECT_NO_THROW(EventLogSender::Instance().LogEvent("PropGet", "10001", {}));
    EXPECT_EQ(*kept, (std::vector<std::string>{"propsGet=10001", "PropGet=10001"}));
    EXPECT_TRUE(Logged("eventName :PropGet----key : 10001"));
    // Each of the two events counts as a failure, while the log line below appears once for both.
    EXPECT_EQ(EventLogSender::Instance().TrackerFailures(), 2u);
    size_t said = 0;
    for (const auto& line : engine::Log::Captured()) said += line.find("tracker down") != std::string::npos;
    EXPECT_EQ(said, 1u);  // once per tracker
}

TEST_F(StatsTest, NamedValuesGoOutAsEventsAndNothingReachesAServiceBeforeInit) {
    auto log = RecordingTracker::Attach();
    EventLogSender::Instance().LogNamedValue("VenomRace", "42");
    EXPECT_EQ(*log, std::vector<std::string>{"VenomRace=42"});

    // Drops the recording tracker and leaves a sender on which Init has not run: the debug line is
    // still written, but attribution gets nothing.
    EventLogSender::ResetForTests();
    EventLogSender::Instance().LogEvent("game_open", "1", {});
    EXPECT_EQ(platform::Services::LocalAttribution()->journal().Size(), 0u);
    EXPECT_TRUE(Logged("eventName :game_open----key : 1"));

    // After Init both trackers carry it: social (once started), then attribution.
    EventLogSender::Instance().Init("group_1");
    platform::Services::LocalSocial()->CompleteInit(true);
    EventLogSender::Instance().LogEvent("error_advenue", "3.25", {});
    auto social = platform::Services::LocalSocial()->journal().Of("LogAppEvent");
    ASSERT_EQ(social.size(), 1u);
    // Social receives the amount as 325 where attribution below keeps 3.25, so the two trackers
    // shape the same value differently.
    EXPECT_EQ(social[0].Text(), "LogAppEvent error_advenue {325: 325} = 1");
    auto attribution = platform::Services::LocalAttribution()->journal().Of("LogEvent");
    ASSERT_EQ(attribution.size(), 1u);
    EXPECT_EQ(attribution[0].Text(), "LogEvent error_advenue {3.25: 3.25}");
}

}  // namespace
