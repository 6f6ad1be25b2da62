#pragma once
// The hub fixture with the live events on top: a fresh pearl-rush manager and
// activity manager per test, the fake server's event routes, a player who has
// passed 20 levels, and a recorder of the numeric UI events.

#include <memory>
#include <string>
#include <vector>

#include "game/data/HubFixture.h"
#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/events/ServerGameData.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/startup/HotUpdateAssetsManager.h"

class EventsTest : public HubTest {
protected:
    static constexpr int64_t kNow = 1767225600;  // the fixture's wall clock: 2026-01-01 00:00:00 UTC

    void SetUp() override {
        HubTest::SetUp();
        ResetEvents();
        Http();
        PassLevels(20);
    }
    void TearDown() override {
        ResetEvents();
        HubTest::TearDown();
    }
    static void ResetEvents() {
        game::PearlRushManager::ResetForTests();
        game::RequestActivityManager::ResetForTests();
        game::ServerGameData::ResetForTests();
        game::VenomRaceManager::ResetForTests();
        game::VenomRaceHome::ResetForTests();
        game::UIEventDispatcher::ResetForTests();
    }

    // An open pearl rush for players past level 10, running an hour each way.
    static std::string PearlRushJson(int64_t id, int64_t start = kNow - 3600, int64_t end = kNow + 3600,
                                     int64_t forbidden = 0, const char* openLevel = "10-500") {
        const std::string n = std::to_string(id);
        return R"({"activityId":)" + n + R"(,"activityName":"pearl-)" + n + R"(","startTime":)" +
               std::to_string(start) + R"(,"endTime":)" + std::to_string(end) + R"(,"forbiddenTime":)" +
               std::to_string(forbidden) + R"(,"openLevel":")" + openLevel +
               R"(","hotUpdateAssetVersion":"3","groupingConfig":"g-1","awards":["88888,500;10001,1","88888,200",""]})";
    }
    static game::PearlRushConfig PearlRush(int64_t id, int64_t start = kNow - 3600, int64_t end = kNow + 3600,
                                           int64_t forbidden = 0, const char* openLevel = "10-500") {
        auto c = game::SaveDataSerializer::FromJson<game::PearlRushConfig>(
            PearlRushJson(id, start, end, forbidden, openLevel));
        return *c;
    }
    static game::PearlRushManager& Pearl() { return game::PearlRushManager::Instance(); }

    // Every dispatch of a UI event from now on, with its arguments as text.
    std::vector<std::string>& RecordUi(uint32_t id) {
        auto seen = std::make_shared<std::vector<std::string>>();
        m_uiRecords.push_back(seen);
        game::UIEventDispatcher::Instance().AddListener(
            id, game::UIEventHandler([raw = seen.get()](game::UIEventArgs& e) { raw->push_back(Text(e.param)); }));
        return *seen;
    }
    // "(false,1,1)": the ints and bools of an argument list.
    static std::string Text(const game::EventArgs& args) {
        std::string out = "(";
        for (size_t i = 0; i < args.size(); ++i) {
            if (i) out += ",";
            if (args.Is<bool>(i)) out += args.Get<bool>(i) ? "true" : "false";
            else if (args.Is<int>(i)) out += std::to_string(args.Get<int>(i));
            else out += args.TypeNameAt(i);
        }
        return out + ")";
    }

private:
    std::vector<std::shared_ptr<std::vector<std::string>>> m_uiRecords;
};
