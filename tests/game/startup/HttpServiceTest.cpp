/*
 * Drives the HTTP client against a loopback game server and checks what callbacks receive, what
 * goes over the wire and what reaches the log. A test usually prepares an answer or a misbehaviour
 * on the server, sends a request, and pumps frames until the reply has been handled. Callback
 * results are recorded as text, so that no call, a call without a value and a call with JSON can
 * be told apart. Service, engine and stored ids are shared state that the base fixture resets
 * around each test, so settings must be applied after its SetUp. Two plain tests check log masking
 * and address building without a server.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <algorithm>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "game/framework/UserPrefsData.h"
#include "game/startup/GameServerFixture.h"
#include "game/startup/HttpConfig.h"
#include "game/startup/HttpLogMask.h"
#include "game/startup/HttpService.h"
#include "platform/device/ScriptedDeviceInfo.h"

using game::HttpService;
using game::JsonNode;
using support::FakeGameServer;
using support::Misbehaviour;

namespace {

// What one request's callbacks received ("-" for no call, "none" for no value).
struct Outcome {
    std::string success = "-";
    std::string fail = "-";
    std::string all = "-";
    int calls = 0;
    bool Done() const { return calls > 0; }
};

std::string Text(const JsonNode* v) { return v ? v->Dump() : std::string("none"); }

// The callback keeps references to both arguments, so the Outcome must outlive the request. One
// counter serves all slots, which lets a test see that a request ended in exactly one call.
HttpService::JsonCallback Record(std::string& slot, Outcome& o) {
    return [&slot, &o](const JsonNode* v) {
        slot = Text(v);
        ++o.calls;
    };
}

game::GameServiceConfig ServiceConfig() {
    game::GameServiceConfig c;
    c.clientNameAndroid = "BubbleTest";
    return c;
}

class HttpServiceTest : public GameServerTest {
protected:
    void SetUp() override {
        GameServerTest::SetUp();
        // Follows the base SetUp because that resets the service configuration; set earlier, it
        // would be lost.
        game::GameServiceConfig::SetCurrent(ServiceConfig());
    }
    // Ids already known, so start-up sends nothing of its own.
    static void SaveIds(const std::string& user = "u-77", const std::string& group = "5") {
        game::UserPrefsData::Instance().SetUserId(user);
        game::UserPrefsData::Instance().SetGroupId(group);
    }
    static void SetDebug(bool on) {
        // Begins from ServiceConfig() so that the client name survives the switch.
        game::GameServiceConfig c = ServiceConfig();
        c.isDebug = on;
        game::GameServiceConfig::SetCurrent(c);
    }
    // Settles before returning, because the callbacks refer to the local o. Settle gives up after
    // 3 s while the client's timeout is 5 s, so this suits servers that answer or fail at once;
    // tests with a stalled reply wait with PumpUntil instead.
    Outcome PostAndWait(const std::string& path, std::optional<std::string> body = "{}") {
        Outcome o;
        Http().Post(server.BaseUrl() + path, std::move(body), Record(o.success, o), Record(o.fail, o),
                    Record(o.all, o));
        Settle();
        return o;
    }
};

TEST_F(HttpServiceTest, DefaultHeadersInOrderAndAsReceived) {
    SaveIds();
    // The order counts in the comparison with GetDefaultRequestHeader(), while the received
    // requests below are checked by name alone.
    const HttpService::HeaderMap expected = {
        {"client-name", "BubbleTest"},
        {"version", "10203"},
        {"uid", kDeviceId},
        {"userid", "u-77"},
        {"countrycode", "GB"},
        {"platform", "Android"},
        {"Content-Type", "application/json;charset=utf-8"},
    };
    EXPECT_EQ(HttpService::GetDefaultRequestHeader(), expected);

    HttpService& http = Http();
    http.OnInit();
    server.Answer("GET", "/echo", 200, "{\"code\":1}");
    server.Answer("POST", "/echo", 200, "{\"code\":1}");
    Outcome get;
    http.Get(server.BaseUrl() + "/echo", Record(get.success, get));
    Outcome post;
    http.Post(server.BaseUrl() + "/echo", std::nullopt, Record(post.success, post));
    Settle();
    ASSERT_EQ(server.Requests().size(), 2u);
    for (const auto& r : server.Requests()) {
        SCOPED_TRACE(r.method);
        for (const auto& [name, value] : expected) EXPECT_EQ(r.Header(name), value) << name;
    }
    // A POST without data sends an empty body. The two requests race, so find it by method.
    auto requests = server.Requests();
    auto postIt = std::find_if(requests.begin(), requests.end(), [](const auto& r) { return r.method == "POST"; });
    ASSERT_NE(postIt, requests.end());
    EXPECT_EQ(postIt->body, "");
    EXPECT_EQ(get.success, "{\"code\":1}");
}

TEST_F(HttpServiceTest, AddRequestHeadersReplacesInPlace) {
    HttpService& http = Http();
    http.SetRequestHeader({{"a", "1"}, {"b", "2"}});
    // The replaced "a" keeps its first place and the new "c" goes to the end, which the ordered
    // comparison below checks.
    http.AddRequestHeaders("a", "9");
    http.AddRequestHeaders("c", "3");
    EXPECT_EQ(http.GetRequestHeaders(), (HttpService::HeaderMap{{"a", "9"}, {"b", "2"}, {"c", "3"}}));
}

struct ContractCase {
    const char* name;
    int status;
    const char* body;
    const char* success;  // what each callback got
    const char* fail;
    const char* all;
};

// Codes 200 and 1 mean success, as a number or as text, even with a blank before it. Success then
// gets "data", or the whole reply if there is none, and the third callback gets the whole reply.
// Another readable code hands the whole reply to failure; an unreadable code, a body that is no
// JSON object or an HTTP error hands it nothing. A null "data" reaches the third callback alone.
TEST_F(HttpServiceTest, ReplyContract) {
    const ContractCase cases[] = {
        {"code 200 with data", 200, R"({"code":200,"data":{"a":1}})", R"({"a":1})", "-",
         R"({"code":200,"data":{"a":1}})"},
        {"code 1 without data", 200, R"({"code":1})", R"({"code":1})", "-", R"({"code":1})"},
        {"code as text", 200, R"({"code":"200","data":5})", "5", "-", R"({"code":"200","data":5})"},
        {"code 1 as text", 200, R"({"code":" 1"})", R"({"code":" 1"})", "-", R"({"code":" 1"})"},
        {"data null", 200, R"({"code":200,"data":null})", "-", "-", R"({"code":200,"data":null})"},
        {"code 0", 200, R"({"code":0,"msg":"bad"})", "-", R"({"code":0,"msg":"bad"})", "-"},
        {"code 500 in body", 200, R"({"code":500})", "-", R"({"code":500})", "-"},
        {"code missing", 200, R"({"data":{"a":1}})", "-", "none", "-"},
        {"code of wrong type", 200, R"({"code":true,"data":1})", "-", "none", "-"},
        {"code not a number", 200, R"({"code":"ok"})", "-", "none", "-"},
        {"code too large", 200, R"({"code":99999999999})", "-", "none", "-"},
        {"not JSON", 200, "<html>busy</html>", "-", "none", "-"},
        {"empty body", 200, "", "-", "none", "-"},
        {"JSON array", 200, "[1,2]", "-", "none", "-"},
        {"HTTP error status", 503, R"({"code":200})", "-", "none", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.Answer("POST", "/case", c.status, c.body);
        const Outcome o = PostAndWait("/case");
        EXPECT_EQ(o.success, c.success);
        EXPECT_EQ(o.fail, c.fail);
        EXPECT_EQ(o.all, c.all);
    }
}

TEST_F(HttpServiceTest, WithoutSuccessCallbackOnlyTransportFailuresReachFailure) {
    HttpService& http = Http();
    server.Answer("POST", "/p", 200, R"({"code":0})");
    Outcome o;
    http.Post(server.BaseUrl() + "/p", "{}", nullptr, Record(o.fail, o));
    Settle();
    // Code 0 would normally reach the failure callback; with no success callback the reply's code
    // leads to no call at all.
    EXPECT_EQ(o.calls, 0);

    server.loopback().SetMode(Misbehaviour::Fail);
    http.Post(server.BaseUrl() + "/p", "{}", nullptr, Record(o.fail, o));
    Settle();
    EXPECT_EQ(o.fail, "none");
}

TEST_F(HttpServiceTest, ThrowingSuccessCallbackEndsInFailure) {
    HttpService& http = Http();
    server.Answer("POST", "/p", 200, R"({"code":200,"data":1})");
    Outcome o;
    // The exception must not escape into the engine's frame: it becomes a failure without a value.
    // The throwing lambda doesn't count itself, so one call means that failure ran once.
    http.Post(
        server.BaseUrl() + "/p", "{}", [](const JsonNode*) { throw std::runtime_error("listener broke"); },
        Record(o.fail, o));
    Settle();
    EXPECT_EQ(o.fail, "none");
    EXPECT_EQ(o.calls, 1);
}

TEST_F(HttpServiceTest, GarbageAndClosedConnectionsFail) {
    for (Misbehaviour mode : {Misbehaviour::Garbage, Misbehaviour::Close}) {
        server.loopback().SetMode(mode);
        const Outcome o = PostAndWait(FakeGameServer::kRankUpload);
        EXPECT_EQ(o.fail, "none") << static_cast<int>(mode);
        EXPECT_EQ(o.success, "-");
    }
}

TEST_F(HttpServiceTest, StalledServerTimesOut) {
    // A timeout of 1 s lets the client give up well inside the 4 s that the test waits.
    HttpService& http = Http(1);
    server.loopback().SetMode(Misbehaviour::Stall);
    Outcome o;
    http.Post(server.BaseUrl() + FakeGameServer::kRankUpload, "{}", Record(o.success, o), Record(o.fail, o));
    ASSERT_TRUE(PumpUntil([&] { return o.Done(); }, 4000));
    EXPECT_EQ(o.fail, "none");
    EXPECT_EQ(o.success, "-");
    server.loopback().ReleaseStalls();
}

TEST_F(HttpServiceTest, AbortEndsInOneFailure) {
    HttpService& http = Http();
    server.loopback().SetMode(Misbehaviour::Stall);
    Outcome one, two;
    const auto id =
        http.Get(server.BaseUrl() + FakeGameServer::kTimestamp, Record(one.success, one), Record(one.fail, one));
    http.Get(server.BaseUrl() + FakeGameServer::kTimestamp, Record(two.success, two), Record(two.fail, two));
    // Both requests must have reached the server before the abort, otherwise the test could abort
    // one that was never sent.
    ASSERT_TRUE(server.loopback().WaitForStalled(2, 2000));
    EXPECT_TRUE(http.Abort(id));
    ASSERT_TRUE(PumpUntil([&] { return one.Done(); }));
    EXPECT_EQ(one.fail, "none");
    EXPECT_FALSE(two.Done());
    // The returned number is that of requests still open, and the first has ended already.
    EXPECT_EQ(http.AbortAll(), 1);
    ASSERT_TRUE(PumpUntil([&] { return two.Done(); }));
    server.loopback().ReleaseStalls();
    // Frames after the stalls are released would show a late reply as a second call on either
    // request.
    Settle();
    EXPECT_EQ(one.calls, 1);
    EXPECT_EQ(two.calls, 1);
    EXPECT_EQ(two.fail, "none");
}

TEST_F(HttpServiceTest, NothingFiresAfterTheServiceIsGone) {
    HttpService& http = Http();
    server.loopback().SetMode(Misbehaviour::Stall, 200);
    Outcome o;
    http.Get(server.BaseUrl() + FakeGameServer::kTimestamp, Record(o.success, o), Record(o.fail, o));
    ASSERT_TRUE(server.loopback().WaitForStalled(1, 2000));
    // The stall lasts 200 ms, so the service is gone before the reply comes. Its callbacks must be
    // dropped, even the failure one, since their owners may be gone too.
    engine::Destroy(http.gameObject());
    Settle();
    EXPECT_EQ(o.calls, 0);
}

// ---- user id ----

TEST_F(HttpServiceTest, UserIdFetchedAndUsedInLaterHeaders) {
    server.SetUser("srv-123", 7);
    int known = 0;
    HttpService& http = Http();
    http.SetExistUserIdCallBack([&] { ++known; });
    http.OnInit();
    ASSERT_TRUE(PumpUntil([] { return HttpService::HasUserIds(); }));
    EXPECT_EQ(game::UserPrefsData::Instance().GetUserId(), "srv-123");
    EXPECT_EQ(game::UserPrefsData::Instance().GetGroupId(), "7");
    EXPECT_EQ(known, 1);
    // One request brings both ids; they are stored, and the callback for known ids has run once.
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 1u);
    EXPECT_EQ(server.Requests()[0].body, "");

    server.Answer("GET", "/next", 200, R"({"code":1})");
    Outcome o;
    http.Get(server.BaseUrl() + "/next", Record(o.success, o));
    Settle();
    // Headers are put together from the stored ids at sending time, so the new id shows up without
    // any further setup.
    EXPECT_EQ(server.Requests().back().Header("userid"), "srv-123");

    // A second start-up call does nothing.
    http.OnInit();
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 1u);
}

TEST_F(HttpServiceTest, UserIdRetriedEveryFiveSecondsOfEngineTime) {
    HttpService& http = Http();
    const double start = engine::Time::time();
    http.OnInit();  // the server knows no user yet
    ASSERT_TRUE(PumpUntil([&] { return server.CountOf(FakeGameServer::kAppConfig) == 1; }));
    // Lets the first reply be handled as a failure before the user is made known below.
    Settle();
    EXPECT_FALSE(HttpService::HasUserIds());

    server.SetUser("late-9", 2);
    RunToTime(start + 4.5);
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 1u);
    // At 4.5 s no second request was out. Frames are 0.25 s long, so 5.25 s is one frame past the
    // interval and the retry must have gone.
    RunToTime(start + 5.25);
    ASSERT_TRUE(PumpUntil([] { return HttpService::HasUserIds(); }));
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 2u);

    // Known now: the check ends.
    RunToTime(start + 30);
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 2u);
}

TEST_F(HttpServiceTest, UserIdCheckWaitsForTheNetwork) {
    engine::NetworkReachability::SetOverride(false);
    server.SetUser("net-1", 1);
    // The first attempt goes out although the network is reported as unreachable; reachability
    // holds back the repeats.
    server.loopback().SetMode(Misbehaviour::Fail);  // the first attempt gets nowhere
    HttpService& http = Http();
    const double start = engine::Time::time();
    http.OnInit();
    ASSERT_TRUE(PumpUntil([&] { return server.CountOf(FakeGameServer::kAppConfig) == 1; }));
    Settle();
    server.loopback().SetMode(Misbehaviour::None);
    RunToTime(start + 12);  // offline: no new attempt
    Settle();
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 1u);

    engine::NetworkReachability::SetOverride(true);
    // A retry was due at 5 s and stayed unsent while offline. With the network back, the waiting
    // check has to send by 15.5 s without a new OnInit.
    RunToTime(start + 15.5);
    ASSERT_TRUE(PumpUntil([] { return HttpService::HasUserIds(); }));
    EXPECT_EQ(game::UserPrefsData::Instance().GetUserId(), "net-1");
}

TEST_F(HttpServiceTest, UnreadableUserRecordIsLoggedAndKeepsIdsMissing) {
    // An id that is an object, an id with an escaped line break and a "data" that is no object.
    // The reply itself counts as a success in all three, so the user record has to be checked on
    // its own before anything is stored.
    const char* replies[] = {
        R"({"code":200,"data":{"user_data":{"id":{"x":1},"groupID":3}}})",
        R"({"code":200,"data":{"user_data":{"id":"bad\nid","groupID":3}}})",
        R"({"code":200,"data":"nothing"})",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        engine::Log::ClearCaptured();
        server.Answer("POST", FakeGameServer::kAppConfig, 200, reply);
        Http().RequestUserId();
        Settle();
        EXPECT_TRUE(Logged("解析服务器下发UserId错误!"));
        EXPECT_EQ(game::UserPrefsData::Instance().GetUserId(), "");
    }
}

TEST_F(HttpServiceTest, KnownIdsSkipTheRequest) {
    SaveIds();
    int known = 0;
    HttpService& http = Http();
    http.SetExistUserIdCallBack([&] { ++known; });
    http.OnInit();
    // 12 s is well past the first retry interval, so a check still running would have sent
    // something.
    RunToTime(engine::Time::time() + 12);
    Settle();
    EXPECT_EQ(known, 1);
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 0u);
}

// ---- server time ----

TEST_F(HttpServiceTest, ServerTimestampInWholeSeconds) {
    // The server sends milliseconds as a number or as text, and the rest is cut off: 1234567 gives
    // 1234. Text that is no number and negative values answer false with 0, so the caller always
    // has a defined pair when the callback runs.
    struct Case {
        const char* data;
        bool ok;
        int64_t seconds;
    } cases[] = {
        {"1234567", true, 1234}, {"\"1767225600999\"", true, 1767225600}, {"\"soon\"", false, 0}, {"-5", false, 0},
        {"null", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        server.Answer("GET", FakeGameServer::kTimestamp, 200, std::string(R"({"code":200,"data":)") + c.data + "}");
        // Stays empty when no callback comes, which a plain false could not be told from.
        std::optional<std::pair<bool, int64_t>> got;
        int answers = 0;
        Http().RequestServerTimestamp([&](bool ok, int64_t s) {
            got = {ok, s};
            ++answers;
        });
        Settle();
        if (std::string(c.data) == "null") {
            EXPECT_FALSE(got);  // a null "data" reaches no callback
            continue;
        }
        ASSERT_TRUE(got);
        EXPECT_EQ(got->first, c.ok);
        EXPECT_EQ(got->second, c.seconds);
        EXPECT_EQ(answers, 1);
    }
}

// ---- offline and logging ----

TEST_F(HttpServiceTest, WithoutServerAddressNothingIsSent) {
    game::HttpService& http = game::HttpService::Instance();
    // A default configuration holds no address, which puts the service offline: requests fail from
    // a later frame, and 30 s of game time bring no retry to the server.
    http.SetHttpConfig(game::HttpConfig{}, game::ServerEnvironment::productionEnvironment);
    http.OnInit();
    Outcome o;
    http.Post(http.GetRequestUrl(game::HttpRequestType::GetAppConfig), std::nullopt, Record(o.success, o),
              Record(o.fail, o));
    EXPECT_EQ(o.calls, 0);  // never inside the caller's own call
    RunToTime(engine::Time::time() + 30);
    EXPECT_EQ(o.fail, "none");
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(server.Requests().size(), 0u);
    int offlineLines = 0;
    for (const auto& l : engine::Log::Captured())
        if (l.find("running offline") != std::string::npos) ++offlineLines;
    EXPECT_EQ(offlineLines, 1);
}

TEST_F(HttpServiceTest, RequestLinesOnlyInDebugModeAndIdentityMasked) {
    SaveIds("user-secret-1");
    HttpService& http = Http();
    http.OnInit();
    // The device id sits in the request's headers, in its body and in this reply, so the checks
    // below cover masking at each of these places.
    server.Answer("POST", "/log", 200, R"({"code":200,"data":{"uid":"device-0042-abcd","ok":1}})");

    SetDebug(false);  // as shipped
    PostAndWait("/log", R"({"mid":"device-0042-abcd","n":1})");
    EXPECT_FALSE(Logged("请求地址"));
    EXPECT_FALSE(Logged("请求成功返回"));

    SetDebug(true);
    engine::Log::ClearCaptured();
    PostAndWait("/log", R"({"mid":"device-0042-abcd","n":1})");
    EXPECT_TRUE(Logged("请求地址: " + server.BaseUrl() + "/log"));
    EXPECT_TRUE(Logged("请求头\u3000:"));
    EXPECT_TRUE(Logged("\"n\":1"));
    EXPECT_TRUE(Logged("<masked:"));
    EXPECT_FALSE(Logged(kDeviceId));
    EXPECT_FALSE(Logged("user-secret-1"));

    // Logging off: silent even on failures.
    http.SetOutLog(false);
    engine::Log::ClearCaptured();
    server.loopback().SetMode(Misbehaviour::Fail);
    PostAndWait("/log");
    EXPECT_FALSE(Logged("HttpService"));
}

TEST_F(HttpServiceTest, TransportFailureIsLoggedWithoutDebugMode) {
    SetDebug(false);
    server.loopback().SetMode(Misbehaviour::Fail);
    PostAndWait("/x");
    EXPECT_TRUE(Logged("网络异常," + server.BaseUrl() + "/x -> "));
}

// ---- hostile servers ----

// The client with small bounds: 64 KiB replies, a 1 s timeout, 256-byte log bodies, a 30 s retry ceiling.
HttpService& Bounded(FakeGameServer& server, int timeoutSeconds = 1) {
    game::HttpConfig c = server.Config(timeoutSeconds);
    c.maxReplyBytes = 64 * 1024;
    c.logBodyBytes = 256;
    c.retryCeilingSeconds = 30;
    HttpService& http = HttpService::Instance();
    http.SetHttpConfig(c, game::ServerEnvironment::productionEnvironment);
    return http;
}

bool LogHasIdentity() {
    // Looks for the device id of the fixture and the default user id of SaveIds(); a test with
    // other ids would pass here without proving anything.
    for (const auto& l : engine::Log::Captured())
        if (l.find("device-0042-abcd") != std::string::npos || l.find("u-77") != std::string::npos) return true;
    return false;
}

TEST_F(HttpServiceTest, HostileRepliesEndInTheFailurePathWithMaskedCappedLogs) {
    SaveIds();
    SetDebug(true);  // every line is written, so every line must be masked
    HttpService& http = Bounded(server);
    http.OnInit();
    // Builds a reply that would be good JSON if it ever arrived whole, so size or time must end
    // it. With 100000 bytes in chunks of 16 every 200 ms it would need about 1250 s; data keeps
    // coming, so the 1 s timeout has to cover the whole transfer and not just silence.
    auto streamed = [](size_t fill, int delayMs, size_t chunk) {
        support::Reply r(200, R"({"code":200,"data":")");
        r.fillBytes = fill;
        r.tail = "\"}";
        r.chunkDelayMs = delayMs;
        r.chunkBytes = chunk;
        return r;
    };
    struct Case {
        const char* name;
        support::Reply reply;
        Misbehaviour mode;
        const char* fail;  // what the failure callback got
        const char* said;  // in the log
        int timeoutSeconds = 1;
    } cases[] = {
        {"oversized plain", support::Reply(200, R"({"code":200,"data":")" + std::string(1 << 20, 'a') + "\"}"),
         Misbehaviour::None, "none", "larger than 65536 bytes"},
        // The compressor holds its output until it has a block, so the cap trips only
        // after many megabytes are squeezed: room for that on a loaded machine.
        {"oversized compressed", streamed(size_t{256} << 20, 0, 64 << 10), Misbehaviour::None, "none",
         "larger than 65536 bytes", 20},
        {"trickling", streamed(100000, 200, 16), Misbehaviour::None, "none", "timed out"},
        {"never replying", support::Reply(200, "{}"), Misbehaviour::Stall, "none", "timed out"},
        {"identities in \"code\"", support::Reply(200, R"({"code":"device-0042-abcd u-77"})"), Misbehaviour::None,
         "none", "unreadable \"code\": \"<masked:16> <masked:4>\""},
        {"identities in a failed reply",
         support::Reply(200, R"({"code":7,"data":{"uid":"device-0042-abcd","list":[{"userId":"u-77"}],)"
                             R"("note":"from u-77 on device-0042-abcd","pad":")" +
                                 std::string(5000, 'p') + "\"}}"),
         Misbehaviour::None, "{\"code\":7", "(5"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bounded(server, c.timeoutSeconds);
        server.loopback().Answer("POST", "/h", c.reply);
        server.loopback().SetMode(c.mode, 3000);
        engine::Log::ClearCaptured();
        Outcome o;
        http.Post(server.BaseUrl() + "/h", R"({"mid":"device-0042-abcd"})", Record(o.success, o), Record(o.fail, o));
        // The wait grows with the case's own timeout: 9 s for most, 28 s for the compressed reply
        // with its 20 s.
        ASSERT_TRUE(PumpUntil([&] { return o.Done(); }, 8000 + 1000 * c.timeoutSeconds));
        server.loopback().SetMode(Misbehaviour::None);
        server.loopback().ReleaseStalls();
        EXPECT_EQ(o.success, "-");
        // Compares the beginning only, since the last case hands over its whole reply of more than
        // 5000 bytes.
        EXPECT_EQ(o.fail.substr(0, std::string(c.fail).size()), c.fail);
        // The expected masks carry the length of what they hide, 16 for the device id and 4 for
        // u-77. The "(5" of the last case is the start of the full byte count written after a cut
        // body.
        EXPECT_TRUE(Logged(c.said));
        EXPECT_FALSE(LogHasIdentity());
        // The body is capped at 256 bytes, and address, headers and masks around it must not push
        // a line past 1500.
        for (const auto& l : engine::Log::Captured()) EXPECT_LT(l.size(), 1500u) << "a log line past the cap";
    }
}

TEST_F(HttpServiceTest, UserIdRequestsGoOneAtATimeAndBackOff) {
    HttpService& http = Bounded(server);
    // Frames of 0.25 s; a request in flight is waited for in real time, so the
    // engine time of each request is known.
    std::vector<double> sent;
    // Notes the engine time of each request as soon as a frame has opened it, then lets it finish
    // with tiny frames. Real waiting thus hardly moves the engine clock, and the intervals can be
    // compared within 0.6 s.
    auto runTo = [&](double t) {
        while (engine::Time::time() < t) {
            engine::Engine::Get().RunFrames(1, 0.25f);
            if (!http.IsUserIdRequestInFlight()) continue;
            sent.push_back(engine::Time::time());
            PumpUntil([&] { return !http.IsUserIdRequestInFlight(); }, 3000);
        }
    };
    // A server that stalls: however long the game runs, one request is open at a time.
    server.loopback().SetMode(Misbehaviour::Stall, 5000);
    http.OnInit();
    ASSERT_TRUE(server.loopback().WaitForRequests(1, 2000));
    // The 200 frames pass many retry intervals of game time before the 1 s real timeout ends the
    // first request. Without the in-flight check, each of them could add another request to a
    // server already stuck.
    for (int i = 0; i < 200; ++i) engine::Engine::Get().RunFrames(1, 0.25f);  // 50 s of play in no real time
    EXPECT_EQ(server.CountOf(FakeGameServer::kAppConfig), 1u);
    ASSERT_TRUE(PumpUntil([&] { return !http.IsUserIdRequestInFlight(); }, 4000));  // timed out after 1 s
    server.loopback().SetMode(Misbehaviour::None);
    server.loopback().ReleaseStalls();

    // A server that never hands out an id: 5, 10, 20 s apart, then the 30 s ceiling.
    sent.clear();
    const double failedAt = engine::Time::time();
    runTo(failedAt + 100);
    // The waits are 5, 10 and 20 s, then 40 is cut to 30: 5, 15, 35, 65 and 95 s after the
    // failure. The next would fall at 125 s, past the 100 s run.
    const std::vector<double> due = {5, 15, 35, 65, 95};
    ASSERT_EQ(sent.size(), due.size());
    for (size_t i = 0; i < due.size(); ++i) EXPECT_NEAR(sent[i] - failedAt, due[i], 0.6) << i;

    // Retry-After is honoured, up to the ceiling.
    for (const auto& [after, wait] : std::vector<std::pair<const char*, double>>{{"12", 30}, {"9999", 30}}) {
        SCOPED_TRACE(after);
        server.loopback().Answer("POST", FakeGameServer::kAppConfig,
                                 support::Reply(503, "busy", "text/plain", {{"Retry-After", after}}));
        sent.clear();
        const double from = engine::Time::time();
        runTo(from + 70);
        ASSERT_GE(sent.size(), 2u);
        // The wait has already grown to the 30 s ceiling, so a Retry-After of 12 doesn't shorten
        // it and 9999 doesn't stretch it.
        EXPECT_NEAR(sent[1] - sent[0], wait, 0.6);
    }
}

TEST_F(HttpServiceTest, AVersionCodeTheDeviceCannotTellIsAskedAgainNotKept) {
    SaveIds();
    auto scripted = std::make_unique<platform::ScriptedDeviceInfo>();
    // Kept because the implementation is moved into DeviceInfo below; it stays valid as long as
    // DeviceInfo holds that object.
    platform::ScriptedDeviceInfo* device = scripted.get();
    device->SetVersionCode(kVersionCode);
    device->SetFailing("versionCode");
    game::DeviceInfo::SetImplementation(std::move(scripted));
    server.Answer("POST", "/echo", 200, "{\"code\":1}");
    HttpService& http = Http();
    ASSERT_NO_THROW(http.OnInit());
    EXPECT_TRUE(PostAndWait("/echo").Done());
    device->SetFailing("versionCode", false);
    EXPECT_TRUE(PostAndWait("/echo").Done());
    std::vector<std::string> versions;
    for (const auto& r : server.Requests())
        if (r.path == "/echo") versions.push_back(r.Header("version"));
    // While the device can't tell, the header goes out empty and the request is still made. The
    // second one carries the real code, so the failed answer was not remembered.
    EXPECT_EQ(versions, (std::vector<std::string>{"", "10203"}));
    EXPECT_TRUE(Logged("the app's version code is unknown"));
}

TEST_F(HttpServiceTest, BlankOrBrokenUserIdsAreRefusedAndAskedForAgain) {
    // A blank id stored by an older build counts as none: it is asked for, and not sent.
    SaveIds(" ", "5");
    EXPECT_FALSE(HttpService::HasUserIds());
    // Index 3 is the place of userid in the fixed header order; a blank id is sent as empty and
    // not as a space.
    EXPECT_EQ(HttpService::GetDefaultRequestHeader()[3], (std::pair<std::string, std::string>{"userid", ""}));
    for (const char* id : {"   ", "\xff\xfe", "ab\\u0007c"}) {
        SCOPED_TRACE(id);
        server.SetUser(id, 4);
        // Service and engine start anew so that OnInit runs its id check again, and the requests
        // are cleared so that the count below starts at zero.
        HttpService::ResetForTests();
        engine::Engine::Reset();
        server.loopback().ClearRequests();
        engine::Log::ClearCaptured();
        HttpService& http = Http();
        http.OnInit();
        ASSERT_TRUE(PumpUntil([&] { return server.CountOf(FakeGameServer::kAppConfig) == 1; }));
        Settle();
        EXPECT_FALSE(HttpService::HasUserIds());
        EXPECT_EQ(game::UserPrefsData::Instance().GetUserId(), " ");  // nothing raw stored over it
        EXPECT_TRUE(Logged("解析服务器下发UserId错误!"));
        // And asked for again.
        server.SetUser("good-1", 4);
        RunToTime(engine::Time::time() + 5.5);
        ASSERT_TRUE(PumpUntil([] { return HttpService::HasUserIds(); }));
        // Puts the blank id back for the next round, as good-1 would count as known and no request
        // would follow.
        SaveIds(" ", "5");
    }
}

// Covers masking by member name and by known value. An "id" is hidden inside "user_data" but kept
// elsewhere, as the plain "id":5 shows, and groupID stays readable. A number is replaced by text
// with its digit count, so 12345 becomes "<masked:5>". Input that doesn't parse goes through the
// text rules, so a broken reply is masked as well.
TEST(HttpLogMask, MasksIdentitiesWhereverTheySitAndCapsBodies) {
    const game::HttpLogMask mask({"device-0042-abcd", "u-77"}, 200);
    struct Case {
        const char* name;
        std::string in;
        std::string out;
    } cases[] = {
        {"members by name, in lists and in the user record",
         R"({"user_data":{"id":"abc","groupID":3},"uid":"xy","id":5,"list":[{"mid":"m1"}]})",
         R"({"user_data":{"id":"<masked:3>","groupID":3},"uid":"<masked:2>","id":5,"list":[{"mid":"<masked:2>"}]})"},
        {"any spelling, numbers and lists of ids", R"({"deviceId":12345,"USER_ID":["a1","b22"],"advertising_id":"q"})",
         R"({"deviceId":"<masked:5>","USER_ID":["<masked:2>","<masked:3>"],"advertising_id":"<masked:1>"})"},
        {"known values inside free text", R"({"msg":"device device-0042-abcd of u-77"})",
         R"({"msg":"device <masked:16> of <masked:4>"})"},
        {"free text that is not JSON", "uid=abc&mid: 9 userid = \"zz\" ok",
         "uid=<masked:3>&mid: <masked:1> userid = \"<masked:2>\" ok"},
        {"broken JSON is masked as text", R"({"uid":"abc")", R"({"uid":"<masked:3>")"},
        {"control characters shown, not written", "a\nb\x01", "a\\u000Ab\\u0001"},
        {"a long body is cut and says how long it was", std::string(300, 'x'),
         std::string(200, 'x') + "\u2026 (300 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(mask.Text(c.in), c.out);
    }
    // An empty value stays empty instead of becoming a mask of length 0, so the log still shows
    // that no id was known.
    EXPECT_EQ(mask.Headers({{"userid", ""}, {"uid", "1234"}, {"platform", "Android"}}),
              R"({"userid":"","uid":"<masked:4>","platform":"Android"})");
    // A 10 MB reply costs a capped line.
    std::string huge = R"({"data":[)";
    for (int i = 0; i < 200000; ++i) huge += R"({"uid":"device-0042-abcd","n":12345678},)";
    huge += "0]}";
    const std::string line = mask.Text(huge);
    // 200 bytes of body plus the ellipsis and the byte count stay below 240.
    EXPECT_LT(line.size(), 240u);
    EXPECT_NE(line.find("(" + std::to_string(huge.size()) + " bytes)"), std::string::npos);
    // Searches for part of the id, so that one cut in two at the cap would be found as well.
    EXPECT_EQ(line.find("device-0042"), std::string::npos);
}

// ---- settings ----

TEST(HttpConfigTest, AddressByEnvironmentAndPathsByKind) {
    game::HttpConfig c;
    c.productionEnvironment = "https://prod";
    c.testEnvironment = "https://test";
    c.developmentEnvironment = "https://dev";
    using E = game::ServerEnvironment;
    EXPECT_EQ(c.GetAddress(E::developmentEnvironment), "https://dev");
    EXPECT_EQ(c.GetAddress(E::testEnvironment), "https://test");
    EXPECT_EQ(c.GetAddress(E::productionEnvironment), "https://prod");
    // A value outside the enumeration falls back to production.
    EXPECT_EQ(c.GetAddress(static_cast<E>(7)), "https://prod");

    struct Case {
        int32_t kind;
        const char* url;
    } cases[] = {
        {0, "https://prod/u3d/v2/getTimestamp"},
        {1, "https://prod/config/info/query"},
        {2, "https://prod/u3d/v2/appconfig"},
        {19, "https://prod/v2/activity/group"},
        {20, "https://prod/v2/activity/uploadData"},
        {21, "https://prod/1V1/activity/group"},
        {25, "https://prod/u3d/bricks/userAction"},
        {26, "https://prod/u3d/bricks/userActionBatch"},
        {27, "https://prod"},
        {-1, "https://prod"},
    };
    // Kinds are passed as plain numbers, so values without a path can be tried too: 27 and -1 give
    // the bare address.
    for (const auto& k : cases) EXPECT_EQ(c.GetUrl(E::productionEnvironment, k.kind), k.url) << k.kind;
}

TEST_F(HttpServiceTest, SettingsComeFromTheirOwnAsset) {
    // The addresses from "App/HttpConfig", the environment from the service configuration.
    const auto root = std::filesystem::path(::testing::TempDir()) / ("http-config-" + std::to_string(getpid()));
    std::filesystem::create_directories(root / "App");
    auto writeAsset = [&](const std::string& text) { std::ofstream(root / "App" / "HttpConfig.json") << text; };
    // The production address leads nowhere, so the checks below hold only if the development
    // address is picked.
    writeAsset(R"({"productionEnvironment":"https://unused.invalid","developmentEnvironment":")" + server.BaseUrl() +
               R"(","requestTimeOut":5})");
    // The roots are kept to be put back at the end, because they are shared by the whole process
    // and later tests load through them.
    const std::vector<std::string> roots = engine::Resources::Roots();
    engine::Resources::SetRoots({root.string()});
    game::GameServiceConfig config = ServiceConfig();
    config.environment = game::ServerEnvironment::developmentEnvironment;
    game::GameServiceConfig::SetCurrent(config);
    HttpService& http = HttpService::Instance();
    EXPECT_EQ(http.GetRequestAddress(), server.BaseUrl());
    EXPECT_EQ(http.GetRequestUrl(game::HttpRequestType::GetTimestamp), server.BaseUrl() + "/u3d/v2/getTimestamp");
    EXPECT_FALSE(http.IsOffline());

    // A broken asset: one line naming the file and the field, then offline.
    struct Case {
        const char* name;
        std::string text;
        const char* logged;
    } cases[] = {
        {"wrong type", R"({"developmentEnvironment":7})", "developmentEnvironment"},
        {"not JSON", "{", "App/HttpConfig cannot be read"},
        {"missing", "", nullptr},  // the resource loader says so, once per process
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.text.empty()) std::filesystem::remove(root / "App" / "HttpConfig.json");
        else writeAsset(c.text);
        // The order matters: the file is changed, the loaded asset forgotten and the old service
        // dropped before Instance() reads again. Without the unload the earlier good asset could
        // still answer.
        engine::Resources::UnloadAll();
        game::HttpService::ResetForTests();
        engine::Engine::Reset();
        engine::Log::ClearCaptured();
        EXPECT_TRUE(HttpService::Instance().IsOffline());
        // For the missing file only the offline state is checked, as its message may have been
        // logged earlier in the process.
        if (c.logged) {
            EXPECT_TRUE(Logged(c.logged));
        }
    }
    engine::Resources::SetRoots(roots);
    std::filesystem::remove_all(root);

    // Without a service configuration: the test environment, client name "testModel".
    game::GameServiceConfig::SetCurrent(std::nullopt);
    EXPECT_EQ(game::GameServiceConfig::GetRunEnvironment(), game::ServerEnvironment::testEnvironment);
    EXPECT_EQ(game::GameServiceConfig::GetGameName(), "testModel");
}

}  // namespace
