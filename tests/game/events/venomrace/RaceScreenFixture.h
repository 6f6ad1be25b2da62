/*
 * Builds the world the race's screens need and offers helpers to drive them as a player would.
 * SetUp() resets the race singletons, mounts the "VenomRace" package and then writes an open race
 * straight into the manager, so a test starts with the race offered and not joined. From there
 * JoinAt() sets the stage, OpenPanel() or a call on the manager shows the panel under the shared
 * pop transform, and Tap() clicks its parts. The race, the layers and the packages are static
 * state, so TearDown() clears them before the base fixture ends.
 */
#pragma once
// The race's screens on the real panel manager and the reward popup: the
// "VenomRace" package read from its sources (the simulated package mode), a
// player past level 20, an open race (one day, the activity a week each way).

#include <cstdint>
#include <string>

#include "engine/assets/AssetPackages.h"
#include "engine/core/Log.h"
#include "engine/ui/EventData.h"
#include "game/analytics/EventLogSender.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/events/venomrace/VenomRaceWin.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/rewards/RewardPopupFixture.h"
#include "game/support/RecordingTracker.h"

class RaceScreenTest : public RewardPopupTest {
protected:
    static constexpr int64_t kNow = 1767225600;
    static constexpr int64_t kWeek = 7 * 86400;

    void SetUp() override {
        RewardPopupTest::SetUp();
        game::VenomRaceManager::ResetForTests();
        game::VenomRaceHome::ResetForTests();
        game::PlayerDataHub::LoadPassedLevels();
        game::PlayerDataHub::MarkLevelsPassedUpTo(20);
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        pop = engine::GameObject::Find("PopPnl")->transform();
        // The race code finds its parent layer through this static, which must point at the same
        // object the helpers search. TearDown() sets it back to null so that it does not outlive
        // the scene.
        game::UILayers::s_popPanel = pop;
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        game::EventLogSender::ResetForTests();
        // Attached after the sender's reset, so the tracker belongs to the sender this test uses
        // and its list starts empty.
        analytics = RecordingTracker::Attach();
        MountPackage();
        // Written directly, without UpdateRaceConfig() and its checks, so a test can set up any
        // window it likes. The ready flag is also set by hand, because IsEntranceVisible(true)
        // asks for the package.
        Race().Config() = Config(1);
        Race().HotUpdateIsReady = true;
    }
    void TearDown() override {
        game::UILayers::s_popPanel = nullptr;
        game::VenomRaceManager::ResetForTests();
        engine::AssetPackages::ResetForTests();
        game::EventLogSender::ResetForTests();
        RewardPopupTest::TearDown();
    }
    static void MountPackage() {
        engine::AssetPackages::Initialize();
        auto package = engine::AssetPackages::CreatePackage("VenomRace");
        engine::InitializeParameters params;
        params.playMode = engine::EPlayMode::EditorSimulateMode;
        auto op = package->InitializeAsync(std::move(params));
        // Initialization moves on with the frames, so they have to be run while waiting. After 20
        // frames without a result the check below reports the operation's own error.
        for (int i = 0; i < 20 && !op->IsDone(); ++i) Frame();
        ASSERT_EQ(op->Status, engine::EOperationStatus::Succeed) << op->Error;
    }
    static game::VenomRaceConfig Config(int64_t id, int64_t start = kNow - kWeek, int64_t end = kNow + kWeek) {
        game::VenomRaceConfig c;
        c.activityId = id;
        c.startTime = start;
        c.endTime = end;
        c.openLevel = "10-500";
        // In minutes: 1440 * 60 = 86400 s, one day from the sign-up.
        c.challengeTime = 1440;
        return c;
    }
    static game::VenomRaceManager& Race() { return game::VenomRaceManager::Instance(); }
    static game::PlayerVenomRaceData& State() { return Race().State(); }

    // Signed up, at a stage, with a number of finishers.
    static void JoinAt(int32_t stage, int32_t finishers = 8) {
        // Signs up through the manager first, so that the deadline and the join flag are real,
        // then overwrites the stage and the counts and saves. With 8 finishers the counts are 100,
        // 80, 59, 37, 20, 11, 8, 8; they must be set together with the finishers, since the last
        // entry is that number.
        ASSERT_TRUE(Race().SignUp());
        State().currentLevel = stage;
        State().lastWinPersonCount = finishers;
        State().perTurnWinPersonCount = game::VenomRaceManager::StageCounts(finishers, 92);
        Race().SaveRaceData();
    }
    static game::VenomRacePanel* OpenPanel() {
        engine::GameObject* go =
            game::PanelMgr::Instance().ShowPanelPsdModules("VenomRace", pop, game::VenomRaceManager::kPanelPath);
        return go ? go->GetComponent<game::VenomRacePanel>() : nullptr;
    }
    // Finds a panel that the code under test opened itself, such as after a won level. It looks at
    // the direct children of pop only and returns the first match, or null.
    static game::VenomRacePanel* CurrentPanel() {
        for (engine::Transform* t : pop->children())
            if (auto* p = t->gameObject()->GetComponent<game::VenomRacePanel>()) return p;
        return nullptr;
    }
    // Calls the click handler directly, so neither position nor overlap matters, but the object
    // must have a listener of its own. This name hides the Tap() of RewardPopupTest, which has to
    // be called with its class name.
    static void Tap(engine::GameObject* go) {
        ASSERT_NE(go, nullptr);
        auto* listener = go->GetComponent<game::modules::UIEventListener>();
        ASSERT_NE(listener, nullptr) << go->name() << " takes no taps";
        engine::PointerEventData e;
        listener->OnPointerClick(e);
    }
    static int ActiveSlots(game::VenomRacePage* page) {
        int n = 0;
        for (auto& slot : page->headFrames) n += slot && slot->activeSelf() ? 1 : 0;
        return n;
    }
    static int LogCount(const std::string& part) {
        int n = 0;
        for (const std::string& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    static inline engine::Transform* pop = nullptr;
    std::shared_ptr<std::vector<std::string>> analytics;
};
