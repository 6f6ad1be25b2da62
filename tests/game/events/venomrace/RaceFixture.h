#pragma once
// The live-events fixture with a fresh race manager: an open race for players
// past level 10 (id 1, one day long, the activity running a week each way),
// and helpers that play the level flow's calls.

#include <cstdint>
#include <string>

#include "../EventsFixture.h"
#include "engine/core/Log.h"
#include "game/GameComponents.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/startup/LiveEventHooks.h"

class RaceTest : public EventsTest {
protected:
    static constexpr int64_t kWeek = 7 * 86400;

    void SetUp() override {
        EventsTest::SetUp();
        ResetRace();
        game::RegisterGameComponents();  // fills the level hooks
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        ResetRace();
        EventsTest::TearDown();
    }
    static void ResetRace() {
        game::VenomRaceManager::ResetForTests();
        game::VenomRaceHome::ResetForTests();
    }
    static game::VenomRaceManager& Race() { return game::VenomRaceManager::Instance(); }
    static game::PlayerVenomRaceData& State() { return Race().State(); }

    static std::string RaceJson(int64_t id, int64_t challengeTime = 1440, int64_t start = kNow - kWeek,
                                int64_t end = kNow + kWeek) {
        return R"({"activityId":)" + std::to_string(id) + R"(,"startTime":)" + std::to_string(start) +
               R"(,"endTime":)" + std::to_string(end) + R"(,"openLevel":"10-500","challengeTime":)" +
               std::to_string(challengeTime) + R"(,"hotUpdateAssetVersion":"1"})";
    }
    static game::VenomRaceConfig RaceConfig(int64_t id, int64_t challengeTime = 1440, int64_t start = kNow - kWeek,
                                            int64_t end = kNow + kWeek) {
        return *game::SaveDataSerializer::FromJson<game::VenomRaceConfig>(RaceJson(id, challengeTime, start, end));
    }
    // The race offered and the player signed up.
    static void Join(int64_t id = 1) {
        Race().UpdateRaceConfig(RaceConfig(id));
        ASSERT_TRUE(Race().SignUp());
    }
    // A main-line level starts (the panel manager's hook).
    static void StartLevel() { game::LiveEventHooks::Run(game::LiveEventHooks::onMainLineLevelStart); }
    // The game is closed and started again: the record comes back from the store.
    static void Restart() {
        game::VenomRaceManager::ResetForTests();
        Race().LoadRaceData();
    }
    static int LogCount(const std::string& part) {
        int n = 0;
        for (const std::string& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
};
