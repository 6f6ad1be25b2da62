#pragma once
// The shape every meta feature of the player data hub follows:
//   1. a configuration model: the remote table first, the built-in text asset
//      "Configs/" + table name when that yields nothing (FeatureConfig::Load);
//   2. a saved record, loaded through SaveDataSerializer under the feature's key
//      and written back after every change;
//   3. a state worked out from the model, the record, the player's level and the time;
//   4. a countdown in whole seconds ticking once a second (FeatureCountdown);
//   5. events on GameEventBus when the state or the record changes.
// A feature's initialisation takes a configuration-only flag: set (as after a
// remote configuration update), only step 1 runs.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/run/Coroutine.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/TransformUIHelper.h"

namespace game {

struct FeatureConfig {
    static constexpr const char* kBuiltInFolder = "Configs/";

    // The model of a table (listKey "ValueList" for list tables, empty for one
    // object). Nothing when neither copy can be read; `failure` then says why
    // the built-in copy could not be used (unreadable texts are logged by the parser).
    template <class T>
    static std::optional<T> Load(const std::string& tableName, std::string_view listKey, std::string* failure) {
        if (auto remote = TransformUIHelper::ParseListConfig<T>(RemoteConfigCache::GetConfigText(tableName), listKey))
            return remote;
        const std::string path = kBuiltInFolder + tableName;
        auto text = engine::Resources::LoadText(path);
        std::optional<T> builtIn;
        if (text) builtIn = TransformUIHelper::ParseListConfig<T>(*text, listKey);
        if (!builtIn && failure) *failure = text ? "the built-in " + path + " cannot be read" : "no asset " + path;
        return builtIn;
    }
};

// A whole-second countdown: each second lowers the count by one and reports
// it; at zero it stops and runs the end action. Stopped when destroyed.
class FeatureCountdown {
public:
    using Tick = std::function<void(int seconds)>;
    using End = std::function<void()>;

    FeatureCountdown() = default;
    FeatureCountdown(const FeatureCountdown&) = delete;
    FeatureCountdown& operator=(const FeatureCountdown&) = delete;
    ~FeatureCountdown() { Stop(); }

    // Restarts with that many seconds; nothing runs for a count of 0 or less.
    void Start(int seconds, Tick onTick, End onEnd);
    void Stop();
    bool IsRunning() const { return m_running; }
    int Seconds() const { return m_seconds; }

private:
    void OnSecond();

    engine::CoroutineHandle m_timer;
    int m_seconds = 0;
    bool m_running = false;
    Tick m_onTick;
    End m_onEnd;
};

}  // namespace game
