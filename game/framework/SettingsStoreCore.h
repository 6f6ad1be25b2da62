#pragma once
// What LocalSaveStore and PrefsStore share: how each kind of value is held in
// the engine's stored settings, and the flush to disk, at most once a second.
//
// A write inside the second after a flush is not lost: it is flushed by a
// delayed call once the second has passed, and every store flushes at once when
// the application is paused, loses focus or quits.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/run/Scheduler.h"
#include "engine/storage/Settings.h"

namespace game {

class SettingsStoreCore {
public:
    static constexpr float SAVE_TIME_INTERVAL = 1.0f;

    enum class Kind { Int, Bool, Float, Text, WideNumber, Unsupported };

    // Integers up to 32 bits are integer settings, flags the integers 1 and 0,
    // floats float settings, texts text settings; 64-bit integers, unsigned
    // 32-bit integers and doubles are held as their decimal text.
    template <class T> static constexpr Kind KindOf() {
        using D = std::decay_t<T>;
        if constexpr (std::is_same_v<D, bool>) return Kind::Bool;
        else if constexpr (std::is_integral_v<D> && (sizeof(D) < 4 || (sizeof(D) == 4 && std::is_signed_v<D>)))
            return Kind::Int;
        else if constexpr (std::is_integral_v<D> || std::is_same_v<D, double>) return Kind::WideNumber;
        else if constexpr (std::is_same_v<D, float>) return Kind::Float;
        else if constexpr (std::is_same_v<D, std::string>) return Kind::Text;
        else return Kind::Unsupported;
    }

    // False (and nothing stored) for an unsupported kind.
    template <class T> static bool Write(const std::string& key, const T& value) {
        constexpr Kind k = KindOf<T>();
        if constexpr (k == Kind::Int) engine::Settings::SetInt(key, static_cast<int>(value));
        else if constexpr (k == Kind::Bool) engine::Settings::SetInt(key, value ? 1 : 0);
        else if constexpr (k == Kind::Float) engine::Settings::SetFloat(key, value);
        else if constexpr (k == Kind::Text) engine::Settings::SetString(key, value);
        else if constexpr (k == Kind::WideNumber) engine::Settings::SetString(key, WideToText(value));
        return k != Kind::Unsupported;
    }

    // The stored value, or the default when the key holds nothing; the default
    // unchanged for an unsupported kind.
    template <class T> static T Read(const std::string& key, const T& defaultValue) {
        constexpr Kind k = KindOf<T>();
        if constexpr (k == Kind::Int)
            return static_cast<T>(engine::Settings::GetInt(key, static_cast<int>(defaultValue)));
        else if constexpr (k == Kind::Bool) return engine::Settings::GetInt(key, defaultValue ? 1 : 0) == 1;
        else if constexpr (k == Kind::Float) return engine::Settings::GetFloat(key, defaultValue);
        else if constexpr (k == Kind::Text) return engine::Settings::GetString(key, defaultValue);
        else if constexpr (k == Kind::WideNumber) {
            if (!engine::Settings::HasKey(key)) return defaultValue;
            T out{};
            return WideFromText(key, engine::Settings::GetString(key), out) ? out : defaultValue;
        } else {
            return defaultValue;
        }
    }

    // "Vector2" for engine::Vector2: the type's name without its namespaces.
    static std::string ShortTypeName(const std::type_info& t);

    explicit SettingsStoreCore(std::string name);
    ~SettingsStoreCore();
    SettingsStoreCore(const SettingsStoreCore&) = delete;
    SettingsStoreCore& operator=(const SettingsStoreCore&) = delete;

    // force: flush now, throttle time unchanged. Otherwise flush only when more
    // than a second of game time has passed since the last throttled flush.
    void Save(bool force);
    // After a value was stored: a throttled save, and a later flush if it was throttled.
    void AfterWrite();

    float saveTime() const { return m_saveTime; }
    bool hasPendingFlush() const { return m_pending; }

private:
    static std::string WideToText(int64_t v) { return std::to_string(v); }
    static std::string WideToText(uint64_t v) { return std::to_string(v); }
    static std::string WideToText(long long v) { return std::to_string(v); }
    static std::string WideToText(unsigned long long v) { return std::to_string(v); }
    static std::string WideToText(uint32_t v) { return std::to_string(v); }
    static std::string WideToText(double v) { return engine::ToText(v); }
    template <class T> static bool WideFromText(const std::string& key, const std::string& text, T& out) {
        bool ok = false;
        if constexpr (std::is_same_v<T, double>) {
            if (auto v = engine::ParseDouble(text)) {
                out = *v;
                ok = true;
            }
        } else if constexpr (std::is_signed_v<T>) {
            if (auto v = engine::ParseInt64(text)) {
                out = static_cast<T>(*v);
                ok = true;
            }
        } else {
            if (auto v = engine::ParseInt64(text);
                v && *v >= 0 && static_cast<uint64_t>(*v) <= std::numeric_limits<T>::max()) {
                out = static_cast<T>(*v);
                ok = true;
            }
        }
        if (!ok && !text.empty())
            engine::Log::Warning(
                engine::Format("Stored value {0} is \"{1}\", not a number; using the default", key, text));
        return ok;
    }

    void Flush();
    void ScheduleLateFlush();

    std::string m_name;
    float m_saveTime = 0;  // game time of the last throttled flush
    bool m_pending = false;
    engine::TimerHandle m_timer;
    std::vector<int> m_listeners;
    std::shared_ptr<SettingsStoreCore*> m_self;  // posted calls check it is still alive
};

}  // namespace game
