#include "game/startup/HttpConfig.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/framework/JsonValueTypeRegistry.h"

namespace game {

namespace {
constexpr const char* kPaths[kHttpRequestTypeCount] = {
    "/u3d/v2/getTimestamp",
    "/config/info/query",
    "/u3d/v2/appconfig",
    "/u3d/config/info",
    "/u3d/group/enter",
    "/u3d/group/list",
    "/u3d/updateGameData",
    "/u3d/getGameData",
    "/racing/group",
    "/racing/uploadData",
    "/u3d/mp/updateData",
    "/u3d/mp/getGameData",
    "/u3d/migration/qbx/generateCode",
    "/u3d/migration/checkCode",
    "/u3d/migration/callBack",
    "/u3d/migration/isSynced",
    "/u3d/migration/getUserId",
    "/activity/group",
    "/activity/uploadData",
    "/v2/activity/group",
    "/v2/activity/uploadData",
    "/1V1/activity/group",
    "/1V1/activity/uploadData",
    "/tb/activity/group",
    "/tb/activity/uploadData",
    "/u3d/bricks/userAction",
    "/u3d/bricks/userActionBatch",
};
}  // namespace

const std::string& HttpConfig::GetAddress(ServerEnvironment environment) const {
    switch (environment) {
        case ServerEnvironment::developmentEnvironment: return developmentEnvironment;
        case ServerEnvironment::testEnvironment: return testEnvironment;
        default: return productionEnvironment;
    }
}

const char* HttpConfig::GetPath(int32_t kind) {
    // Taken as unsigned, so negative kinds fall outside too.
    if (static_cast<uint32_t>(kind) >= static_cast<uint32_t>(kHttpRequestTypeCount)) return "";
    return kPaths[kind];
}

std::string HttpConfig::GetUrl(ServerEnvironment environment, int32_t kind) const {
    return GetAddress(environment) + GetPath(kind);
}

std::optional<HttpConfig> HttpConfig::Load() {
    // A missing asset is reported by the resource loader.
    const auto text = engine::Resources::LoadText(kAssetPath);
    if (!text) return std::nullopt;
    try {
        if (auto config = FromJsonText<HttpConfig>(*text)) return config;
        engine::Log::Warning(std::string("HttpConfig: ") + kAssetPath + " is empty; running offline");
    } catch (const JsonReadError& e) {
        engine::Log::Warning(std::string("HttpConfig: ") + kAssetPath + " cannot be read (" + e.what() +
                             "); running offline");
    }
    return std::nullopt;
}

std::string HttpConfig::GetUrl(ServerEnvironment environment, HttpRequestType kind) const {
    return GetUrl(environment, static_cast<int32_t>(kind));
}

}  // namespace game
