#include "game/startup/HttpConfig.h"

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

std::string HttpConfig::GetUrl(ServerEnvironment environment, HttpRequestType kind) const {
    return GetUrl(environment, static_cast<int32_t>(kind));
}

}  // namespace game
