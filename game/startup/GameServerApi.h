#pragma once
// The game-server calls of the level-content and leaderboard features. Every
// call returns at once; its callback runs later on the main thread and only on
// success (success = true and the reply's "data", or the whole reply when it
// has none). Failures are logged by the HTTP client and reach no callback,
// except for the two rank pulls, whose callers must hear that a pull ended.

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "game/framework/JsonNode.h"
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
    // The rank pulls answer exactly once: (true, the reply's data, or nullptr
    // when it is null) or (false, the failed reply, or nullptr without one).
    static void FetchWorldRank(ServerReplyCallback callback);
    static void FetchCountryRank(ServerReplyCallback callback);
    // Posts the player's own entry; success is only logged.
    static void UploadRankInfo(const RankUploadInfo& info);

    // Remote configuration: sends the versions held locally (only of the listed
    // tables when keys are given); the reply's tables go into the remote
    // configuration cache and their loaders run at once.
    static void QueryRemoteConfig(const std::vector<std::string>& keys = {});
    // The request body of QueryRemoteConfig, as JSON text.
    static std::string BuildRemoteConfigQuery(const std::vector<std::string>& keys);
    static void OnRemoteConfigReply(bool success, const JsonNode* data);
    // Runs the loader of every table named in the data and of every withdrawn table.
    static void ApplyConfigs(const JsonNode* data, const std::vector<std::string>& withdrawn);
    // Loaders of tables held outside the configuration registry (the player data
    // hub's "WinInRow", "ReveiveConfig", "DailyAdConfig", "MegaSale", "PiggyBank",
    // "PurchaseInRow", "RankConfig", "PassCheckConfig", "Turntable"). A later
    // registration for a key replaces the earlier one; an empty one removes it.
    using ConfigReload = std::function<void()>;
    static void RegisterConfigReload(const std::string& key, ConfigReload reload);
    // Tests only: forgets the registered loaders.
    static void ResetForTests();

    // The two carriers of every call: callback with success only, under lockObj.
    static void PostJson(const std::string& url, const std::string& jsonBody, ServerReplyCallback callback);
    static void GetJson(const std::string& url, ServerReplyCallback callback);
    // A GET whose callback also hears of failures (see the rank pulls).
    static void GetJsonAnswering(const std::string& url, ServerReplyCallback callback);

private:
    static std::recursive_mutex& lockObj();
    static std::function<void(const JsonNode*)> Wrap(ServerReplyCallback callback);
};

}  // namespace game
