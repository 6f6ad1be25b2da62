/*
 * Builds the full key, decides at compile time whether the value type can be stored, and leaves
 * reading, writing and flush timing to the settings core. The text overloads turn their argument
 * into std::string and join the same templates.
 */
#pragma once
// Typed stored settings under prefix + "/" + key (callers pass the empty
// prefix, so keys read "/user_id"). Shares the engine storage with
// LocalSaveStore; a flush by either writes everything. Save(false) is also
// called every frame, which flushes about once a second.

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/Log.h"
#include "game/framework/SettingsStoreCore.h"
#include "game/framework/Singleton.h"

namespace game {

class PrefsStore : public Singleton<PrefsStore> {
public:
    static constexpr float SAVE_TIME_INTERVAL = SettingsStoreCore::SAVE_TIME_INTERVAL;

    // The slash is added even for an empty prefix; changing that would lose touch with values
    // already stored. Prefix "a" and key "b" give "a/b".
    static std::string MakeKey(std::string_view key, std::string_view prefix) {
        std::string k(prefix);
        k.push_back('/');
        k.append(key);
        return k;
    }

    template <class T> T Get(const std::string& key, const T& defaultValue, std::string_view prefix = {}) const {
        // An unsupported type still compiles: the discarded branch is not instantiated, and the
        // call logs and returns the default.
        if constexpr (SettingsStoreCore::KindOf<T>() == SettingsStoreCore::Kind::Unsupported) {
            engine::Log::Error(SettingsStoreCore::ShortTypeName(typeid(T)) + "__ PlayPrefs中没有此数据类型，请检查");
            return defaultValue;
        } else {
            return SettingsStoreCore::Read(MakeKey(key, prefix), defaultValue);
        }
    }
    std::string Get(const std::string& key, const char* defaultValue, std::string_view prefix = {}) const {
        // A null pointer becomes empty text, as std::string must not be built from null.
        return Get(key, std::string(defaultValue ? defaultValue : ""), prefix);
    }

    template <class T> void Set(const std::string& key, const T& value, std::string_view prefix = {}) {
        if constexpr (SettingsStoreCore::KindOf<T>() == SettingsStoreCore::Kind::Unsupported) {
            engine::Log::Error(SettingsStoreCore::ShortTypeName(typeid(T)) + "___ PlayPrefs 不兼容此类型");
        } else {
            SettingsStoreCore::Write(MakeKey(key, prefix), value);
            // Tells the core about the write; an unsupported type never gets here.
            m_core.AfterWrite();
        }
    }
    void Set(const std::string& key, const char* value, std::string_view prefix = {}) {
        Set(key, std::string(value ? value : ""), prefix);
    }
    // Without this overload the template would deduce string_view as the stored type.
    void Set(const std::string& key, std::string_view value, std::string_view prefix = {}) {
        Set(key, std::string(value), prefix);
    }

    bool HasKey(const std::string& key, std::string_view prefix = {}) const;
    void Save(bool force) { m_core.Save(force); }

    float saveTime() const { return m_core.saveTime(); }
    bool hasPendingFlush() const { return m_core.hasPendingFlush(); }

private:
    // Lets the base class reach the private constructor.
    friend class Singleton<PrefsStore>;
    PrefsStore() : m_core("PrefsStore") {}
    SettingsStoreCore m_core;
};

}  // namespace game
