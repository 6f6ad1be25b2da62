/*
 * Holds configuration tables as JSON text in a map mirrored to the local save store, with a
 * separately stored list of versions by key. LoadConfigMap rebuilds the map from that version
 * list, so a stored table without a version is not loaded. New tables and versions are checked
 * against the limits on the way in, and DropOversized applies the limits to what is already
 * stored.
 */
#include "game/framework/RemoteConfigCache.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LocalSaveStore.h"

namespace game {

namespace {
bool s_useLocalConfigOnly = false;
RemoteConfigCache::Limits s_limits;
}  // namespace

void RemoteConfigCache::SetLimits(const Limits& limits) { s_limits = limits; }
const RemoteConfigCache::Limits& RemoteConfigCache::GetLimits() { return s_limits; }

// Length is counted in bytes, so a key in non-Latin UTF-8 text reaches the limit with fewer
// characters.
bool RemoteConfigCache::KeyFits(std::string_view key) { return !key.empty() && key.size() <= s_limits.maxKeyBytes; }

// Built on first call, so it does not depend on the initialization order of other globals.
std::map<std::string, std::string>& RemoteConfigCache::m_ConfigMapDict() {
    static std::map<std::string, std::string> map;
    return map;
}

void RemoteConfigCache::SetUseLocalConfigOnly(bool on) { s_useLocalConfigOnly = on; }
bool RemoteConfigCache::UseLocalConfigOnly() { return s_useLocalConfigOnly; }

std::string RemoteConfigCache::GetStoreKey(std::string_view key) { return "rmt_" + std::string(key); }

std::map<std::string, int> RemoteConfigCache::LoadDataVersions() {
    auto& store = LocalSaveStore::Instance();
    const std::string text = store.Get(RMT_DATAVERSION_KEY, std::string());
    if (text.empty()) return {};
    try {
        auto versions = FromJsonText<std::map<std::string, int>>(text);
        return versions ? std::move(*versions) : std::map<std::string, int>{};
    } catch (const JsonReadError& e) {
        // Emptied so that the next load starts from no versions instead of failing on the same
        // text again.
        store.Set(RMT_DATAVERSION_KEY, std::string());
        engine::Log::Warning(std::string("RemoteConfigCache: unreadable ") + RMT_DATAVERSION_KEY +
                             " reset: " + e.what());
        return {};
    }
}

void RemoteConfigCache::LoadConfigMap() {
    auto& map = m_ConfigMapDict();
    map.clear();
    auto& store = LocalSaveStore::Instance();
    // A version whose table text is absent still gets an entry, with empty text.
    for (const auto& [key, version] : LoadDataVersions()) map[key] = store.Get(GetStoreKey(key), std::string());
}

void RemoteConfigCache::StoreText(const std::string& key, const std::string& text) {
    m_ConfigMapDict()[key] = text;
    LocalSaveStore::Instance().Set(GetStoreKey(key), text);
}

// A missing member or a value that is no object is not refused here; it goes on as a default-made
// node.
bool RemoteConfigCache::SetConfigValue(const std::string& key, const JsonNode& value) {
    static const JsonNode kNone;
    const JsonNode* member = value.is_object() ? value.Find(key) : nullptr;
    return SetConfigMember(key, member ? *member : kNone);
}

bool RemoteConfigCache::SetConfigMember(const std::string& key, const JsonNode& member) {
    if (!KeyFits(key)) return false;
    auto& map = m_ConfigMapDict();
    // The count limit stops new keys only: with a limit of 3 and 3 tables held, replacing one
    // passes and a fourth is refused.
    if (!map.count(key) && map.size() >= s_limits.maxTables) return false;
    std::string text = member.is_null() ? std::string() : member.Dump();
    // Checked before StoreText touches either place, so a refused value leaves the old one
    // standing.
    if (text.size() > s_limits.maxValueBytes) return false;
    StoreText(key, text);
    return true;
}

std::string RemoteConfigCache::GetConfigText(const std::string& key) {
    // The switch affects reading alone; tables are still stored while it is on.
    if (s_useLocalConfigOnly) return {};
    const auto& map = m_ConfigMapDict();
    auto it = map.find(key);
    return it == map.end() ? std::string() : it->second;
}

void RemoteConfigCache::UpdateDataVersions(const std::map<std::string, int>& changed,
                                           const std::vector<std::string>& withdrawn) {
    if (changed.empty() && withdrawn.empty()) return;
    auto versions = LoadDataVersions();
    bool anyChange = false;
    auto& map = m_ConfigMapDict();
    // Withdrawals go first to free places: with a limit of 3 and versions a, b, c, withdrawing a
    // lets d in. A key in both lists ends with its new version.
    for (const auto& key : withdrawn) {
        if (versions.erase(key)) anyChange = true;
        if (map.count(key)) {
            StoreText(key, std::string());
            // Must follow StoreText, which puts the key into the map again.
            map.erase(key);
        }
    }
    int skipped = 0;
    for (const auto& [key, version] : changed) {
        if (!KeyFits(key) || (!versions.count(key) && versions.size() >= s_limits.maxTables)) {
            ++skipped;
            continue;
        }
        versions[key] = version;
        anyChange = true;
    }
    if (skipped > 0)
        engine::Log::Warning(engine::Format("RemoteConfigCache: left out {0} versions past the limits", skipped));
    if (anyChange) LocalSaveStore::Instance().Set(RMT_DATAVERSION_KEY, ToJsonText(versions));
}

int RemoteConfigCache::DropOversized() {
    auto& store = LocalSaveStore::Instance();
    auto& map = m_ConfigMapDict();
    std::map<std::string, int> versions = LoadDataVersions();
    int dropped = 0;
    // Removes a table from the store, the map and the local version list together; the list is
    // written back once at the end.
    auto drop = [&](const std::string& key) {
        store.DeleteKey(GetStoreKey(key));
        map.erase(key);
        versions.erase(key);
        ++dropped;
    };
    const std::string prefix = GetStoreKey("");
    for (const std::string& storeKey : store.KeysWithPrefix(prefix)) {
        // The version list is no table and must survive even if its key shares the prefix.
        if (storeKey == RMT_DATAVERSION_KEY) continue;
        const std::string key = storeKey.substr(prefix.size());
        if (!KeyFits(key) || store.Get(storeKey, std::string()).size() > s_limits.maxValueBytes) drop(key);
    }
    size_t kept = 0;
    for (auto it = versions.begin(); it != versions.end();) {
        // The map is sorted, so the first keys in order stay: with a limit of 2, a and b are kept
        // and c goes. A key that does not fit is not counted, as the increment is then skipped.
        if (!KeyFits(it->first) || ++kept > s_limits.maxTables) {
            // The key is copied and the iterator moved on before drop erases the entry both refer
            // to.
            const std::string key = it->first;
            ++it;
            drop(key);
        } else {
            ++it;
        }
    }
    if (dropped > 0) {
        store.Set(RMT_DATAVERSION_KEY, ToJsonText(versions));
        engine::Log::Warning(engine::Format("RemoteConfigCache: removed {0} stored tables past the limits", dropped));
    }
    return dropped;
}

// Clears memory only; stored tables and versions remain.
void RemoteConfigCache::ResetForTests() {
    m_ConfigMapDict().clear();
    s_useLocalConfigOnly = false;
    s_limits = Limits{};
}

}  // namespace game
