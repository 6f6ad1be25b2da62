/*
 * Builds the scene, stores and hooks that the reward popups need, and gives tests the steps to
 * drive them. A test shows a popup, lets Until() run frames until a state is reached, taps, and
 * then reads Count(), Pending() and the recorded events. The managers and hooks are global, so
 * TearDown() resets what SetUp() installed, or one test would leak into the next. A fixture built
 * on this one has to call the base SetUp() before it touches a manager.
 */
#pragma once
// The reward popups on the real panel manager and assets: a 720 x 1280 canvas
// with the popup layer, the item and energy stores on a stopped wall clock, a
// scripted rewarded video, and the claim events recorded as text.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/RewardTipUPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "platform/Services.h"

class RewardPopupTest : public game::testing::UITest {
protected:
    // The order matters: the stopped clock and the config table are in place before the energy and
    // item managers start, and the popup layer exists before the panel manager is added.
    void SetUp() override {
        UITest::SetUp();
        clock = std::make_shared<engine::FakeWallClock>();
        engine::Clock::Set(clock);
        platform::Services::ResetForTests();
        game::ProgressionAnalytics::Initialize();
        SetTables(R"({"appConfig":{"UseEndlessEnergyModel":0}})");
        canvas = MakeCanvas();
        engine::GameObject* ui = Child(canvas, "GameUI");
        ui->rectTransform()->SetAnchors({0, 0}, {1, 1});
        ui->rectTransform()->SetSizeDelta({0, 0});
        engine::GameObject* pop = Child(ui->transform(), "PopPnl");
        pop->rectTransform()->SetAnchors({0, 0}, {1, 1});
        pop->rectTransform()->SetSizeDelta({0, 0});
        ui->AddComponent<game::PanelMgr>();
        game::EnergyManager::Instance().InitEnergy(true);
        game::ItemManager::Instance().InitItem();
        auto& ad = game::RewardAdHooks::Get();
        // Both hooks read the flags when they are called, so a test can still change videoReady or
        // videoWatched after SetUp(). They hold a pointer to this fixture, which is why TearDown()
        // clears them.
        ad.isVideoReady = [this] { return videoReady; };
        ad.showVideo = [this](const std::string& placement, std::function<void(bool)> done) {
            placements.push_back(placement);
            // Reports the result before returning, so an ad finishes within the press and takes no
            // frames.
            done(videoWatched);
            return true;
        };
        for (const char* name : {"CoinItemClaim", "EnergyClaim", "PropItemClaim"}) Record(name);
    }
    void TearDown() override {
        // The popups are reset first, while the managers they work with still exist. The fake
        // clock is removed last, so the teardown before it still runs on it.
        game::RewardClaimPanel::ResetForTests();
        game::RewardTipUPanel::ResetForTests();
        game::RewardAdHooks::Get() = {};
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        game::ConfigRegistry::ResetForTests();
        platform::Services::ResetForTests();
        UITest::TearDown();
        engine::Clock::Set(nullptr);
    }
    // Takes a JSON object whose top-level members are tables. {"appConfig":{...}} sets one config
    // value named appConfig and then reloads the configs. The text must parse, since the tree is
    // used directly.
    static void SetTables(const std::string& json) {
        auto tree = game::SaveDataSerializer::ParseTree(json);
        for (const auto& member : tree->members()) game::RemoteConfigCache::SetConfigValue(member.first, *tree);
        game::ConfigRegistry::LoadAllConfigs();
    }
    void Record(const char* eventName) {
        // The listener keeps a reference into the map. Entries of a std::map stay where they are
        // when others are added, so it remains valid as long as its own entry is not erased.
        auto& seen = events[eventName];
        game::GameEventBus::Instance().AddListener(eventName, [&seen](game::EventArgs& args) {
            std::string line;
            // Joins the arguments with commas: an id and a flag become "88888,false", an event
            // without arguments becomes an empty string, and other types show as "?".
            for (size_t i = 0; !args.isNone() && i < args.size(); ++i) {
                if (i) line += ",";
                if (args.Is<int32_t>(i)) line += std::to_string(args.Get<int32_t>(i));
                else if (args.Is<bool>(i)) line += args.Get<bool>(i) ? "true" : "false";
                else line += "?";
            }
            seen.push_back(line);
        });
    }
    static int32_t Count(int32_t id) {
        // Energy is given out under an item id but kept by its own manager, so this id is looked
        // up there. An item with no record counts as 0.
        if (id == 99999) return game::EnergyManager::Instance().m_EnergyData().Energy;
        const game::TimedItemData* r = game::ItemManager::Instance().GetItemData(id);
        return r ? r->Num : 0;
    }
    static int32_t Pending(int32_t id) {
        const auto& cache = game::ItemManager::Instance().m_listCacheRewardItem();
        if (!cache) return 0;
        // Returns the amount of the first entry with this id, not a sum over the list.
        for (const game::RewardItem& r : *cache)
            if (r.ItemID == id) return r.ItemValue;
        return 0;
    }
    // Accepts null and answers false, and an active object under an inactive parent is also false.
    static bool Active(engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
    // Calls the click handlers directly, with no touch input involved, so the test has to wait for
    // the right state first.
    static void Tap(game::RewardClaimPanel* p) { p->ExBtn_Claim->onClick().Invoke(); }
    // Frames until the condition holds; the seconds it took (or -1 past the limit).
    template <class F> static float Until(F&& condition, float limit = 6.0f) {
        float t = 0;
        while (!condition()) {
            if (t > limit) return -1;
            Frame();
            t += kDt;
        }
        return t;
    }

    std::shared_ptr<engine::FakeWallClock> clock;
    engine::Transform* canvas = nullptr;
    bool videoReady = true;
    bool videoWatched = true;
    std::vector<std::string> placements;
    std::map<std::string, std::vector<std::string>> events;
};
