#pragma once
// A game server for tests, on the loopback server: answers the game's paths
// with the reply shapes of the real server ({"code":200,"data":...}). Each
// answer can be replaced, and the loopback server's misbehaviour modes apply.
//
//   support::FakeGameServer server;
//   server.SetUser("u-17", 3);
//   http.SetHttpConfig(server.Config(), game::ServerEnvironment::productionEnvironment);

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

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
        m_server.On("POST", kConfigQuery, [this](const ReceivedRequest&) {
            std::lock_guard lk(m_mu);
            return Ok(m_configData);
        });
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
    // Any other answer for a path (the reply contract cases).
    void Answer(const std::string& method, const std::string& path, int status, std::string body) {
        m_server.Answer(method, path, Reply(status, std::move(body), kContentType));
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

    LoopbackServer m_server;
    std::mutex m_mu;
    std::string m_userId;
    int m_groupId = 0;
    int64_t m_timestampMs = 1767225600000;  // 2026-01-01T00:00:00Z
    std::string m_levelIds;
    std::map<std::string, std::string> m_levels;
    std::string m_worldRank = "[]";
    std::map<std::string, std::string> m_countryRank;
    std::string m_configData = "{}";
};

}  // namespace support
