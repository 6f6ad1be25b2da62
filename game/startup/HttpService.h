#pragma once
// The one client of the game server: JSON bodies over HTTP, a fixed set of
// default headers and one reply contract. A scene singleton that lives for the
// whole process; every callback runs on the main thread, never after the
// service object is gone.
//
// Reply contract: a reply is a JSON object with a "code" (number or text);
// 1 and 200 are successes. On success the whole-reply callback gets the reply,
// then the success callback gets its "data" member (the whole reply when there
// is none; no call when "data" is null). Everything else ends in the failure
// callback: with the reply for another code, with no value (nullptr) for a
// transport failure, a timeout, an abort, a reply that is not a JSON object or
// has no readable "code", or a callback that threw.
//
// The JSON values handed to callbacks live only during the call.
//
// What a reply may cost is bounded (HttpConfig): its body after decoding (a
// larger one aborts the transfer and fails it), and it is parsed on the web
// worker thread, so the main thread only hands the parsed value on.
//
// Without a server address for the environment the service is offline: it says
// so once in the log, sends nothing and fails every request (next frame).
//
// Requests, bodies and replies are logged only while logging is on and the game
// is in debug mode, always through the masking writer (HttpLogMask): identities
// masked wherever they sit, each body capped.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"
#include "engine/run/Coroutine.h"
#include "game/framework/JsonNode.h"
#include "game/framework/MonoSingleton.h"
#include "game/startup/HttpConfig.h"
#include "game/startup/HttpLogMask.h"

namespace game {

class HttpService : public MonoSingleton<HttpService> {
    ENGINE_COMPONENT(HttpService)
public:
    using JsonCallback = std::function<void(const JsonNode* value)>;
    // Ordered: headers go out in insertion order.
    using HeaderMap = std::vector<std::pair<std::string, std::string>>;

    // The user-id request: the first retry after this many seconds, doubling
    // with each failure up to the configured ceiling.
    static constexpr float kUserIdCheckPeriod = 5.0f;
    static constexpr const char* kRequestTag = "HttpService";
    static constexpr const char* kLogTag = "HttpService:";

    HttpService() = default;
    HttpService(const HttpService&) = default;

    // Once at start-up; later calls do nothing. Loads the server settings (the
    // asset "App/HttpConfig", the environment of the game-service configuration)
    // unless SetHttpConfig gave them, sets the default headers and makes sure a
    // server user id gets fetched.
    void OnInit() override;
    bool IsInit() const { return isInit; }

    // Settings to use instead of the configuration asset (tests, tools).
    void SetHttpConfig(const HttpConfig& config, ServerEnvironment environment);
    // No server address for the current environment: nothing is sent.
    bool IsOffline();

    static HeaderMap GetDefaultRequestHeader();
    void SetRequestHeader(HeaderMap map) { headers = std::move(map); }
    // Sets one header, replacing an earlier value in its place.
    void AddRequestHeaders(const std::string& key, const std::string& value);
    const HeaderMap& GetRequestHeaders() const { return headers; }

    void SetOutLog(bool on) { IsOutLog = on; }
    void SetExistUserIdCallBack(std::function<void()> callback) { existUserIdCallBack = std::move(callback); }

    std::string GetRequestAddress();
    // Base address plus the kind's path; a kind outside the table gives the bare address.
    std::string GetRequestUrl(HttpRequestType kind);
    std::string GetRequestUrl(int32_t kind);

    // Both return at once with the request's id (0 when nothing was sent).
    // data: the JSON body text, or nothing for an empty body.
    engine::WebRequestId Post(const std::string& url, std::optional<std::string> data, JsonCallback successCallback,
                              JsonCallback failCallBack = {}, JsonCallback successAllJsonCallBack = {});
    engine::WebRequestId Get(const std::string& url, JsonCallback successCallback, JsonCallback failCallBack = {},
                             JsonCallback successAllJsonCallBack = {});

    // An aborted request ends in its failure callback with no value.
    bool Abort(engine::WebRequestId id);
    int AbortAll();

    // Asks the server for a user id and group id unless both are saved or a
    // request for them is already in flight.
    void RequestUserId();
    // Both ids saved and usable.
    static bool HasUserIds();
    // An id the server may hand out: 1 to 128 bytes of UTF-8 text, not blank,
    // nothing that cannot go into a request header.
    static bool IsUsableId(std::string_view id);
    bool IsUserIdRequestInFlight() const { return m_userIdInFlight; }
    // Seconds before the next user-id request: doubling with each failure up
    // to the ceiling; a server's Retry-After is honoured up to the ceiling.
    float NextUserIdDelay() const;

    // The server clock: GET of the server-time request; the reply carries Unix
    // milliseconds, handed on as whole seconds. ok false on any failure.
    using ServerTimeCallback = std::function<void(bool ok, int64_t unixSeconds)>;
    void RequestServerTimestamp(ServerTimeCallback done);
    // Unix milliseconds in a reply value (number or decimal text) to seconds.
    static std::optional<int64_t> ReadServerTimestampSeconds(const JsonNode& value);

    // The masking writer for this device's identities and the configured cap.
    HttpLogMask LogMask();
    // Seconds of a reply's Retry-After (delay seconds or an HTTP date); nothing without one.
    static std::optional<int64_t> RetryAfterSeconds(const engine::WebResponse& response);

    // What the worker thread makes of a reply: the parsed value (or why the
    // body is not JSON) and, with logging on, its masked log text; the body
    // itself is dropped. The worker step of every request.
    struct PreparedReply {
        std::optional<JsonNode> json;
        std::string parseError;
        std::string logText;
    };
    static void PrepareReply(engine::WebResponse& response, const HttpLogMask& mask, bool logOn);

    void OnDestroy() override;

    // Tests only: back to a fresh process (the engine reset destroys the object).
    static void ResetForTests();

private:
    struct RequestContext {
        std::string url;
        std::string paramText;  // what was posted, for the logs
        JsonCallback success;
        JsonCallback fail;
        JsonCallback successAll;
        // After the callbacks, whatever the outcome (the service's own retries).
        std::function<void(const engine::WebResponse&)> ended;
    };

    void EnsureConfig();
    engine::WebRequestId Send(engine::HttpMethod method, const std::string& url, std::optional<std::string> data,
                              RequestContext ctx);
    void HandleReply(const RequestContext& ctx, const engine::WebResponse& response);
    void FailQuietly(const RequestContext& ctx);
    engine::Coroutine UserIdCheckRoutine();
    void OnUserIdReply(const JsonNode* data);
    void OnUserIdRequestEnded(const engine::WebResponse& response);
    int TimeoutSeconds() const;
    bool LogOn() const;

    // Debug lines (requests, bodies, replies): only with logging on and debug mode.
    void OutLog(std::string_view message) const;
    // Failures: whenever logging is on.
    void WarnLog(std::string_view message) const;

    std::optional<HttpConfig> httpConfig;
    ServerEnvironment m_environment = ServerEnvironment::testEnvironment;
    HeaderMap headers;
    bool IsOutLog = true;
    std::function<void()> existUserIdCallBack;
    bool isInit = false;
    bool m_offlineReported = false;
    bool m_userIdInFlight = false;
    int m_userIdFailures = 0;
    std::optional<int64_t> m_userIdRetryAfter;
};

}  // namespace game
