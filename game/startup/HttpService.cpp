#include "game/startup/HttpService.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "game/data/JsonValueTypeRegistry.h"
#include "game/data/JsonWriter.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/LogTools.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/GameServiceConfig.h"

namespace game {

namespace {

constexpr int kDefaultTimeoutSeconds = 10;
constexpr int kMaxTimeoutSeconds = 300;
constexpr size_t kMaxIdLength = 128;

bool IsIdentityHeader(std::string_view name) {
    return engine::ToLower(name) == "userid" || engine::ToLower(name) == "uid";
}

bool IsIdentityMember(std::string_view name, bool inUserRecord) {
    if (name == "uid" || name == "userid" || name == "user_id" || name == "mid") return true;
    return inUserRecord && name == "id";
}

void WriteMasked(JsonWriter& w, const JsonNode& node, bool inUserRecord) {
    switch (node.kind()) {
        case JsonNode::Kind::Null: w.Null(); break;
        case JsonNode::Kind::Bool: w.Bool(node.AsBool()); break;
        case JsonNode::Kind::Int: w.Int(node.AsInt()); break;
        case JsonNode::Kind::UInt: w.UInt(node.AsUInt()); break;
        case JsonNode::Kind::Double: w.Double(node.AsDouble()); break;
        case JsonNode::Kind::String: w.String(node.AsString()); break;
        case JsonNode::Kind::Array:
            w.BeginArray("array");
            for (const JsonNode& item : node.items()) WriteMasked(w, item, inUserRecord);
            w.EndArray();
            break;
        case JsonNode::Kind::Object:
            w.BeginObject("object");
            for (const auto& [name, value] : node.members()) {
                w.Name(name);
                if (IsIdentityMember(name, inUserRecord) && !value.is_structured())
                    w.String(HttpService::MaskIdentity(value.is_string() ? value.AsString() : value.Dump()));
                else WriteMasked(w, value, name == "user_data");
            }
            w.EndObject();
            break;
    }
}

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

// An id from the server as text: a string or an integer; anything else (or a
// text that cannot go into a request header) is refused.
std::optional<std::string> ReadIdText(const JsonNode& value) {
    std::string text;
    if (value.is_string()) text = value.AsString();
    else if (value.is_integer()) text = value.Dump();
    else return std::nullopt;
    if (text.empty() || text.size() > kMaxIdLength) return std::nullopt;
    for (unsigned char c : text)
        if (c < 0x20 || c == 0x7f) return std::nullopt;
    return text;
}

std::string TransportError(const engine::WebResponse& r) {
    if (r.aborted) return "aborted";
    if (r.timedOut) return r.error.empty() ? std::string("timed out") : "timed out: " + r.error;
    if (!r.error.empty()) return r.error;
    return engine::Format("HTTP/1.1 {0}", r.status);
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
    const GameServiceConfig* service = GameServiceConfig::Current();
    httpConfig = service ? service->httpConfig : HttpConfig{};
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
        {"version", engine::ToText(DeviceInfo::GetVersionCode())},
        {"uid", DeviceInfo::GetDeviceId()},
        {"userid", UserPrefsData::Instance().GetUserId()},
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

void HttpService::OutLog(std::string_view message) const {
    if (!IsOutLog || !GameServiceConfig::IsDebug()) return;
    LogTools::LogCyan(kLogTag, message);
}

void HttpService::WarnLog(std::string_view message) const {
    if (!IsOutLog) return;
    LogTools::LogWarning(kLogTag, message);
}

std::string HttpService::MaskIdentity(std::string_view value) {
    if (value.empty()) return {};
    return engine::Format("<masked:{0}>", static_cast<int64_t>(value.size()));
}

std::string HttpService::HeadersForLog(const HeaderMap& map) {
    JsonWriter w;
    w.BeginObject("headers");
    for (const auto& [k, v] : map) {
        w.Name(k);
        w.String(IsIdentityHeader(k) ? MaskIdentity(v) : v);
    }
    w.EndObject();
    return w.Take();
}

std::string HttpService::JsonForLog(std::string_view jsonText) {
    try {
        auto tree = ParseJsonText(jsonText);
        if (!tree) return std::string(jsonText);
        JsonWriter w;
        WriteMasked(w, *tree, false);
        return w.Take();
    } catch (const JsonReadError&) {
        return std::string(jsonText);  // not JSON: nothing to pick out
    } catch (const JsonWriteError&) {
        return "<too deep to log>";
    }
}

// ---- requests ----

engine::WebRequestId HttpService::Post(const std::string& url, std::optional<std::string> data,
                                       JsonCallback successCallback, JsonCallback failCallBack,
                                       JsonCallback successAllJsonCallBack) {
    RequestContext ctx{url, data.value_or(""), std::move(successCallback), std::move(failCallBack),
                       std::move(successAllJsonCallBack)};
    return Send(engine::HttpMethod::Post, url, std::move(data), std::move(ctx));
}

engine::WebRequestId HttpService::Get(const std::string& url, JsonCallback successCallback, JsonCallback failCallBack,
                                      JsonCallback successAllJsonCallBack) {
    RequestContext ctx{url, {}, std::move(successCallback), std::move(failCallBack), std::move(successAllJsonCallBack)};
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

    engine::WebRequest request;
    request.method = method;
    request.url = url;
    if (data) request.body = *data;
    request.headers = headers;
    request.timeoutMs = TimeoutSeconds() * 1000;
    request.connectTimeoutMs = std::min(request.timeoutMs, kDefaultTimeoutSeconds * 1000);
    request.tag = kRequestTag;

    OutLog("请求地址: " + url);
    if (method == engine::HttpMethod::Post) OutLog("请求参数: " + (data ? JsonForLog(*data) : std::string()));
    OutLog("请求头\u3000:" + HeadersForLog(headers));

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

void HttpService::HandleReply(const RequestContext& ctx, const engine::WebResponse& response) {
    if (!response.ok()) {
        WarnLog("网络异常," + ctx.url + " -> " + TransportError(response));
        FailQuietly(ctx);
        return;
    }
    if (!ctx.success) return;
    try {
        auto reply = ParseJsonText(response.body);
        if (!reply || !reply->is_object()) {
            WarnLog("reply of " + ctx.url + " is not a JSON object");
            FailQuietly(ctx);
            return;
        }
        const JsonNode* code = reply->Find("code");
        if (!code) {
            WarnLog("reply of " + ctx.url + " has no \"code\"");
            FailQuietly(ctx);
            return;
        }
        const std::optional<int32_t> value = ReadCode(*code);
        if (!value) {
            WarnLog("reply of " + ctx.url + " has an unreadable \"code\": " + code->Dump());
            FailQuietly(ctx);
            return;
        }
        const std::string replyText = reply->Dump();
        OutLog("请求成功参数: " + JsonForLog(ctx.paramText));
        OutLog("请求成功返回: " + JsonForLog(replyText));
        if (*value == 1 || *value == 200) {
            if (ctx.successAll) ctx.successAll(&*reply);
            const JsonNode* data = reply->Find("data");
            if (!data) ctx.success(&*reply);
            else if (!data->is_null()) ctx.success(data);
        } else {
            if (ctx.fail) ctx.fail(&*reply);
            OutLog(" http请求错误 \r\n  请求地址: " + ctx.url + "\r\n请求数据: " + JsonForLog(ctx.paramText) +
                   "\r\n返回参数: " + JsonForLog(replyText));
            WarnLog(engine::Format("server code {0} from {1}", *value, ctx.url));
        }
    } catch (const JsonReadError& e) {
        WarnLog("reply of " + ctx.url + " is not JSON: " + e.what());
        FailQuietly(ctx);
    } catch (const std::exception& e) {
        WarnLog("handling the reply of " + ctx.url + " failed: " + e.what());
        FailQuietly(ctx);
    } catch (...) {
        WarnLog("handling the reply of " + ctx.url + " failed");
        FailQuietly(ctx);
    }
}

// ---- user id ----

bool HttpService::HasUserIds() {
    UserPrefsData& prefs = UserPrefsData::Instance();
    return !prefs.GetUserId().empty() && !prefs.GetGroupId().empty();
}

void HttpService::RequestUserId() {
    if (HasUserIds()) return;
    engine::Ref<HttpService> self(this);
    Post(GetRequestUrl(HttpRequestType::GetAppConfig), std::nullopt, [self](const JsonNode* data) {
        if (HttpService* service = self.get()) service->OnUserIdReply(data);
    });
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
        co_await engine::WaitForSeconds(kUserIdCheckPeriod);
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
