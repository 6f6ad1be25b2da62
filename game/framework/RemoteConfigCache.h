#pragma once
// Configuration tables delivered by the game server, kept in the local save
// store so they survive restarts and override the built-in tables. Each table's
// text lives under "rmt_" + key, the versions as one JSON object under
// "rmt_dataVersion". What the server may store is bounded (Limits): the number
// of tables, the length of a key and of a text; past them nothing is stored.
// Main thread only.

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/JsonNode.h"

namespace game {

class RemoteConfigCache {
public:
    static constexpr const char* RMT_DATAVERSION_KEY = "rmt_dataVersion";

    struct Limits {
        size_t maxTables = 128;
        size_t maxKeyBytes = 64;
        size_t maxValueBytes = size_t{1} << 20;
    };
    static void SetLimits(const Limits& limits);
    static const Limits& GetLimits();

    // Table key -> data version; empty when nothing or unreadable text is stored
    // (unreadable text is reset and logged).
    static std::map<std::string, int> LoadDataVersions();
    static std::string GetStoreKey(std::string_view key);
    // Refills the in-memory texts from the store: exactly the versioned keys.
    static void LoadConfigMap();
    // Keeps the member `key` of the value as the table's text (empty text when
    // the value is not an object holding it). False, and nothing stored, past the limits.
    static bool SetConfigValue(const std::string& key, const JsonNode& value);
    // The same with the member itself.
    static bool SetConfigMember(const std::string& key, const JsonNode& member);
    // The cached table text, or empty text (also whenever local configuration only is on).
    static std::string GetConfigText(const std::string& key);
    // Merges changed versions and drops withdrawn tables; stores the versions when
    // anything changed. Versions of keys past the limits are left out.
    static void UpdateDataVersions(const std::map<std::string, int>& changed,
                                   const std::vector<std::string>& withdrawn);
    // Removes stored tables and versions that are past the limits (left by an
    // older build); returns how many keys went.
    static int DropOversized();

    // The game controller's switch to ignore remote tables.
    static void SetUseLocalConfigOnly(bool on);
    static bool UseLocalConfigOnly();

    static const std::map<std::string, std::string>& ConfigMap() { return m_ConfigMapDict(); }
    static void ResetForTests();

private:
    static std::map<std::string, std::string>& m_ConfigMapDict();
    static void StoreText(const std::string& key, const std::string& text);
    static bool KeyFits(std::string_view key);
};

}  // namespace game
