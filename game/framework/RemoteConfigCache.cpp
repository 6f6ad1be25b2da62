#include "game/framework/RemoteConfigCache.h"

#include "engine/core/Log.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LocalSaveStore.h"

namespace game {

namespace {
bool s_useLocalConfigOnly = false;
}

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
    for (const auto& [key, version] : LoadDataVersions()) map[key] = store.Get(GetStoreKey(key), std::string());
}

void RemoteConfigCache::StoreText(const std::string& key, const std::string& text) {
    m_ConfigMapDict()[key] = text;
    LocalSaveStore::Instance().Set(GetStoreKey(key), text);
}

void RemoteConfigCache::SetConfigValue(const std::string& key, const nlohmann::json& value) {
    std::string text;
    if (value.is_object()) {
        auto it = value.find(key);
        if (it != value.end()) text = it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    }
    StoreText(key, text);
}

void RemoteConfigCache::SetConfigValue(const std::string& key, const JsonNode& value) {
    std::string text;
    if (value.is_object()) {
        if (const JsonNode* member = value.Find(key)) text = member->Dump();
    }
    StoreText(key, text);
}

std::string RemoteConfigCache::GetConfigText(const std::string& key) {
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
    for (const auto& key : withdrawn) {
        if (versions.erase(key)) anyChange = true;
        if (map.count(key)) {
            SetConfigValue(key, JsonNode());
            map.erase(key);
        }
    }
    if (!changed.empty()) {
        anyChange = true;
        for (const auto& [key, version] : changed) versions[key] = version;
    }
    if (anyChange) LocalSaveStore::Instance().Set(RMT_DATAVERSION_KEY, ToJsonText(versions));
}

void RemoteConfigCache::ResetForTests() {
    m_ConfigMapDict().clear();
    s_useLocalConfigOnly = false;
}

}  // namespace game
