// The game-service configuration, its debug gate and the server clock.

#include <gtest/gtest.h>

#include "LaunchTestFixture.h"
#include "engine/core/Time.h"
#include "game/startup/GameService.h"

using namespace game;

namespace {

// Replaces the server-time request with a stub that counts each call in requests and parks its
// callback in lastDone. A test then decides when and how the server answers, and a request stays
// in flight until Reply or Fail is called.
class GameServiceTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // Installed before the test body calls OnInit, because OnInit sends the first request
        // itself.
        GameService::SetServerTimeRequest([this](HttpService::ServerTimeCallback done) {
            ++requests;
            lastDone = done;
        });
    }
    // Has to run before the OnInit it should affect, since that call reads the configuration
    // asset.
    static void UseConfig(const std::string& dir) {
        engine::Resources::SetRoots(
            {game::testing::LaunchFixtureRoot() + "/" + dir, game::testing::LaunchFixtureRoot()});
    }
    int requests = 0;
    HttpService::ServerTimeCallback lastDone;
    // Needs an earlier request, as lastDone stays empty until the stub has run.
    void Reply(int64_t seconds) { lastDone(true, seconds); }
    void Fail() { lastDone(false, 0); }
};

TEST_F(GameServiceTest, MissingConfigurationLeavesDebugOnWithTestDefaults) {
    GameService& s = GameService::Instance();
    s.OnInit();
    EXPECT_TRUE(LogContains(" --GameServiceConfig-- 游戏配置初始化失败"));
    EXPECT_TRUE(GameService::isDebug());
    EXPECT_FALSE(GameService::IsDebugConfigured());
    EXPECT_EQ(s.GetRunEnvironment(), ServerEnvironment::testEnvironment);
    EXPECT_EQ(s.GetGameName(), "testModel");
}

TEST_F(GameServiceTest, ConfigurationAssetSetsTheGateAndTheNames) {
    UseConfig("withconfig");
    GameService& s = GameService::Instance();
    s.OnInit();
    EXPECT_FALSE(LogContains("游戏配置初始化失败"));
    EXPECT_FALSE(GameService::isDebug());
    EXPECT_FALSE(GameService::IsDebugConfigured());
    EXPECT_EQ(s.GetRunEnvironment(), ServerEnvironment::productionEnvironment);
    EXPECT_EQ(s.GetGameName(), "BubbleTest");
    EXPECT_TRUE(s.UseHotUpdateHostServer());
}

TEST_F(GameServiceTest, BrokenConfigurationCountsAsMissing) {
    UseConfig("brokenconfig");
    GameService::Instance().OnInit();
    EXPECT_TRUE(LogContains("游戏配置初始化失败"));
    EXPECT_TRUE(GameService::isDebug());
}

TEST_F(GameServiceTest, SecondInitOnlyRetriesTheAsset) {
    GameService& s = GameService::Instance();
    s.OnInit();
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(s.isInit());
    UseConfig("withconfig");
    // The second call finds the asset now in reach and takes its name, but sends no further time
    // request.
    s.OnInit();
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(s.GetGameName(), "BubbleTest");
}

TEST_F(GameServiceTest, ServerReplySetsTheClockAndFailuresKeepIt) {
    GameService& s = GameService::Instance();
    s.OnInit();
    EXPECT_TRUE(s.isUpdateserverTime());
    Reply(1234);
    EXPECT_EQ(GameService::serverTimestamp(), 1234);
    EXPECT_FALSE(s.isUpdateserverTime());

    s.RequestServerTime();
    Fail();
    EXPECT_EQ(GameService::serverTimestamp(), 1234);
    EXPECT_FALSE(s.isUpdateserverTime());

    s.RequestServerTime();
    // A reply marked as good but carrying a negative time counts as a failure: 1234 stays and the
    // request is over.
    lastDone(true, -5);
    EXPECT_EQ(GameService::serverTimestamp(), 1234);
    EXPECT_FALSE(s.isUpdateserverTime());
}

TEST_F(GameServiceTest, ClockCarriesTheRemainderBetweenSeconds) {
    GameService& s = GameService::Instance();
    s.OnInit();
    Reply(1000);
    // At 0.3 s a frame the sum reaches a full second at 1.2, 1.1 and 1.0, leaving remainders of
    // 0.2, 0.1 and 0.
    Frames(10, 0.3f);  // 3.0 s of play; dropping the excess would count only 2
    EXPECT_EQ(GameService::serverTimestamp(), 1003);
    EXPECT_NEAR(s.updateServicedeltaTime(), 0.0f, 1e-4f);

    // A faster game speed leaves the clock on real time.
    engine::Time::SetTimeScale(4.0f);
    // At scale 4 these frames are 12 s of scaled time, yet the clock gains 3.
    Frames(10, 0.3f);
    engine::Time::SetTimeScale(1.0f);
    EXPECT_EQ(GameService::serverTimestamp(), 1006);
}

TEST_F(GameServiceTest, ClockStaysUnsetUntilTheFirstReply) {
    GameService::Instance().OnInit();
    Frames(10, 0.3f);
    EXPECT_EQ(GameService::serverTimestamp(), 0);
}

TEST_F(GameServiceTest, ServerTimeIsAskedAgainEvery1800Seconds) {
    GameService::Instance().OnInit();
    // The first request must end before the interval can send another. 1799 s is just short of it,
    // and 1.5 s more passes 1800.
    Fail();
    engine::Engine::Get().RunSeconds(1799.0f, 0.25f);
    EXPECT_EQ(requests, 1);
    engine::Engine::Get().RunSeconds(1.5f, 0.25f);
    EXPECT_EQ(requests, 2);
    // The counter runs on while a request is in flight, but no second one goes out.
    engine::Engine::Get().RunSeconds(1800.5f, 0.25f);
    EXPECT_EQ(requests, 2);
    Fail();
    engine::Engine::Get().RunSeconds(1800.5f, 0.25f);
    EXPECT_EQ(requests, 3);
}

TEST_F(GameServiceTest, TimeInBackgroundIsAddedInWholeSeconds) {
    GameService& s = GameService::Instance();
    s.OnInit();
    Reply(5000);
    auto& t = engine::Time::State();
    struct Case {
        double away;
        int64_t added;
        bool pauseKept;
    };
    // 0.6 s away truncates to nothing and keeps the pause mark; 125.9 s adds 125 rather than 126
    // and clears it.
    for (const Case& c : {Case{0.6, 0, true}, Case{125.9, 125, false}}) {
        const int64_t before = GameService::serverTimestamp();
        // Real time is set by hand around the two focus calls and no frame runs between them, so
        // the clock can move only by the time away.
        t.realtimeSinceStartup = 10.0;
        s.OnApplicationFocus(false);
        t.realtimeSinceStartup = 10.0 + c.away;
        s.OnApplicationFocus(true);
        EXPECT_EQ(GameService::serverTimestamp() - before, c.added) << c.away;
        EXPECT_EQ(s.lastPauseTimes() != 0, c.pauseKept) << c.away;
    }
}

TEST_F(GameServiceTest, FocusIsIgnoredWithoutAClockOrDuringARequest) {
    GameService& s = GameService::Instance();
    s.OnInit();  // request in flight, clock 0
    auto& t = engine::Time::State();
    t.realtimeSinceStartup = 10.0;
    s.OnApplicationFocus(false);
    EXPECT_EQ(s.lastPauseTimes(), 0.0f);
    // With the clock now set, the request opened next is the one reason left to ignore the second
    // loss of focus.
    Reply(5000);
    s.RequestServerTime();
    s.OnApplicationFocus(false);
    EXPECT_EQ(s.lastPauseTimes(), 0.0f);
}

}  // namespace
