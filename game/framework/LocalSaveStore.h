#pragma once
// The game's own saved values over the engine's stored settings, every key
// under "grelby/". Integers, flags, floats and texts; whole records arrive as
// JSON text from the save-record serializer. Main thread only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/SettingsStoreCore.h"
#include "game/framework/Singleton.h"

namespace game {

class LocalSaveStore : public Singleton<LocalSaveStore> {
public:
    static constexpr const char* KEY_PREFIX = "grelby/";
    static constexpr float SAVE_TIME_INTERVAL = SettingsStoreCore::SAVE_TIME_INTERVAL;

    static std::string MakeKey(std::string_view key) {
        std::string k(KEY_PREFIX);
        k.append(key);
        return k;
    }

    // Stores the value and asks for a throttled flush. A kind the store cannot
    // hold is ignored: nothing stored, no flush.
    template <class T> void Set(const std::string& key, const T& value) {
        if (SettingsStoreCore::Write(MakeKey(key), value)) m_core.AfterWrite();
    }
    void Set(const std::string& key, const char* value) { Set(key, std::string(value ? value : "")); }
    void Set(const std::string& key, std::string_view value) { Set(key, std::string(value)); }

    // The value under the key in the kind of the default, or the default.
    template <class T> T Get(const std::string& key, const T& defaultValue) const {
        return SettingsStoreCore::Read(MakeKey(key), defaultValue);
    }
    // A null text as the default answers nothing at once, without reading the
    // store; any other text default reads the stored text, or gives the default.
    std::optional<std::string> Get(const std::string& key, const char* defaultValue) const {
        if (!defaultValue) return std::nullopt;
        return Get(key, std::string(defaultValue));
    }
    std::optional<std::string> Get(const std::string& key, std::nullptr_t) const { return std::nullopt; }

    bool HasKey(const std::string& key) const;
    // Removes the key's value (the next flush writes it).
    void DeleteKey(const std::string& key);
    // The stored keys that start with the prefix, without the store's own prefix.
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) const;
    void Save(bool force) { m_core.Save(force); }

    float saveTime() const { return m_core.saveTime(); }
    bool hasPendingFlush() const { return m_core.hasPendingFlush(); }

private:
    friend class Singleton<LocalSaveStore>;
    LocalSaveStore() : m_core("LocalSaveStore") {}
    SettingsStoreCore m_core;
};

}  // namespace game
