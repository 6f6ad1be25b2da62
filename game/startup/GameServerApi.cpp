/*
 * Sends the game's server requests through HttpService and hands the replies to callbacks, which
 * run under one shared lock. PostJson and GetJson pass on what arrives, while GetJsonAnswering
 * also reports failures. For the remote configuration, the query states the table versions already
 * held; the reply handler then stores the tables, records their versions and at last reloads what
 * depends on them. That order matters, since a version recorded without its table would keep the
 * table from being asked for again.
 */
#include "game/startup/GameServerApi.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/JsonWriter.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"
#include "game/startup/ServerApiPaths.h"

namespace game {

namespace {
struct CloudLevelListBody {
    std::string levelInfo;
    template <class V> void Fields(V& v) { v("levelInfo", levelInfo); }
};
// Reload callbacks by table name, for tables that ConfigRegistry does not reload itself.
std::map<std::string, GameServerApi::ConfigReload>& Reloads() {
    static auto* m = new std::map<std::string, GameServerApi::ConfigReload>();
    return *m;
}

// Reserved members of the reply, not tables: the first maps table names to versions, the second
// lists withdrawn tables.
constexpr const char* kDataVersion = "dataVersion";
constexpr const char* kDataDisable = "dataDisable";

}  // namespace

// The device id and country code are filled in here; the caller supplies the rest.
RankUploadInfo RankUploadInfo::ForThisDevice(std::string nikeName, int32_t headId, int32_t starAmount, int32_t maxLevel,
                                             int32_t badge) {
    RankUploadInfo info;
    info.mid = DeviceInfo::GetDeviceId();
    info.nikeName = std::move(nikeName);
    info.headId = headId;
    info.starAmount = starAmount;
    info.maxLevel = maxLevel;
    info.countryCode = DeviceInfo::GetCountryCode();
    info.badge = badge;
    return info;
}

// Recursive, so a callback that already holds it can cause another callback on the same thread
// without a deadlock.
std::recursive_mutex& GameServerApi::lockObj() {
    static std::recursive_mutex* m = new std::recursive_mutex();  // lives as long as the process
    return *m;
}

// Passes success as true for whatever arrives, so receivers must test the value for null, as
// OnRemoteConfigReply does. An empty callback becomes a function that does nothing, so HttpService
// always gets something it can call.
std::function<void(const JsonNode*)> GameServerApi::Wrap(ServerReplyCallback callback) {
    if (!callback) return [](const JsonNode*) {};
    // Shared, so copies of the returned function use one callback and its state.
    auto shared = std::make_shared<ServerReplyCallback>(std::move(callback));
    return [shared](const JsonNode* value) {
        std::lock_guard lock(lockObj());
        (*shared)(true, value);
    };
}

void GameServerApi::PostJson(const std::string& url, const std::string& jsonBody, ServerReplyCallback callback) {
    HttpService::Instance().Post(url, jsonBody, Wrap(std::move(callback)));
}

void GameServerApi::GetJson(const std::string& url, ServerReplyCallback callback) {
    HttpService::Instance().Get(url, Wrap(std::move(callback)));
}

void GameServerApi::FetchCloudLevelList(const std::string& levelInfo, ServerReplyCallback callback) {
    PostJson(ServerApiPaths::MainLevelListUrl(), SaveDataSerializer::ToJson(CloudLevelListBody{levelInfo}),
             std::move(callback));
}

void GameServerApi::FetchCloudLevelContents(const std::string& ids, ServerReplyCallback callback) {
    // The ids are escaped because they travel in the query, where a raw "&" would end the value;
    // the body is just an empty object.
    PostJson(ServerApiPaths::MainLevelContentsUrl() + "?ids=" + ServerApiPaths::EscapeQueryValue(ids), "{}",
             std::move(callback));
}

void GameServerApi::GetJsonAnswering(const std::string& url, ServerReplyCallback callback) {
    // Once: a callback that throws on success would otherwise be answered again as a failure.
    struct Once {
        ServerReplyCallback callback;
        bool answered = false;
        void Answer(bool success, const JsonNode* value) {
            if (answered || !callback) return;
            // Set before the call, so it holds even when the callback throws.
            answered = true;
            std::lock_guard lock(lockObj());
            callback(success, value);
        }
    };
    // Shared by the failure and success handlers: whichever comes first uses up the answer.
    auto once = std::make_shared<Once>();
    once->callback = std::move(callback);
    HttpService::Instance().Get(
        url, [](const JsonNode*) {}, [once](const JsonNode* reply) { once->Answer(false, reply); },
        [once](const JsonNode* reply) {
            // Three cases: {"data":[1]} hands over the array, {"data":null} hands over a null
            // pointer, and a reply without "data" is handed over whole.
            const JsonNode* data = reply ? reply->Find("data") : nullptr;
            if (!data) once->Answer(true, reply);
            else once->Answer(true, data->is_null() ? nullptr : data);
        });
}

void GameServerApi::FetchWorldRank(ServerReplyCallback callback) {
    GetJsonAnswering(ServerApiPaths::RankInfoUrl(), std::move(callback));
}

void GameServerApi::FetchCountryRank(ServerReplyCallback callback) {
    GetJsonAnswering(ServerApiPaths::CountryRankInfoUrl(), std::move(callback));
}

void GameServerApi::UploadRankInfo(const RankUploadInfo& info) {
    PostJson(ServerApiPaths::RankUploadUrl(), SaveDataSerializer::ToJson(info), [](bool, const JsonNode* reply) {
        engine::Log::Info("ReportedRankSucceed\uFF1A" +
                          (reply ? HttpService::Instance().LogMask().Node(*reply) : std::string("null")));
    });
}

}  // namespace game

namespace game {

// ---- remote configuration ----

std::string GameServerApi::BuildRemoteConfigQuery(const std::vector<std::string>& keys) {
    // Example: with versions a=3 and b=5 held and keys {"a"}, the query carries the list text
    // ["a"] and the map {"a":3}. With no keys there is no list, and the map has both versions.
    std::map<std::string, int> versions = RemoteConfigCache::LoadDataVersions();
    JsonWriter w;
    w.BeginObject("query");
    w.Name("app");
    w.String(GameServiceConfig::GetGameName());
    if (!keys.empty()) {
        JsonWriter list;
        list.BeginArray("keys");
        for (const std::string& key : keys) list.String(key);
        list.EndArray();
        w.Name("configTypeList");
        w.String(list.Text());  // the list's text, sent as one string
        // Only requested tables keep their version. A requested table with none yet is still in
        // the list, just not in the map.
        std::erase_if(versions, [&](const auto& entry) {
            return std::find(keys.begin(), keys.end(), entry.first) == keys.end();
        });
    }
    if (!versions.empty()) {
        w.Name("map");
        w.BeginObject("versions");
        for (const auto& [key, version] : versions) {
            w.Name(key);
            w.Int(version);
        }
        w.EndObject();
    }
    w.EndObject();
    return w.Take();
}

void GameServerApi::QueryRemoteConfig(const std::vector<std::string>& keys) {
    // The reply handler goes through PostJson, so it runs under the shared lock.
    PostJson(ServerApiPaths::ConfigQueryUrl(), BuildRemoteConfigQuery(keys), OnRemoteConfigReply);
}

void GameServerApi::OnRemoteConfigReply(bool success, const JsonNode* data) {
    if (!success || !data) return;
    // A release log line too: through the masking writer, capped.
    engine::Log::Info(engine::Format("请求配置返回，请求版本号：{0} , 返回的数据：{1}", DeviceInfo::GetVersionCode(),
                                     HttpService::Instance().LogMask().Node(*data)));
    if (!data->is_object()) {
        engine::Log::Warning("remote configuration reply is not an object: " + std::string(data->KindName()));
        return;
    }
    // A failure from here on ends the handling (the HTTP client logs it):
    // tables stored so far stay, versions and loaders are left alone.
    std::set<std::string> refused;
    for (const auto& [key, value] : data->members()) {
        // A null member is no table: what is stored under that name stays.
        if (key == kDataVersion || key == kDataDisable || value.is_null()) continue;
        if (!RemoteConfigCache::SetConfigMember(key, value)) refused.insert(key);
    }
    if (!refused.empty()) {
        const auto& limits = RemoteConfigCache::GetLimits();
        engine::Log::Warning(engine::Format(
            "remote configuration: {0} tables not stored (a key over {1} bytes, a text over {2} bytes or past the "
            "first {3} tables)",
            static_cast<int64_t>(refused.size()), static_cast<int64_t>(limits.maxKeyBytes),
            static_cast<int64_t>(limits.maxValueBytes), static_cast<int64_t>(limits.maxTables)));
    }
    std::vector<std::string> withdrawn;
    // Without this member the stored versions stay and nothing is withdrawn, but the tables stored
    // above are still reloaded.
    if (const JsonNode* versionsNode = data->Find(kDataVersion)) {
        std::map<std::string, int> versions;
        JsonValue<std::map<std::string, int>>::Read(*versionsNode, versions);
        // A table that was not stored keeps its old version, so it is asked for again.
        std::erase_if(versions, [&](const auto& entry) { return refused.count(entry.first) != 0; });
        if (const JsonNode* disabled = data->Find(kDataDisable))
            JsonValue<std::vector<std::string>>::Read(*disabled, withdrawn);
        // For versions a=4 and b=2 with b refused, only a=4 is passed on.
        RemoteConfigCache::UpdateDataVersions(versions, withdrawn);
    }
    // What an older build stored past the limits goes now.
    RemoteConfigCache::DropOversized();
    // Last, so that the reloads find the new tables in the cache.
    ApplyConfigs(data, withdrawn);
}

void GameServerApi::ApplyConfigs(const JsonNode* data, const std::vector<std::string>& withdrawn) {
    if (!data || !data->is_object()) return;
    std::vector<std::string> names;
    for (const auto& member : data->members()) names.push_back(member.first);
    // A withdrawn table needs a reload too, though the reply may have no member for it. Names
    // already listed are skipped, so each is reloaded once.
    for (const std::string& key : withdrawn)
        if (std::find(names.begin(), names.end(), key) == names.end()) names.push_back(key);
    for (const std::string& name : names) {
        // The registry goes first; a registered callback runs only for a name it does not take.
        if (name.empty() || ConfigRegistry::ReloadRemoteTable(name)) continue;
        auto it = Reloads().find(name);
        if (it != Reloads().end() && it->second) it->second();
    }
}

// Registering a key again replaces its callback; an empty one removes it.
void GameServerApi::RegisterConfigReload(const std::string& key, ConfigReload reload) {
    if (reload) Reloads()[key] = std::move(reload);
    else Reloads().erase(key);
}

void GameServerApi::ResetForTests() { Reloads().clear(); }

}  // namespace game
