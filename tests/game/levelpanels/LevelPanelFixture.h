/*
 * Puts a level panel into a known world and lets a test script what the panel meets and read back
 * what it did. SetUp forgets stored data, builds the level through the base fixture, then loads
 * tables before the energy and item stores start. Tests change that world with SetTables,
 * SetEnergy and the two video flags. Results come back through the recorded reports, the watched
 * events, the requested ad placements and the small lookup helpers. TearDown resets the stores and
 * forgets the data once more, so nothing reaches the next test.
 */
#pragma once
// A level in play with the in-level display over it (FightUITest), the item
// and energy stores, the tables given as remote text, English texts, a
// scripted rewarded video, and the level reports recorded.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/storage/Settings.h"
#include "game/analytics/EventLogSender.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/SaveDataSerializer.h"
#include "game/fight/FightUIFixture.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PrefsStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/UserPrefsData.h"
#include "game/levelpanels/BoosterSelectorLink.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shop/ads/InterstitialAdHelper.h"
#include "game/support/RecordingTracker.h"

namespace game::testing {

class LevelPanelTest : public FightUITest {
protected:
    void SetUp() override {
        // Comes before the base set-up, so that the base already starts without old records or
        // tables.
        ForgetStoredData();
        FightUITest::SetUp();
        EventLogSender::ResetForTests();
        reports = RecordingTracker::Attach();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        // Switches the endless energy model off before the energy store is initialised under it.
        SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0}})");
        EnergyManager::Instance().InitEnergy(false);
        ItemManager::Instance().InitItem();
        GameController::eGameMode = GameMode::MainLine;
        BoosterSelectorLink::UseStandIn();
        InterstitialAdHelper::ResetForTests();
        auto& ad = RewardAdHooks::Get();
        // Reads the flag at the time of the call, so a test can change it at any point after
        // SetUp.
        ad.isVideoReady = [this] { return videoReady; };
        // Answers before it returns: the callback gets the watched flag inside the same call, so a
        // test need not wait for a video. The return value says that the video was shown, even
        // when it was not watched through.
        ad.showVideo = [this](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            done(videoWatched);
            return true;
        };
    }
    void TearDown() override {
        RewardClaimPanel::ResetForTests();
        ItemManager::ResetForTests();
        EnergyManager::ResetForTests();
        EventLogSender::ResetForTests();
        BoosterSelectorLink::UseStandIn();
        GameController::eGameMode = GameMode::None;
        FightUITest::TearDown();
        ForgetStoredData();
    }
    // Records and remote tables of earlier tests in this process are not this test's.
    static void ForgetStoredData() {
        UserPrefsData::ResetForTests();
        LocalSaveStore::ResetForTests();
        PrefsStore::ResetForTests();
        RemoteConfigCache::ResetForTests();
        engine::Settings::DiscardForTests();
    }
    // Each top-level name in the text is one table: {"appConfig":{...}} sets the single table
    // appConfig. The whole tree is passed along with each name. The text must parse to an object,
    // and the reload at the end makes the new values count.
    static void SetTables(const std::string& json) {
        auto tree = SaveDataSerializer::ParseTree(json);
        for (const auto& member : tree->members()) RemoteConfigCache::SetConfigValue(member.first, *tree);
        ConfigRegistry::LoadAllConfigs();
    }
    static void SetEnergy(int32_t energy) {
        auto& e = EnergyManager::Instance();
        // Energy is changed by a difference, not set outright: going from 5 to 2 adds -3.
        e.bAddEnergy(energy - e.m_EnergyData().Energy);
    }
    static int32_t Coins() {
        const TimedItemData* r = ItemManager::Instance().GetItemData(88888);
        // An item without a record counts as none owned.
        return r ? r->Num : 0;
    }
    // Recorded reports whose name starts with the text.
    int Reports(const std::string& name) const {
        int n = 0;
        // The equals sign closes the name, so asking for "win" counts "win=3" but not "winner=3".
        for (const std::string& line : *reports)
            if (line.rfind(name + "=", 0) == 0) ++n;
        return n;
    }
    template <class T> static T* Open() { return PanelMgr::Instance().GetPanel<T>(); }
    static bool IsOpen(const char* name) { return PanelMgr::Instance().GetPanelById(name) != nullptr; }
    static std::string TextAt(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Looks at the object's own flag only, so an active child of a hidden parent still counts as
    // active. A missing object counts as inactive.
    static bool ActiveAt(engine::Transform* root, const std::string& path) {
        engine::Transform* t = root ? root->Find(path) : nullptr;
        return t && t->gameObject()->activeSelf();
    }
    // Records the events' arguments as text.
    std::vector<std::string>& Watch(const char* eventName) {
        // The listener and the caller both keep this reference. It stays valid when other events
        // are added, because a std::map does not move its entries.
        auto& seen = events[eventName];
        GameEventBus::Instance().AddListener(eventName, [&seen](EventArgs& args) {
            std::string line;
            // An event without arguments skips the loop and is recorded as an empty line, so it
            // still counts as seen.
            for (size_t i = 0; !args.isNone() && i < args.size(); ++i) {
                if (i) line += ",";
                // Arguments are joined by commas: 3 and true become "3,true". A type not listed
                // here is recorded as a question mark, which keeps the positions of the others.
                if (args.Is<int32_t>(i)) line += std::to_string(args.Get<int32_t>(i));
                else if (args.Is<int>(i)) line += std::to_string(args.Get<int>(i));
                else if (args.Is<bool>(i)) line += args.Get<bool>(i) ? "true" : "false";
                else if (args.Is<SkillType>(i))
                    line += "skill" + std::to_string(static_cast<int>(args.Get<SkillType>(i)));
                else line += "?";
            }
            seen.push_back(line);
        });
        return seen;
    }

    bool videoReady = true;
    bool videoWatched = true;
    std::shared_ptr<std::vector<std::string>> reports;
    std::map<std::string, std::vector<std::string>> events;
};

}  // namespace game::testing
