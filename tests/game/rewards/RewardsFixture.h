#pragma once
// The item, energy and day-clock stores on a fresh data folder (the hub's
// fixture: stored settings, a stopped wall clock, the built-in tables), with
// the endless energy of new players switched off unless a test wants it, and
// every event of interest recorded as text.

#include <map>
#include <string>
#include <vector>

#include "game/data/HubFixture.h"
#include "game/data/RewardStoreHooks.h"
#include "game/data/TimedItemData.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardStores.h"
#include "game/rewards/TodayCountingDown.h"

class RewardsTest : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        ResetStores();
        SetAppConfig(R"({"UseEndlessEnergyModel":0})");
        game::RewardStores::Connect();
        for (const char* name : {"ItemChange", "EnergyRecovery", "EnergyVip", "TodayLeftCountingDown", "NextDay"})
            Record(name);
    }
    void TearDown() override {
        ResetStores();
        HubTest::TearDown();
    }
    static void ResetStores() {
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        game::TodayCountingDown::ResetForTests();
        game::RewardStoreHooks::Get() = {};
    }
    static void SetAppConfig(const std::string& json) {
        SetRemoteTable(game::ConfigRegistry::kAppConfig, json);
        game::ConfigRegistry::LoadAllConfigs();
    }
    static void SetEnergyConfig(const std::string& json) {
        SetRemoteTable(game::ConfigRegistry::kGlobalConfig, R"({"EnergyConfig":)" + json + "}");
        game::ConfigRegistry::LoadAllConfigs();
    }
    static std::string Stored(const char* key) { return game::LocalSaveStore::Instance().Get(key, std::string()); }
    static void Store(const char* key, const std::string& text) { game::LocalSaveStore::Instance().Set(key, text); }
    int64_t Now() const { return clock->UtcNowMilliseconds() / 1000; }

    // Each dispatch of the event as its arguments joined by ",".
    void Record(const char* eventName) {
        auto& seen = m_seen[eventName];
        game::GameEventBus::Instance().AddListener(eventName, [&seen](game::EventArgs& args) {
            std::string line;
            for (size_t i = 0; !args.isNone() && i < args.size(); ++i) {
                if (i) line += ",";
                if (args.Is<int32_t>(i)) line += std::to_string(args.Get<int32_t>(i));
                else if (args.Is<bool>(i)) line += args.Get<bool>(i) ? "true" : "false";
                else if (args.Is<game::TimedItemData>(i)) {
                    const auto& r = args.Get<game::TimedItemData>(i);
                    line += std::to_string(r.ItemId) + ":" + std::to_string(r.Num) + ":" + std::to_string(r.ExpireCD);
                } else line += "?";
            }
            seen.push_back(line);
        });
    }
    std::vector<std::string>& Seen(const char* eventName) { return m_seen[eventName]; }
    std::string Last(const char* eventName) {
        auto& v = m_seen[eventName];
        return v.empty() ? std::string("none") : v.back();
    }

    static game::ItemManager& Items() { return game::ItemManager::Instance(); }
    static game::EnergyManager& Energy() { return game::EnergyManager::Instance(); }

    // The process dies and starts again: stores forgotten, settings unflushed kept.
    void Restart() {
        Drop<game::ItemManager>();
        Drop<game::EnergyManager>();
        Drop<game::TodayCountingDown>();
    }
    template <class T> static void Drop() {
        if (T::bCheckExist()) engine::DestroyImmediate(T::Instance().gameObject());
        T::ResetForTests();
    }

private:
    std::map<std::string, std::vector<std::string>> m_seen;
};
