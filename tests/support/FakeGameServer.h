#pragma once
// A game server for tests, on the loopback server: answers the game's paths
// with the reply shapes of the real server ({"code":200,"data":...}). Each
// answer can be replaced, and the loopback server's misbehaviour modes apply.
//
// Live events: the all-activity query (a "/config/info/query" whose body has
// "configType") answers the scripted activity object; the pearl-rush sign-up
// groups the player with up to 49 simulated players, and each report records
// the player's score and answers the group in score order.
//
//   support::FakeGameServer server;
//   server.SetUser("u-17", 3);
//   http.SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include <stdexcept>

#include "game/startup/HttpConfig.h"
#include "support/LoopbackServer.h"

namespace support {

class FakeGameServer {
public:
    static constexpr const char* kAppConfig = "/u3d/v2/appconfig";
    static constexpr const char* kTimestamp = "/u3d/v2/getTimestamp";
    static constexpr const char* kLevelList = "/u3d/mainLevel/list";
    static constexpr const char* kLevelContents = "/u3d/mainLevel/getContents";
    static constexpr const char* kRankInfo = "/u3d/vrk/rankInfo";
    static constexpr const char* kRankUpload = "/u3d/vrk/upload";
    static constexpr const char* kConfigQuery = "/config/info/query";
    static constexpr const char* kActivityGroup = "/v2/activity/group";
    static constexpr const char* kActivityUpload = "/v2/activity/uploadData";
    static constexpr int kMaxSimulatedPlayers = 49;
    static constexpr const char* kBizSingle = "/u3d/bricks/userAction";
    static constexpr const char* kBizBatch = "/u3d/bricks/userActionBatch";

    FakeGameServer() {
        m_server.On("POST", kAppConfig, [this](const ReceivedRequest& r) { return AppConfig(r); });
        m_server.On("GET", kTimestamp, [this](const ReceivedRequest&) {
            std::lock_guard lk(m_mu);
            return Ok(std::to_string(m_timestampMs));
        });
        m_server.On("POST", kLevelList, [this](const ReceivedRequest&) {
            std::lock_guard lk(m_mu);
            return Ok("{\"ids\":\"" + m_levelIds + "\"}");
        });
        m_server.On("POST", kLevelContents, [this](const ReceivedRequest& r) { return LevelContents(r); });
        m_server.On("GET", kRankInfo, [this](const ReceivedRequest& r) {
            std::lock_guard lk(m_mu);
            const std::string country = r.Param("countryCode");
            if (country.empty()) return Ok(m_worldRank);
            auto it = m_countryRank.find(country);
            return Ok(it == m_countryRank.end() ? std::string("[]") : it->second);
        });
        m_server.Answer("POST", kRankUpload, Reply(200, "{\"code\":200,\"msg\":\"ok\"}"));
        m_server.On("POST", kConfigQuery, [this](const ReceivedRequest& r) {
            std::lock_guard lk(m_mu);
            return Ok(IsActivityQuery(r) ? m_activityData : m_configData);
        });
        m_server.On("POST", kActivityGroup, [this](const ReceivedRequest& r) { return GroupPlayer(r); });
        m_server.On("POST", kActivityUpload, [this](const ReceivedRequest& r) { return UploadScore(r); });
        m_server.On("POST", kBizSingle, [this](const ReceivedRequest& r) { return BizRecords(r, false); });
        m_server.On("POST", kBizBatch, [this](const ReceivedRequest& r) { return BizRecords(r, true); });
    }

    // Handlers use the members below: stop serving before they go.
    ~FakeGameServer() { m_server.Stop(); }
    FakeGameServer(const FakeGameServer&) = delete;
    FakeGameServer& operator=(const FakeGameServer&) = delete;

    LoopbackServer& loopback() { return m_server; }
    std::string BaseUrl() const { return m_server.Url(); }
    // Settings pointing every environment at this server.
    game::HttpConfig Config(int timeoutSeconds = 5) const {
        game::HttpConfig c;
        c.productionEnvironment = c.testEnvironment = c.developmentEnvironment = BaseUrl();
        c.requestTimeOut = timeoutSeconds;
        return c;
    }

    // The user record handed out by the app-config request.
    void SetUser(std::string id, int groupId) {
        std::lock_guard lk(m_mu);
        m_userId = std::move(id);
        m_groupId = groupId;
    }
    void SetTimestampMs(int64_t ms) {
        std::lock_guard lk(m_mu);
        m_timestampMs = ms;
    }
    void SetLevelIds(std::string ids) {
        std::lock_guard lk(m_mu);
        m_levelIds = std::move(ids);
    }
    // The record JSON of one level's contents.
    void SetLevelContent(const std::string& id, std::string recordJson) {
        std::lock_guard lk(m_mu);
        m_levels[id] = std::move(recordJson);
    }
    void SetWorldRank(std::string listJson) {
        std::lock_guard lk(m_mu);
        m_worldRank = std::move(listJson);
    }
    void SetCountryRank(const std::string& country, std::string listJson) {
        std::lock_guard lk(m_mu);
        m_countryRank[country] = std::move(listJson);
    }
    // The "data" object of the remote configuration reply.
    void SetConfigData(std::string dataJson) {
        std::lock_guard lk(m_mu);
        m_configData = std::move(dataJson);
    }
    // The "data" object of the all-activity reply ({"PearlRush":{...}}).
    void SetActivityData(std::string dataJson) {
        std::lock_guard lk(m_mu);
        m_activityData = std::move(dataJson);
    }
    // Simulated players in the next groups (0 to 49) and the group's level label.
    void SetSimulatedPlayers(int count, std::string levelLabel = "L1") {
        std::lock_guard lk(m_mu);
        m_simulated = std::clamp(count, 0, kMaxSimulatedPlayers);
        m_groupLevel = std::move(levelLabel);
    }
    // The score the server holds for a player (-1: not in a group).
    int64_t ScoreOf(const std::string& userId) const {
        std::lock_guard lk(m_mu);
        for (const auto& entry : m_group)
            if (entry.userId == userId) return entry.progress;
        return -1;
    }
    // The body of the last request to a path, parsed (null when none).
    nlohmann::json LastBody(const std::string& path) const {
        const auto requests = m_server.Requests();
        for (auto it = requests.rbegin(); it != requests.rend(); ++it)
            if (it->path == path) return nlohmann::json::parse(it->body, nullptr, false);
        return nullptr;
    }
    static bool IsActivityQuery(const ReceivedRequest& r) {
        const auto body = nlohmann::json::parse(r.body, nullptr, false);
        return body.is_object() && body.contains("configType");
    }

    // Any other answer for a path (the reply contract cases).
    void Answer(const std::string& method, const std::string& path, int status, std::string body) {
        m_server.Answer(method, path, Reply(status, std::move(body), kContentType));
    }

    // The business reports: every record received (a batch's records in order),
    // as its JSON text, and the answer given to each post. A body that is not of
    // the report format is counted and answered as scripted all the same.
    std::vector<std::string> BusinessRecords() const {
        std::lock_guard lk(m_mu);
        return m_bizRecords;
    }
    // The records of the posts answered with a 2xx status.
    std::vector<std::string> AcceptedBusinessRecords() const {
        std::lock_guard lk(m_mu);
        return m_bizAccepted;
    }
    size_t BusinessPosts() const {
        std::lock_guard lk(m_mu);
        return m_bizPosts;
    }
    size_t MalformedBusinessPosts() const {
        std::lock_guard lk(m_mu);
        return m_bizMalformed;
    }
    void SetBusinessReply(Reply reply) {
        std::lock_guard lk(m_mu);
        m_bizReply = std::move(reply);
    }
    void ClearBusinessRecords() {
        std::lock_guard lk(m_mu);
        m_bizRecords.clear();
        m_bizAccepted.clear();
        m_bizPosts = m_bizMalformed = 0;
    }

    std::vector<ReceivedRequest> Requests() const { return m_server.Requests(); }
    size_t CountOf(const std::string& path) const {
        size_t n = 0;
        for (const auto& r : m_server.Requests())
            if (r.path == path) ++n;
        return n;
    }

    // The real server's content type, which the loopback server does not compress
    // (it would use brotli at its slowest on every reply).
    static constexpr const char* kContentType = "application/json;charset=utf-8";
    static Reply Ok(const std::string& dataJson) {
        return Reply(200, "{\"code\":200,\"data\":" + dataJson + "}", kContentType);
    }

private:
    Reply AppConfig(const ReceivedRequest& r) {
        std::lock_guard lk(m_mu);
        if (m_userId.empty()) return Ok("{\"time\":\"2026-01-01 00:00:00\",\"adsConfig\":{},\"appConfig\":{}}");
        return Ok("{\"time\":\"2026-01-01 00:00:00\",\"adsConfig\":{},\"appConfig\":{},\"user_data\":{\"id\":\"" +
                  m_userId + "\",\"appName\":\"" + r.Header("client-name") + "\",\"client_version\":\"" +
                  r.Header("version") + "\",\"uid\":\"" + r.Header("uid") + "\",\"countryCode\":\"" +
                  r.Header("countrycode") +
                  "\",\"registerTime\":\"2026-01-01 00:00:00\",\"groupID\":" + std::to_string(m_groupId) + "}}");
    }

    Reply LevelContents(const ReceivedRequest& r) {
        std::lock_guard lk(m_mu);
        std::string list;
        std::string ids = r.Param("ids");
        size_t start = 0;
        while (start <= ids.size()) {
            size_t comma = ids.find(',', start);
            std::string id = ids.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            auto it = m_levels.find(id);
            if (it != m_levels.end()) {
                if (!list.empty()) list += ",";
                list += it->second;
            }
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        return Ok("{\"list\":[" + list + "]}");
    }

    struct GroupEntry {
        std::string userId, nickName, headId;
        int64_t progress = 0;
    };

    // Joins the player to the one group (made at the first sign-up).
    Reply GroupPlayer(const ReceivedRequest& r) {
        const auto body = nlohmann::json::parse(r.body, nullptr, false);
        if (!body.is_object() || body.value("userId", std::string()).empty())
            return Reply(200, "{\"code\":400,\"msg\":\"bad sign-up\"}");
        std::lock_guard lk(m_mu);
        if (m_group.empty()) {
            for (int i = 1; i <= m_simulated; ++i)
                m_group.push_back({"bot-" + std::to_string(i), "Bot " + std::to_string(i), std::to_string(i % 10),
                                   static_cast<int64_t>((i * 7) % 23)});
        }
        const std::string userId = body["userId"].get<std::string>();
        auto me = std::find_if(m_group.begin(), m_group.end(), [&](const GroupEntry& e) { return e.userId == userId; });
        if (me == m_group.end()) {
            m_group.push_back({userId, body.value("nickName", std::string()), body.value("headId", std::string()), 0});
            me = m_group.end() - 1;
        }
        me->progress = body.value("progress", int64_t{0});
        const int seq = static_cast<int>(me - m_group.begin()) + 1;
        nlohmann::json data = {{"list", GroupList()},
                               {"group", {{"level", m_groupLevel}, {"seq", seq}, {"groupId", kGroupId}}}};
        return Ok(data.dump());
    }

    Reply UploadScore(const ReceivedRequest& r) {
        const auto body = nlohmann::json::parse(r.body, nullptr, false);
        if (!body.is_object()) return Reply(200, "{\"code\":400,\"msg\":\"bad report\"}");
        std::lock_guard lk(m_mu);
        const std::string userId = body.value("userId", std::string());
        for (auto& entry : m_group)
            if (entry.userId == userId && body.value("flag", false))
                entry.progress = body.value("progress", int64_t{0});
        return Ok(GroupList().dump());
    }

    // The group in score order, highest first (ties keep their joining order).
    nlohmann::json GroupList() const {
        std::vector<GroupEntry> sorted = m_group;
        std::stable_sort(sorted.begin(), sorted.end(),
                         [](const GroupEntry& a, const GroupEntry& b) { return a.progress > b.progress; });
        nlohmann::json rank = nlohmann::json::array();
        for (size_t i = 0; i < sorted.size(); ++i)
            rank.push_back({{"index", i},
                            {"userId", sorted[i].userId},
                            {"nickName", sorted[i].nickName},
                            {"headId", sorted[i].headId},
                            {"photoFrameId", "1"},
                            {"passVip", 0},
                            {"rank", i + 1},
                            {"progress", sorted[i].progress},
                            {"maxProgress", 0}});
        return {{"groupId", kGroupId}, {"rankList", rank}, {"stage", 1}, {"complete", false}, {"userIds", ""}};
    }

    static constexpr int64_t kGroupId = 7001;

    LoopbackServer m_server;
    mutable std::mutex m_mu;
    // Batch: {"list": "<JSON array of record texts>"}; single: the record object.
    Reply BizRecords(const ReceivedRequest& r, bool batch) {
        std::lock_guard lk(m_mu);
        ++m_bizPosts;
        std::vector<std::string> got;
        try {
            auto body = nlohmann::json::parse(r.body);
            if (!batch) {
                if (!body.is_object()) throw std::runtime_error("not a record");
                got.push_back(body.dump());
            } else {
                auto list = nlohmann::json::parse(body.at("list").get<std::string>());
                for (const auto& item : list) got.push_back(nlohmann::json::parse(item.get<std::string>()).dump());
            }
        } catch (const std::exception&) {
            ++m_bizMalformed;
        }
        m_bizRecords.insert(m_bizRecords.end(), got.begin(), got.end());
        if (m_bizReply.status / 100 == 2) m_bizAccepted.insert(m_bizAccepted.end(), got.begin(), got.end());
        return m_bizReply;
    }

    std::vector<std::string> m_bizRecords;
    std::vector<std::string> m_bizAccepted;
    size_t m_bizPosts = 0;
    size_t m_bizMalformed = 0;
    Reply m_bizReply = Reply(200, "{\"code\":200,\"msg\":\"ok\"}");
    std::string m_userId;
    int m_groupId = 0;
    int64_t m_timestampMs = 1767225600000;  // 2026-01-01T00:00:00Z
    std::string m_levelIds;
    std::map<std::string, std::string> m_levels;
    std::string m_worldRank = "[]";
    std::map<std::string, std::string> m_countryRank;
    std::string m_configData = "{}";
    std::string m_activityData = "{}";
    int m_simulated = kMaxSimulatedPlayers;
    std::string m_groupLevel = "L1";
    std::vector<GroupEntry> m_group;
};

}  // namespace support
