#include "game/startup/GameServerApi.h"

#include <memory>

#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/DeviceInfo.h"
#include "game/startup/HttpService.h"
#include "game/startup/ServerApiPaths.h"

namespace game {

namespace {
struct CloudLevelListBody {
    std::string levelInfo;
    template <class V>
    void Fields(V& v) { v("levelInfo", levelInfo); }
};
}  // namespace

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

std::recursive_mutex& GameServerApi::lockObj() {
    static std::recursive_mutex* m = new std::recursive_mutex();  // lives as long as the process
    return *m;
}

std::function<void(const JsonNode*)> GameServerApi::Wrap(ServerReplyCallback callback) {
    if (!callback) return [](const JsonNode*) {};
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
    PostJson(ServerApiPaths::MainLevelContentsUrl() + "?ids=" + ServerApiPaths::EscapeQueryValue(ids), "{}",
             std::move(callback));
}

void GameServerApi::FetchWorldRank(ServerReplyCallback callback) {
    GetJson(ServerApiPaths::RankInfoUrl(), std::move(callback));
}

void GameServerApi::FetchCountryRank(ServerReplyCallback callback) {
    GetJson(ServerApiPaths::CountryRankInfoUrl(), std::move(callback));
}

void GameServerApi::UploadRankInfo(const RankUploadInfo& info) {
    PostJson(ServerApiPaths::RankUploadUrl(), SaveDataSerializer::ToJson(info), [](bool, const JsonNode* reply) {
        engine::Log::Info("ReportedRankSucceed\uFF1A" + (reply ? HttpService::JsonForLog(reply->Dump()) : std::string("null")));
    });
}

}  // namespace game
