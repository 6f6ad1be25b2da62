#pragma once
// The game-server calls of the level-content and leaderboard features. Every
// call returns at once; its callback runs later on the main thread and only on
// success (success = true and the reply's "data", or the whole reply when it
// has none). Failures are logged by the HTTP client and reach no callback.

#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "game/data/JsonNode.h"
#include "game/startup/RankUploadInfo.h"

namespace game {

// The value lives only during the call.
using ServerReplyCallback = std::function<void(bool success, const JsonNode* data)>;

class GameServerApi {
public:
    // POST {"levelInfo": levelInfo}; the reply's "ids" lists the changed levels.
    static void FetchCloudLevelList(const std::string& levelInfo, ServerReplyCallback callback);
    // POST {} with the comma-joined level ids in the query; the reply holds their contents.
    static void FetchCloudLevelContents(const std::string& ids, ServerReplyCallback callback);
    static void FetchWorldRank(ServerReplyCallback callback);
    static void FetchCountryRank(ServerReplyCallback callback);
    // Posts the player's own entry; success is only logged.
    static void UploadRankInfo(const RankUploadInfo& info);

    // The two carriers of every call: callback with success only, under lockObj.
    static void PostJson(const std::string& url, const std::string& jsonBody, ServerReplyCallback callback);
    static void GetJson(const std::string& url, ServerReplyCallback callback);

private:
    static std::recursive_mutex& lockObj();
    static std::function<void(const JsonNode*)> Wrap(ServerReplyCallback callback);
};

}  // namespace game
