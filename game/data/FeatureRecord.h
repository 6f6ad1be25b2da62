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

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/run/Coroutine.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/framework/ui/TransformUIHelper.h"

namespace game {

struct FeatureConfig {
    static constexpr const char* kBuiltInFolder = "Configs/";

    // The model of a table (listKey "ValueList" for list tables, empty for one
    // object). Nothing when neither copy can be read; `failure` then says why
    // the built-in copy could not be used (unreadable texts are logged by the parser).
    template <class T>
    static std::optional<T> Load(const std::string& tableName, std::string_view listKey, std::string* failure) {
        return Load<T>(tableName, tableName, listKey, failure);
    }
    // The same where the server's key and the built-in asset's name differ. A
    // remote model that `usable` refuses counts as none.
    template <class T, class Usable = bool (*)(const T&)>
    static std::optional<T> Load(const std::string& remoteKey, const std::string& builtInName, std::string_view listKey,
                                 std::string* failure, Usable usable = AnyModel<T>) {
        auto remote = LoadRemote<T>(remoteKey, listKey);
        if (remote && usable(*remote)) return remote;
        const std::string path = kBuiltInFolder + builtInName;
        auto text = engine::Resources::LoadText(path);
        std::optional<T> builtIn;
        if (text) builtIn = TransformUIHelper::ParseListConfig<T>(*text, listKey);
        if (!builtIn && failure) *failure = text ? "the built-in " + path + " cannot be read" : "no asset " + path;
        return builtIn;
    }
    // The model into the feature's slot; when neither copy can be read the slot
    // is empty (the feature stays closed) and the failure is logged after the
    // feature's message.
    template <class T, class Usable = bool (*)(const T&)>
    static void LoadOrLog(std::optional<T>& model, const std::string& remoteKey, const std::string& builtInName,
                          std::string_view listKey, std::string_view errorPrefix, Usable usable = AnyModel<T>) {
        std::string failure;
        model = Load<T>(remoteKey, builtInName, listKey, &failure, usable);
        if (!model) engine::Log::Error(std::string(errorPrefix) + failure);
    }
    // The server's copy only (features without a built-in table); nothing without one.
    template <class T> static std::optional<T> LoadRemote(const std::string& remoteKey, std::string_view listKey) {
        return TransformUIHelper::ParseListConfig<T>(RemoteConfigCache::GetConfigText(remoteKey), listKey);
    }

private:
    template <class T> static bool AnyModel(const T&) { return true; }
};

// Counts and sums of the records, held at the ends of the 32-bit range instead of overflowing.
inline int32_t ClampToInt32(int64_t v) {
    return static_cast<int32_t>(
        std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
inline int32_t AddClamped(int32_t a, int32_t b) { return ClampToInt32(static_cast<int64_t>(a) + b); }

// The record in the slot, loaded from its key on first use (fresh when none is stored).
template <class T> T& EnsureRecord(std::optional<T>& slot, const char* key) {
    if (!slot) slot = SaveDataSerializer::Instance().Load<T>(key);
    return *slot;
}
// Writes the record under its key; nothing while it is absent.
template <class T> void SaveRecord(const std::optional<T>& slot, const char* key) {
    if (slot) SaveDataSerializer::Instance().Save(key, *slot);
}

// Both Unix times fall on the same calendar date in the device's time zone.
bool IsSameLocalDate(int64_t a, int64_t b);

// Where `now` stands in a season's window [start, end]: before it (seconds to
// the start), inside it (seconds to the end, 0 in its last second) or after it.
struct SeasonWindow {
    enum class Phase { WaitToStart = 0, Going = 1, Ended = 2 };
    Phase phase = Phase::Ended;
    int32_t seconds = 0;
    static SeasonWindow At(int64_t start, int64_t end, int64_t now);
};

// The open test of "a" or "a-b" level texts: empty is open to every level;
// otherwise the level is at least a and, when b is given, at most b (numbers
// that do not parse read as 0).
bool IsLevelInOpenRange(const std::string& openLevel, int32_t level);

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
    // A feature's countdown from its seconds field: each second lowers the field
    // and tells the listeners; at 0 the end action runs.
    void Start(int32_t& secondsLeft, std::function<void()> notify, End onEnd) {
        Start(
            secondsLeft,
            [&secondsLeft, notify = std::move(notify)](int s) {
                secondsLeft = s;
                notify();
            },
            std::move(onEnd));
    }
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
