/*
 * Checks the services reached through static calls: seeded random streams, the wall clock, text
 * resources and the log. Their state outlives a single call, so the tests first set what they
 * depend on, such as the master seed, a fake clock or an emptied log capture. Asynchronous loads
 * finish only when a frame is stepped.
 */
#include <thread>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "support/EngineFixture.h"

using namespace engine;

using Services = EngineTest;

TEST_F(Services, RandomRangesAndSeparateStreams) {
    Random::SetMasterSeed(7);
    auto& g = Random::Stream(RandomStreams::Gameplay);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        int v = g.Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);  // the upper bound is never drawn
        // With 2000 draws from three values, missing either end is practically impossible, and the
        // fixed seed makes the outcome repeatable.
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = g.Range(1.0f, 2.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 2.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // Equal bounds leave no value below the upper one; the result is then the bound itself.
    EXPECT_EQ(g.Range(5, 5), 5);

    // Cosmetic draws do not disturb the gameplay sequence.
    Random::SetMasterSeed(99);
    std::vector<int> plain, mixed;
    for (int i = 0; i < 20; ++i) plain.push_back(Random::Stream(RandomStreams::Gameplay).Range(0, 1000));
    // The same master seed restarts the gameplay sequence, so both lists begin at the same point.
    Random::SetMasterSeed(99);
    for (int i = 0; i < 20; ++i) {
        Random::Stream(RandomStreams::Cosmetic).Range(0, 1000);
        mixed.push_back(Random::Stream(RandomStreams::Gameplay).Range(0, 1000));
    }
    EXPECT_EQ(plain, mixed);
}

TEST_F(Services, CivilDatesAndTheFakeClock) {
    auto fake = std::make_shared<FakeWallClock>();
    fake->SetSeconds(Clock::FromCivil(2026, 12, 31, 23, 59, 59));
    // An hour ahead of UTC, 23:59:59 on 31 December becomes 00:59:59 on 1 January, which carries
    // through hour, day, month and year at once.
    fake->SetOffset(3600);
    Clock::Set(fake);
    CivilTime local = Clock::LocalNow();
    EXPECT_EQ(local.year, 2027);
    EXPECT_EQ(local.month, 1);
    EXPECT_EQ(local.day, 1);
    EXPECT_EQ(local.hour, 0);
    CivilTime utc = Clock::UtcNow();
    EXPECT_EQ(utc.dayOfWeek, 4);  // 2026-12-31 is a Thursday
    // Days of the year count from 1, as the last day of a common year is 365.
    EXPECT_EQ(utc.dayOfYear, 365);
    // One second before the epoch is still in 1969, so negative seconds must round down to the
    // previous day, not towards zero.
    EXPECT_EQ(Clock::ToCivil(-1).year, 1969);
    Clock::Set(nullptr);
}

TEST_F(Services, TextAssetsSyncAsyncAndByFolder) {
    EXPECT_EQ(Resources::LoadText("Texts/a"), "hello");
    auto all = Resources::ListFolder("Texts", std::type_index(typeid(TextAsset)));
    EXPECT_EQ(all, (std::vector<std::string>{"Texts/a", "Texts/b"}));
    std::shared_ptr<TextAsset> got;
    auto req = Resources::LoadAsync<TextAsset>("Texts/b", [&](std::shared_ptr<TextAsset> a) { got = a; });
    // The callback and isDone wait for the next frame, so a caller can store the request before
    // its result arrives.
    EXPECT_FALSE(req->isDone);
    Frames(1);
    ASSERT_TRUE(req->isDone);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text(), "{\"x\":1}");
    EXPECT_EQ(Resources::Load<JsonAsset>("Texts/b")->json()["x"], 1);
    // Missing assets are reported once per path.
    Log::ClearCaptured();
    Resources::LoadText("Texts/none");
    Resources::LoadText("Texts/none");
    int lines = 0;
    for (auto& l : Log::Captured()) lines += l.find("Texts/none") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(Services, LogListenersHearEveryThread) {
    std::mutex mu;
    std::vector<std::string> heard;
    // The lock guards the vector in case the callback runs on the thread that logs.
    int id = Log::AddListener([&](const std::string& m, const std::string&, LogType t) {
        std::lock_guard lk(mu);
        if (t == LogType::Error) heard.push_back(m);
    });
    std::thread a([] { Log::Error("from worker"); });
    // Joining before the next error fixes the order of the two messages.
    a.join();
    Log::Error("from main");
    Log::RemoveListener(id);
    Log::Error("unheard");
    EXPECT_EQ(heard, (std::vector<std::string>{"from worker", "from main"}));
}
