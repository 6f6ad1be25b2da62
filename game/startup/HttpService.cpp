#include "game/startup/HttpService.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/JsonValueTypeRegistry.h"
#include "game/framework/LogTools.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/GameServiceConfig.h"

namespace game {

namespace {

constexpr int kDefaultTimeoutSeconds = 10;
constexpr int kMaxTimeoutSeconds = 300;
constexpr size_t kMaxIdLength = 128;

// "code" as a 32-bit integer, from a number or its decimal text.
std::optional<int32_t> ReadCode(const JsonNode& code) {
    if (code.kind() == JsonNode::Kind::Int) {
        const int64_t v = code.AsInt();
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (code.kind() == JsonNode::Kind::UInt) {
        const uint64_t v = code.AsUInt();
        if (v > static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return std::nullopt;
        return static_cast<int32_t>(v);
    }
    if (code.is_string()) return engine::ParseInt(code.AsString());
    if (code.kind() == JsonNode::Kind::Double) {
        // 200.0 reads as 200, as its text form would.
        const double d = code.AsDouble();
        if (d >= std::numeric_limits<int32_t>::min() && d <= std::numeric_limits<int32_t>::max() &&
            d == static_cast<double>(static_cast<int32_t>(d)))
            return static_cast<int32_t>(d);
    }
    return std::nullopt;
}

// An id from the server as text: a string or an integer; anything else, or a
// text that is no usable id, is refused.
std::optional<std::string> ReadIdText(const JsonNode& value) {
    std::string text;
    if (value.is_string()) text = value.AsString();
    else if (value.is_integer()) text = value.Dump();
    else return std::nullopt;
    if (!HttpService::IsUsableId(text)) return std::nullopt;
    return text;
}

bool IsValidUtf8(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        size_t len = c < 0x80 ? 1 : c >= 0xF0 && c < 0xF5 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        if (len == 0 || i + len > s.size()) return false;
        for (size_t k = 1; k < len; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        i += len;
    }
    return true;
}

std::string TransportError(const engine::WebResponse& r) {
    if (r.aborted) return "aborted";
    if (r.tooLarge) return r.error;
    if (r.timedOut) return r.error.empty() ? std::string("timed out") : "timed out: " + r.error;
    if (!r.error.empty()) return r.error;
    return engine::Format("HTTP/1.1 {0}", r.status);
}

// The version header's text. The device call may fail: then nothing (said
// once), and the next request asks again instead of keeping a wrong version.
std::optional<std::string> VersionHeaderText() {
    try {
        return engine::ToText(DeviceInfo::GetVersionCode());
    } catch (const std::exception& e) {
        static bool said = false;
        if (!said) engine::Log::Warning(std::string("HttpService: the app's version code is unknown: ") + e.what());
        said = true;
    }
    return std::nullopt;
}

}  // namespace

// ---- settings and headers ----

void HttpService::OnInit() {
    if (isInit) return;
    EnsureConfig();
    headers = GetDefaultRequestHeader();
    if (!IsOffline()) {
        if (!HasUserIds()) {
            RequestUserId();
            StartCoroutine(UserIdCheckRoutine());
        } else if (existUserIdCallBack) {
            existUserIdCallBack();
        }
    }
    isInit = true;
}

void HttpService::SetHttpConfig(const HttpConfig& config, ServerEnvironment environment) {
    httpConfig = config;
    m_environment = environment;
    m_offlineReported = false;
}

void HttpService::EnsureConfig() {
    if (httpConfig) return;
    httpConfig = HttpConfig::Load().value_or(HttpConfig{});
    m_environment = GameServiceConfig::GetRunEnvironment();
}

bool HttpService::IsOffline() {
    EnsureConfig();
    if (!httpConfig->GetAddress(m_environment).empty()) return false;
    if (!m_offlineReported) {
        m_offlineReported = true;
        engine::Log::Info(
            engine::Format("HttpService: no game server address for environment {0}; running offline on built-in data",
                           static_cast<int>(m_environment)));
    }
    return true;
}

HttpService::HeaderMap HttpService::GetDefaultRequestHeader() {
    return {
        {"client-name", GameServiceConfig::GetGameName()},
        {"version", VersionHeaderText().value_or("")},
        {"uid", DeviceInfo::GetDeviceId()},
        {"userid", IsUsableId(UserPrefsData::Instance().GetUserId()) ? UserPrefsData::Instance().GetUserId() : ""},
        {"countrycode", DeviceInfo::GetCountryCode()},
        {"platform", "Android"},
        {"Content-Type", "application/json;charset=utf-8"},
    };
}

void HttpService::AddRequestHeaders(const std::string& key, const std::string& value) {
    for (auto& [k, v] : headers) {
        if (k == key) {
            v = value;
            return;
        }
    }
    headers.emplace_back(key, value);
}

std::string HttpService::GetRequestAddress() {
    EnsureConfig();
    return httpConfig->GetAddress(m_environment);
}

std::string HttpService::GetRequestUrl(HttpRequestType kind) { return GetRequestUrl(static_cast<int32_t>(kind)); }

std::string HttpService::GetRequestUrl(int32_t kind) {
    EnsureConfig();
    return httpConfig->GetUrl(m_environment, kind);
}

int HttpService::TimeoutSeconds() const {
    const int configured = httpConfig ? httpConfig->requestTimeOut : kDefaultTimeoutSeconds;
    // Zero or less would mean "wait for ever".
    if (configured <= 0) return kDefaultTimeoutSeconds;
    return std::min(configured, kMaxTimeoutSeconds);
}

// ---- logging ----

bool HttpService::LogOn() const { return IsOutLog && GameServiceConfig::IsDebug(); }

void HttpService::OutLog(std::string_view message) const {
    if (!LogOn()) return;
    LogTools::LogCyan(kLogTag, message);
}

void HttpService::WarnLog(std::string_view message) const {
    if (!IsOutLog) return;
    LogTools::LogWarning(kLogTag, message);
}

HttpLogMask HttpService::LogMask() {
    EnsureConfig();
    std::vector<std::string> ids{DeviceInfo::GetDeviceId(), UserPrefsData::Instance().GetUserId(),
                                 DeviceInfo::GetAdvertisingId()};
    const int cap = httpConfig->logBodyBytes > 0 ? httpConfig->logBodyBytes : int{HttpLogMask::kDefaultCapBytes};
    return HttpLogMask(std::move(ids), static_cast<size_t>(cap));
}

// ---- requests ----

engine::WebRequestId HttpService::Post(const std::string& url, std::optional<std::string> data,
                                       JsonCallback successCallback, JsonCallback failCallBack,
                                       JsonCallback successAllJsonCallBack) {
    RequestContext ctx{
        url, data.value_or(""), std::move(successCallback), std::move(failCallBack), std::move(successAllJsonCallBack),
        {}};
    return Send(engine::HttpMethod::Post, url, std::move(data), std::move(ctx));
}

engine::WebRequestId HttpService::Get(const std::string& url, JsonCallback successCallback, JsonCallback failCallBack,
                                      JsonCallback successAllJsonCallBack) {
    RequestContext ctx{url, {}, std::move(successCallback), std::move(failCallBack), std::move(successAllJsonCallBack),
                       {}};
    return Send(engine::HttpMethod::Get, url, std::nullopt, std::move(ctx));
}

engine::WebRequestId HttpService::Send(engine::HttpMethod method, const std::string& url,
                                       std::optional<std::string> data, RequestContext ctx) {
    if (IsOffline()) {
        // Callers always hear back later, never inside their own call.
        auto fail = std::move(ctx.fail);
        if (fail) {
            engine::Engine::Get().scheduler().NextFrame(this, [this, fail] {
                RequestContext quiet;
                quiet.fail = fail;
                FailQuietly(quiet);
            });
        }
        return 0;
    }
    if (headers.empty()) headers = GetDefaultRequestHeader();
    for (auto& [name, value] : headers)
        if (name == "version" && value.empty())
            if (auto version = VersionHeaderText()) value = *version;

    engine::WebRequest request;
    request.method = method;
    request.url = url;
    if (data) request.body = *data;
    request.headers = headers;
    request.timeoutMs = TimeoutSeconds() * 1000;
    request.connectTimeoutMs = std::min(request.timeoutMs, kDefaultTimeoutSeconds * 1000);
    request.tag = kRequestTag;
    request.maxBodyBytes =
        httpConfig->maxReplyBytes > 0 ? httpConfig->maxReplyBytes : engine::WebClient::kDefaultMaxBodyBytes;
    const HttpLogMask mask = LogMask();
    const bool logOn = LogOn();
    // The reply is parsed (and its log text made) on the web worker thread.
    request.onWorker = [mask, logOn](engine::WebResponse& response) { PrepareReply(response, mask, logOn); };

    if (logOn) {
        OutLog("请求地址: " + mask.Text(url));
        if (method == engine::HttpMethod::Post) OutLog("请求参数: " + (data ? mask.Text(*data) : std::string()));
        OutLog("请求头\u3000:" + mask.Headers(headers));
    }

    engine::Ref<HttpService> self(this);
    auto shared = std::make_shared<RequestContext>(std::move(ctx));
    return engine::WebClient::Send(std::move(request), [self, shared](const engine::WebResponse& response) {
        // Nothing fires into a service that is gone.
        if (HttpService* service = self.get()) service->HandleReply(*shared, response);
    });
}

bool HttpService::Abort(engine::WebRequestId id) { return id != 0 && engine::WebClient::Abort(id); }

int HttpService::AbortAll() { return engine::WebClient::AbortTag(kRequestTag); }

void HttpService::FailQuietly(const RequestContext& ctx) {
    if (!ctx.fail) return;
    try {
        ctx.fail(nullptr);
    } catch (const std::exception& e) {
        WarnLog(engine::Format("failure callback of {0} threw: {1}", ctx.url, e.what()));
    } catch (...) {
        WarnLog(engine::Format("failure callback of {0} threw", ctx.url));
    }
}

void HttpService::PrepareReply(engine::WebResponse& response, const HttpLogMask& mask, bool logOn) {
    if (!response.ok()) return;
    auto prepared = std::make_shared<PreparedReply>();
    try {
        prepared->json = ParseJsonText(response.body);
        if (logOn && prepared->json) prepared->logText = mask.Node(*prepared->json, response.body.size());
    } catch (const JsonReadError& e) {
        prepared->json.reset();
        prepared->parseError = e.what();
        if (logOn) prepared->logText = mask.Text(response.body);
    }
    // The main thread needs the parsed value only.
    std::string().swap(response.body);
    response.prepared = std::move(prepared);
}

void HttpService::HandleReply(const RequestContext& ctx, const engine::WebResponse& response) {
    // The service's own follow-up runs last, whatever happened before.
    struct Ended {
        const RequestContext& ctx;
        const engine::WebResponse& response;
        ~Ended() {
            if (ctx.ended) ctx.ended(response);
        }
    } ended{ctx, response};

    const HttpLogMask mask = LogMask();
    if (!response.ok()) {
        WarnLog("网络异常," + mask.Text(ctx.url) + " -> " + TransportError(response));
        FailQuietly(ctx);
        return;
    }
    if (!ctx.success) return;
    const auto* prepared = static_cast<const PreparedReply*>(response.prepared.get());
    if (!prepared) {
        WarnLog("reply of " + mask.Text(ctx.url) + " could not be read");
        FailQuietly(ctx);
        return;
    }
    try {
        if (!prepared->parseError.empty()) {
            WarnLog("reply of " + mask.Text(ctx.url) + " is not JSON: " + prepared->parseError);
            if (!prepared->logText.empty()) OutLog("返回参数: " + prepared->logText);
            FailQuietly(ctx);
            return;
        }
        const std::optional<JsonNode>& reply = prepared->json;
        if (!reply || !reply->is_object()) {
            WarnLog("reply of " + mask.Text(ctx.url) + " is not a JSON object");
            FailQuietly(ctx);
            return;
        }
        const JsonNode* code = reply->Find("code");
        if (!code) {
            WarnLog("reply of " + mask.Text(ctx.url) + " has no \"code\"");
            FailQuietly(ctx);
            return;
        }
        const std::optional<int32_t> value = ReadCode(*code);
        if (!value) {
            WarnLog("reply of " + mask.Text(ctx.url) + " has an unreadable \"code\": " + mask.Node(*code));
            FailQuietly(ctx);
            return;
        }
        if (LogOn()) {
            OutLog("请求成功参数: " + mask.Text(ctx.paramText));
            OutLog("请求成功返回: " + prepared->logText);
        }
        if (*value == 1 || *value == 200) {
            if (ctx.successAll) ctx.successAll(&*reply);
            const JsonNode* data = reply->Find("data");
            if (!data) ctx.success(&*reply);
            else if (!data->is_null()) ctx.success(data);
        } else {
            if (ctx.fail) ctx.fail(&*reply);
            if (LogOn())
                OutLog(" http请求错误 \r\n  请求地址: " + mask.Text(ctx.url) +
                       "\r\n请求数据: " + mask.Text(ctx.paramText) + "\r\n返回参数: " + prepared->logText);
            WarnLog(engine::Format("server code {0} from {1}", *value, mask.Text(ctx.url)));
        }
    } catch (const std::exception& e) {
        WarnLog("handling the reply of " + mask.Text(ctx.url) + " failed: " + mask.Text(e.what()));
        FailQuietly(ctx);
    } catch (...) {
        WarnLog("handling the reply of " + mask.Text(ctx.url) + " failed");
        FailQuietly(ctx);
    }
}

// ---- user id ----

bool HttpService::IsUsableId(std::string_view id) {
    if (id.empty() || id.size() > kMaxIdLength || !IsValidUtf8(id)) return false;
    bool blank = true;
    for (unsigned char c : id) {
        if (c < 0x20 || c == 0x7f) return false;
        if (c != ' ') blank = false;
    }
    return !blank;
}

bool HttpService::HasUserIds() {
    UserPrefsData& prefs = UserPrefsData::Instance();
    return IsUsableId(prefs.GetUserId()) && IsUsableId(prefs.GetGroupId());
}

void HttpService::RequestUserId() {
    if (HasUserIds() || m_userIdInFlight) return;
    engine::Ref<HttpService> self(this);
    RequestContext ctx;
    ctx.url = GetRequestUrl(HttpRequestType::GetAppConfig);
    ctx.success = [self](const JsonNode* data) {
        if (HttpService* service = self.get()) service->OnUserIdReply(data);
    };
    ctx.ended = [self](const engine::WebResponse& response) {
        if (HttpService* service = self.get()) service->OnUserIdRequestEnded(response);
    };
    const std::string url = ctx.url;
    m_userIdInFlight = true;
    if (Send(engine::HttpMethod::Post, url, std::nullopt, std::move(ctx)) == 0) m_userIdInFlight = false;
}

void HttpService::OnUserIdRequestEnded(const engine::WebResponse& response) {
    m_userIdInFlight = false;
    if (HasUserIds()) {
        m_userIdFailures = 0;
        m_userIdRetryAfter.reset();
        return;
    }
    ++m_userIdFailures;
    m_userIdRetryAfter = RetryAfterSeconds(response);
}

float HttpService::NextUserIdDelay() const {
    const int configured = httpConfig ? httpConfig->retryCeilingSeconds : 300;
    const double ceiling = std::max<double>(kUserIdCheckPeriod, configured);
    double delay = kUserIdCheckPeriod;
    for (int i = 1; i < m_userIdFailures && delay < ceiling; ++i) delay *= 2;
    if (m_userIdRetryAfter) delay = std::max(delay, static_cast<double>(*m_userIdRetryAfter));
    return static_cast<float>(std::min(delay, ceiling));
}

std::optional<int64_t> HttpService::RetryAfterSeconds(const engine::WebResponse& response) {
    const std::string value(engine::Trim(response.Header("Retry-After")));
    if (value.empty()) return std::nullopt;
    if (value.find_first_not_of("0123456789") == std::string::npos) {
        if (value.size() > 9) return int64_t{999999999};
        return engine::ParseInt64(value);
    }
    // An HTTP date: "Wed, 21 Oct 2015 07:28:00 GMT".
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char month[4] = {};
    int day = 0, year = 0, hour = 0, minute = 0, second = 0;
    if (std::sscanf(value.c_str(), "%*3s, %d %3s %d %d:%d:%d GMT", &day, month, &year, &hour, &minute, &second) != 6)
        return std::nullopt;
    for (int m = 0; m < 12; ++m) {
        if (std::string_view(month) != kMonths[m]) continue;
        const int64_t at = engine::Clock::FromCivil(year, m + 1, day, hour, minute, second);
        return std::max<int64_t>(0, at - engine::Clock::UtcNowSeconds());
    }
    return std::nullopt;
}

void HttpService::OnUserIdReply(const JsonNode* data) {
    const JsonNode* user = data && data->is_object() ? data->Find("user_data") : nullptr;
    if (!user || !user->is_object()) {
        engine::Log::Error("解析服务器下发UserId错误!");
        return;
    }
    if (const JsonNode* id = user->Find("id")) {
        const auto text = ReadIdText(*id);
        if (!text) {
            engine::Log::Error("解析服务器下发UserId错误!");
            return;
        }
        UserPrefsData::Instance().SetUserId(*text);
        AddRequestHeaders("userid", *text);
        if (existUserIdCallBack) existUserIdCallBack();
    }
    if (const JsonNode* group = user->Find("groupID")) {
        const auto text = ReadIdText(*group);
        if (!text) {
            engine::Log::Error("解析服务器下发UserId错误!");
            return;
        }
        UserPrefsData::Instance().SetGroupId(*text);
    }
}

engine::Coroutine HttpService::UserIdCheckRoutine() {
    for (;;) {
        // One request at a time: the next wait starts when the last one ended.
        while (m_userIdInFlight) co_await engine::NextFrame();
        if (HasUserIds()) co_return;
        co_await engine::WaitForSeconds(NextUserIdDelay());
        if (HasUserIds()) co_return;
        if (engine::NetworkReachability::IsReachable()) RequestUserId();
    }
}

// ---- server time ----

std::optional<int64_t> HttpService::ReadServerTimestampSeconds(const JsonNode& value) {
    std::optional<int64_t> ms;
    if (value.kind() == JsonNode::Kind::Int) ms = value.AsInt();
    else if (value.kind() == JsonNode::Kind::UInt &&
             value.AsUInt() <= static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
        ms = static_cast<int64_t>(value.AsUInt());
    else if (value.is_string()) ms = engine::ParseInt64(value.AsString());
    if (!ms || *ms <= 0) return std::nullopt;
    return *ms / 1000;
}

void HttpService::RequestServerTimestamp(ServerTimeCallback done) {
    // Answers once, even when the answer itself throws and the failure path follows.
    struct Once {
        ServerTimeCallback done;
        bool answered = false;
        void Answer(bool ok, int64_t seconds) {
            if (answered || !done) return;
            answered = true;
            done(ok, seconds);
        }
    };
    auto once = std::make_shared<Once>();
    once->done = std::move(done);
    Get(
        GetRequestUrl(HttpRequestType::GetTimestamp),
        [this, once](const JsonNode* value) {
            const auto seconds = value ? ReadServerTimestampSeconds(*value) : std::nullopt;
            if (!seconds) WarnLog("server time reply cannot be read");
            once->Answer(seconds.has_value(), seconds.value_or(0));
        },
        [once](const JsonNode*) { once->Answer(false, 0); });
}

// ---- lifetime ----

void HttpService::OnDestroy() { AbortAll(); }

void HttpService::ResetForTests() {
    if (bCheckExist()) Instance().AbortAll();
    MonoSingleton<HttpService>::ResetForTests();
}

}  // namespace game
