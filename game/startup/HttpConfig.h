#pragma once
// Where the game server lives: one base address per environment (scheme, host
// and port, no trailing slash) and the timeout of every request. The asset
// "App/HttpConfig". An empty address means "no server": the game then runs
// offline on its built-in data; so does a missing or unreadable asset.

#include <cstdint>
#include <optional>
#include <string>

#include "game/startup/HttpRequestType.h"

namespace game {

enum class ServerEnvironment : int32_t {
    productionEnvironment = 0,
    testEnvironment = 1,
    developmentEnvironment = 2,
};

struct HttpConfig {
    static constexpr const char* kAssetPath = "App/HttpConfig";

    std::string productionEnvironment;
    std::string testEnvironment;
    std::string developmentEnvironment;
    int32_t requestTimeOut = 10;  // seconds
    // What a reply may cost: its body after content decoding (past it the
    // transfer is aborted and fails), the bytes of it a log line shows, and the
    // longest wait between two tries of a repeated request.
    int64_t maxReplyBytes = int64_t{4} << 20;
    int32_t logBodyBytes = 4096;
    int32_t retryCeilingSeconds = 300;

    // 2 development, 1 test, anything else production.
    const std::string& GetAddress(ServerEnvironment environment) const;
    // Base address plus the kind's path; a kind outside the table adds nothing.
    std::string GetUrl(ServerEnvironment environment, HttpRequestType kind) const;
    std::string GetUrl(ServerEnvironment environment, int32_t kind) const;
    // The fixed path of a kind ("/u3d/v2/getTimestamp"), empty outside the table.
    static const char* GetPath(int32_t kind);
    static const char* GetPath(HttpRequestType kind) { return GetPath(static_cast<int32_t>(kind)); }

    // The asset; nothing (one line naming the file and the field) when it is
    // missing or unreadable.
    static std::optional<HttpConfig> Load();

    template <class V> void Fields(V& v) {
        v("productionEnvironment", productionEnvironment);
        v("testEnvironment", testEnvironment);
        v("developmentEnvironment", developmentEnvironment);
        v("requestTimeOut", requestTimeOut);
        v("maxReplyBytes", maxReplyBytes);
        v("logBodyBytes", logBodyBytes);
        v("retryCeilingSeconds", retryCeilingSeconds);
    }
};

}  // namespace game
