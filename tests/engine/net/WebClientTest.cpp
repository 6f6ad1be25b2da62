/*
 * Runs the HTTP client against real loopback sockets and checks what goes out, what comes back and
 * how timeouts, aborts, limits and downloads end. A request passes through the fixture's Send to a
 * worker, and its completion waits in the MainThread queue until the test drains it, which appends
 * the response to m_done. Tests therefore pump that queue before they read results. The client and
 * the queue are process-wide, so the fixture shuts down and empties them after each of its tests.
 * The process exit and missing libcurl cases end in std::exit, so they run in child processes.
 */
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/net/CurlApi.h"
#include "engine/net/NetworkReachability.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"
#include "support/ApiLoaderCases.h"
#include "support/EngineFixture.h"
#include "support/LoopbackServer.h"

using namespace engine;
using support::LoopbackServer;
using support::Misbehaviour;
using Clock = std::chrono::steady_clock;

namespace {

// A port nobody listens on: bound once for its number, then released.
int UnusedPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Value-initialised, so sin_port is 0 and bind lets the kernel choose a free port.
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    // The chosen port is known only after bind, so getsockname overwrites addr with the real one.
    // It must run before the socket is closed.
    socklen_t len = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    ::close(fd);
    // sin_port is in network byte order and has to be converted before it is printed into a URL.
    return ntohs(addr.sin_port);
}

// Accepts one connection, keeps the raw request head and answers 200: the
// loopback server drops headers with an empty value, this sees the wire.
class RawCapture {
public:
    RawCapture() {
        // Binding and listening happen before the thread starts, so Url() is usable as soon as the
        // constructor returns. A client that connects before accept runs waits in the listen
        // queue.
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_fd, 1);
        socklen_t len = sizeof(addr);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        // Started in the constructor body, when every member is already constructed, so the thread
        // can append to m_head although it is declared after m_thread.
        m_thread = std::thread([this] {
            int c = ::accept(m_fd, nullptr, nullptr);
            // accept fails when the destructor shuts the listening socket down with no client
            // having come, and the thread then ends with an empty head.
            if (c < 0) return;
            char buf[4096];
            // Searches the collected text and not just the last chunk, because the blank line that
            // ends the head may be split between two recv calls.
            while (m_head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                // 0 means the peer closed and a negative value is an error. Without this exit an
                // incomplete head would keep the loop spinning.
                if (n <= 0) break;
                m_head.append(buf, static_cast<size_t>(n));
            }
            // The explicit zero length completes the reply without a body, and sizeof(reply) - 1
            // below keeps the string's terminating NUL off the wire.
            const char reply[] = "HTTP/1.1 200 OK\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(c, reply, sizeof(reply) - 1, MSG_NOSIGNAL);
            ::close(c);
        });
    }
    ~RawCapture() {
        ::shutdown(m_fd, SHUT_RDWR);
        // The shutdown above wakes a thread still blocked in accept, so this join can finish. The
        // descriptor is closed only afterwards, since the thread uses m_fd until it ends.
        if (m_thread.joinable()) m_thread.join();
        ::close(m_fd);
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/"; }
    // Valid once the request completed.
    const std::string& Head() {
        // The join is what makes reading m_head without a lock correct, as the thread is its only
        // writer. It blocks until a client has been answered, so calling this before a request is
        // sent would hang. Later calls skip the join.
        if (m_thread.joinable()) m_thread.join();
        return m_head;
    }

private:
    int m_fd = -1;
    int m_port = 0;
    std::thread m_thread;
    std::string m_head;
};

// Reads raw bytes, so embedded zeros and line endings survive. A file that cannot be opened gives
// an empty string, not an error.
std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Shared fixture that records completions in arrival order, which need not be the order of
// sending. m_done and m_onMain grow together, so the same index in both describes one completion.
class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override { MainThread::Clear(); }
    void TearDown() override {
        // The order matters. Shutdown queues completions for requests still in flight, and their
        // callbacks hold a pointer to this fixture, so they are drained here while it still
        // exists. Clear then empties the queue for the next test.
        WebClient::Shutdown();
        MainThread::Drain();
        MainThread::Clear();
        // Undoes the limit set by the parallel test, which would otherwise carry over to later
        // tests in the process.
        WebClient::SetMaxConnectionsPerHost(0);
    }

    WebRequestId Send(WebRequest r) {
        // The callback touches m_done without a lock. That relies on completions running inside
        // MainThread::Drain on the test's own thread, which m_onMain records so that a test can
        // check it.
        return WebClient::Send(std::move(r), [this](const WebResponse& resp) {
            m_done.push_back(resp);
            m_onMain.push_back(MainThread::IsMainThread());
        });
    }
    // Pumps the main-thread queue like the frame loop until pred holds or the deadline passes.
    bool PumpUntil(const std::function<bool()>& pred, int timeoutMs = 5000) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        // The condition is tested before the deadline and before draining, so one that already
        // holds returns true at once and leaves the queue untouched. A condition that is always
        // false turns this into a plain pump for timeoutMs, used to catch surplus completions.
        while (!pred()) {
            if (Clock::now() > deadline) return false;
            MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    bool PumpUntilDone(size_t count, int timeoutMs = 5000) {
        // The count is a running total since m_done was last cleared, not the number of new
        // completions: a test that has seen one response waits for 2 to get the next.
        return PumpUntil([&] { return m_done.size() >= count; }, timeoutMs);
    }
    // Returns null while the request has not completed. The pointer leads into m_done, so a later
    // pump that appends a response may invalidate it.
    const WebResponse* Find(WebRequestId id) const {
        for (const auto& r : m_done)
            if (r.id == id) return &r;
        return nullptr;
    }

    LoopbackServer m_server;
    std::vector<WebResponse> m_done;
    std::vector<bool> m_onMain;
};

// Separates the two halves of a completion: the worker finishing the transfer and the main thread
// running the callback. Everything up to the first pump must leave m_done empty.
TEST_F(WebClientTest, GetArrivesAsSentAndCompletesOnMainThreadOnlyInDrain) {
    m_server.Answer("GET", "/u3d/v2/getTimestamp",
                    {200, "{\"code\":1,\"data\":1700000000000}", "application/json", {{"X-Served-By", "loopback"}}});

    // The query ends in a parameter with no value, which has to reach the server unchanged, as the
    // check on got.target shows.
    WebRequest r = WebRequest::Get(
        m_server.Url("/u3d/v2/getTimestamp?a=1&countryCode="),
        {{"userid", "42"}, {"platform", "Android"}, {"Content-Type", "application/json;charset=utf-8"}});
    r.tag = "time";
    const WebRequestId id = Send(r);
    ASSERT_NE(id, 0u);

    // Finished on the worker, but nothing runs until the main thread drains.
    ASSERT_TRUE(m_server.WaitForRequests(1, 5000));
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    // Waits without draining. The in-flight count drops to 0 when the worker is done with the
    // request, even though its callback has not run yet.
    while (WebClient::InFlightCount() > 0 && Clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_EQ(WebClient::InFlightCount(), 0);
    EXPECT_TRUE(m_done.empty());

    ASSERT_TRUE(PumpUntilDone(1));
    const WebResponse& resp = m_done[0];
    EXPECT_TRUE(m_onMain[0]);
    EXPECT_EQ(resp.id, id);
    EXPECT_EQ(resp.tag, "time");
    EXPECT_EQ(resp.status, 200);
    EXPECT_EQ(resp.body, "{\"code\":1,\"data\":1700000000000}");
    // The server sent X-Served-By, so finding it under a lower-case name shows that response
    // header lookup ignores case.
    EXPECT_EQ(resp.Header("x-served-by"), "loopback");
    EXPECT_EQ(resp.Header("Content-Type"), "application/json");
    EXPECT_TRUE(resp.error.empty());
    EXPECT_TRUE(resp.ok());

    const auto got = m_server.Requests().at(0);
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/u3d/v2/getTimestamp");
    EXPECT_EQ(got.target, "/u3d/v2/getTimestamp?a=1&countryCode=");
    EXPECT_EQ(got.Param("a"), "1");
    EXPECT_EQ(got.Header("userid"), "42");
    EXPECT_EQ(got.Header("platform"), "Android");
    EXPECT_EQ(got.Header("Content-Type"), "application/json;charset=utf-8");
    EXPECT_TRUE(got.body.empty());
}

// Sends each body and header set to an echo handler, then compares both directions: the reply must
// equal the body sent, and the server's record must show the same method, body and headers.
TEST_F(WebClientTest, BodiesMethodsAndHeadersArriveAsSent) {
    struct Case {
        HttpMethod method;
        std::string body;
        HttpHeaders headers;
    };
    // The third body has an explicit length of 8 because it contains a zero byte. Built from the
    // literal alone, the string would stop after "bin" and the test would no longer cover binary
    // data.
    const Case cases[] = {
        {HttpMethod::Post,
         "{\"configType\":1,\"app\":\"x\"}",
         {{"Content-Type", "application/json;charset=utf-8"}, {"version", "7"}}},
        {HttpMethod::Post, "", {{"uid", "device-1"}}},  // no body
        {HttpMethod::Post, std::string("bin\0ary\xff", 8), {}},
        {HttpMethod::Put, "put-body", {{"Content-Type", "text/plain"}}},
        {HttpMethod::Delete, "", {{"X-Reason", "cleanup"}}},
    };
    for (const auto& c : cases) {
        // Both records are emptied for each case, so index 0 below belongs to the current request
        // on the server side as well as on the client side.
        m_server.ClearRequests();
        m_done.clear();
        WebRequest r;
        r.method = c.method;
        r.url = m_server.Url("/echo");
        r.body = c.body;
        r.headers = c.headers;
        // Answers 201 and not the usual 200, so the status check also shows that the code comes
        // from the server.
        m_server.On(HttpMethodName(c.method), "/echo", [](const support::ReceivedRequest& q) {
            return support::Reply{201, q.body, "application/octet-stream", {}};
        });
        Send(r);
        ASSERT_TRUE(PumpUntilDone(1));
        SCOPED_TRACE(HttpMethodName(c.method) + std::string(" ") + std::to_string(c.body.size()));
        EXPECT_EQ(m_done[0].status, 201);
        EXPECT_EQ(m_done[0].body, c.body);

        const auto got = m_server.Requests().at(0);
        EXPECT_EQ(got.method, HttpMethodName(c.method));
        EXPECT_EQ(got.body, c.body);
        for (const auto& [k, v] : c.headers) {
            EXPECT_TRUE(got.HasHeader(k)) << k;
            EXPECT_EQ(got.Header(k), v) << k;
        }
        // The transport adds neither a form content type nor a 100-continue handshake.
        if (!r.headers.empty() && r.headers[0].first == "Content-Type") {
            EXPECT_EQ(got.Header("Content-Type"), r.headers[0].second);
        } else {
            EXPECT_FALSE(got.HasHeader("Content-Type"));
        }
        EXPECT_FALSE(got.HasHeader("Expect"));
        // A POST or PUT must state its length even when the body is empty, so the second case
        // expects "0". Nothing is required of DELETE here.
        if (c.method != HttpMethod::Delete) {
            EXPECT_EQ(got.Header("Content-Length"), std::to_string(c.body.size()));
        }
    }
}

// libcurl treats a header given as "name:" as a request to remove it, so an empty value needs
// special handling to be sent. Only the raw bytes can prove that it was.
TEST_F(WebClientTest, EmptyHeaderValueIsSentNotDropped) {
    RawCapture raw;
    Send(WebRequest::Post(raw.Url(), "", {{"userid", ""}, {"countrycode", "DE"}}));
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_TRUE(m_done[0].ok()) << m_done[0].error;
    const std::string& head = raw.Head();
    // The leading line break ties the match to the start of a header line, and the trailing one
    // proves that nothing follows the colon.
    EXPECT_NE(head.find("\r\nuserid:\r\n"), std::string::npos) << head;
    EXPECT_NE(head.find("\r\ncountrycode: DE\r\n"), std::string::npos) << head;
    // The empty POST body must still be announced with a length of zero.
    EXPECT_NE(head.find("\r\nContent-Length: 0\r\n"), std::string::npos) << head;
}

// Forty requests share at most three connections, so most have to queue. Each reply repeats the
// request's own number, and a response delivered under the wrong id would carry another number.
TEST_F(WebClientTest, ManyParallelRequestsEachGetTheirOwnReply) {
    m_server.On("GET", "/echo", [](const support::ReceivedRequest& q) { return support::Reply{200, q.Param("i")}; });
    WebClient::SetMaxConnectionsPerHost(3);
    // The map is filled after each Send returns, which is early enough because no completion runs
    // before the first pump. If two requests shared an id, the map would hold fewer than 40
    // entries and the final size check would fail.
    std::map<WebRequestId, std::string> sent;
    for (int i = 0; i < 40; ++i)
        sent[Send(WebRequest::Get(m_server.Url("/echo?i=" + std::to_string(i))))] = std::to_string(i);
    ASSERT_TRUE(PumpUntilDone(sent.size(), 10000));
    for (const auto& resp : m_done) EXPECT_EQ(resp.body, sent.at(resp.id));
    // Pumps for another 50 ms so that a request completing twice would show up in the count.
    PumpUntil([] { return false; }, 50);
    EXPECT_EQ(m_done.size(), sent.size());
}

TEST_F(WebClientTest, ServerMisbehaviourReachesTheCaller) {
    m_server.Answer("POST", "/api", {200, "{\"code\":1}"});
    // Expected outcome per server mode. An HTTP error such as 404 or 500 is a normal reply with a
    // status, a body and no error text, while a connection closed without a reply gives status 0
    // and an error.
    struct Case {
        Misbehaviour mode;
        std::string path;
        int status;
        bool transportError;
        std::string body;
    };
    const Case cases[] = {
        {Misbehaviour::None, "/api", 200, false, "{\"code\":1}"},
        {Misbehaviour::None, "/missing", 404, false, "not found"},
        {Misbehaviour::Fail, "/api", 500, false, "{\"error\":\"internal\"}"},
        {Misbehaviour::Garbage, "/api", 200, false, LoopbackServer::kGarbageBody},
        {Misbehaviour::Close, "/api", 0, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.mode));
        m_done.clear();
        m_server.SetMode(c.mode);
        Send(WebRequest::Post(m_server.Url(c.path), "{}"));
        ASSERT_TRUE(PumpUntilDone(1));
        const WebResponse& r = m_done[0];
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_EQ(!r.error.empty(), c.transportError) << r.error;
        EXPECT_EQ(r.ok(), c.status == 200);
        EXPECT_FALSE(r.timedOut);
        EXPECT_FALSE(r.aborted);
    }
}

TEST_F(WebClientTest, ConnectionRefusedGivesErrorText) {
    const auto start = Clock::now();
    Send(WebRequest::Get("http://127.0.0.1:" + std::to_string(UnusedPort()) + "/u3d/v2/appconfig"));
    ASSERT_TRUE(PumpUntilDone(1));
    // A refused connection must be reported promptly. The bound of 3 seconds lies below the pump's
    // own 5, so a slow failure is told apart from one that never arrives.
    EXPECT_LT(Clock::now() - start, std::chrono::seconds(3));
    const WebResponse& r = m_done[0];
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_FALSE(r.timedOut);
    EXPECT_FALSE(r.aborted);
    EXPECT_FALSE(r.ok());
}

TEST_F(WebClientTest, StalledServerTimesOutTheWholeRequest) {
    m_server.Answer("GET", "/slow", {200, "late"});
    m_server.SetMode(Misbehaviour::Stall);  // until released
    WebRequest r = WebRequest::Get(m_server.Url("/slow"));
    // Only the overall limit is set. The connection itself succeeds, so the result must be
    // timedOut without connectTimedOut.
    r.timeoutMs = 300;
    const auto start = Clock::now();
    Send(r);
    ASSERT_TRUE(PumpUntilDone(1));
    const auto elapsed = Clock::now() - start;
    // The lower bound allows 50 ms of slack below the 300 ms limit for timer differences, yet
    // still fails if the request gives up at once.
    EXPECT_GE(elapsed, std::chrono::milliseconds(250));
    EXPECT_LT(elapsed, std::chrono::seconds(3));
    EXPECT_TRUE(m_done[0].timedOut);
    EXPECT_FALSE(m_done[0].connectTimedOut);
    EXPECT_FALSE(m_done[0].aborted);
    EXPECT_FALSE(m_done[0].error.empty());
    EXPECT_FALSE(m_done[0].ok());
}

TEST_F(WebClientTest, UnansweredConnectTimesOutAsConnectTimeout) {
    // A listener that never accepts, with its queue filled: further handshakes go unanswered.
    int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)), 0);
    ASSERT_EQ(::listen(listener, 0), 0);
    socklen_t len = sizeof(addr);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&addr), &len);
    std::vector<int> fillers;
    // Non-blocking connects return at once, whereas a blocking one could hang the test when the
    // queue is full. With a backlog of 0 Linux queues a single connection, so three fillers are
    // more than enough.
    for (int i = 0; i < 3; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        fillers.push_back(fd);
    }
    // Gives the fillers' handshakes time to occupy the queue before the request under test tries
    // to connect.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));

    WebRequest r = WebRequest::Get("http://127.0.0.1:" + std::to_string(ntohs(addr.sin_port)) + "/");
    // Far below the overall limit of 5000 ms, so there is no doubt about which of the two limits
    // ended the request.
    r.connectTimeoutMs = 200;
    r.timeoutMs = 5000;
    Send(r);
    const bool done = PumpUntilDone(1);
    // Cleaned up before the result is asserted, because a failed ASSERT leaves the function and
    // would leak the sockets.
    for (int fd : fillers) ::close(fd);
    ::close(listener);
    ASSERT_TRUE(done);
    EXPECT_TRUE(m_done[0].timedOut) << m_done[0].error;
    EXPECT_TRUE(m_done[0].connectTimedOut);
    EXPECT_FALSE(m_done[0].error.empty());
}

TEST_F(WebClientTest, AbortByTagCompletesExactlyOnceAsAborted) {
    m_server.Answer("GET", "/hold", {200, "held"});
    m_server.SetMode(Misbehaviour::Stall);
    auto tagged = [&](const std::string& tag) {
        WebRequest r = WebRequest::Get(m_server.Url("/hold"));
        r.tag = tag;
        return Send(r);
    };
    const WebRequestId a = tagged("race"), b = tagged("race"), other = tagged("rank");
    // The aborts must hit requests that the server has already received, so the test waits until
    // all three are stalled.
    ASSERT_TRUE(m_server.WaitForStalled(3, 5000));

    // An empty tag must not act as a wildcard: three requests are in flight and none of them may
    // be hit.
    EXPECT_EQ(WebClient::AbortTag(""), 0);
    EXPECT_EQ(WebClient::AbortTag("race"), 2);
    ASSERT_TRUE(PumpUntilDone(2));
    for (WebRequestId id : {a, b}) {
        const WebResponse* r = Find(id);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->aborted);
        EXPECT_EQ(r->tag, "race");
        EXPECT_EQ(r->status, 0);
        EXPECT_FALSE(r->error.empty());
        EXPECT_FALSE(r->ok());
    }
    EXPECT_EQ(Find(other), nullptr);
    // Both requests with this tag have completed, so neither the tag nor the id finds anything
    // left to abort.
    EXPECT_EQ(WebClient::AbortTag("race"), 0);
    EXPECT_FALSE(WebClient::Abort(a));

    // The untouched request was still waiting on the server, so releasing the stall lets it finish
    // normally as the third completion.
    m_server.ReleaseStalls();
    ASSERT_TRUE(PumpUntilDone(3));
    EXPECT_TRUE(Find(other)->ok());
    EXPECT_FALSE(Find(other)->aborted);
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(m_done.size(), 3u);
}

TEST_F(WebClientTest, AbortByIdOnlyTouchesThatRequest) {
    m_server.Answer("GET", "/quick", {200, "fine"});
    const WebRequestId finished = Send(WebRequest::Get(m_server.Url("/quick")));
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_FALSE(WebClient::Abort(finished));  // already completed
    EXPECT_TRUE(Find(finished)->ok());

    m_server.SetMode(Misbehaviour::Stall);
    const WebRequestId held = Send(WebRequest::Get(m_server.Url("/quick")));
    const WebRequestId kept = Send(WebRequest::Get(m_server.Url("/quick")));
    ASSERT_TRUE(m_server.WaitForStalled(2, 5000));
    // Two identical requests are in flight, so only the id can tell them apart.
    EXPECT_TRUE(WebClient::Abort(held));
    WebClient::Abort(held);  // asking twice still gives one completion
    ASSERT_TRUE(PumpUntilDone(2));
    EXPECT_TRUE(Find(held)->aborted);
    m_server.ReleaseStalls();
    ASSERT_TRUE(PumpUntilDone(3));
    EXPECT_TRUE(Find(kept)->ok());
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(m_done.size(), 3u);
}

TEST_F(WebClientTest, ShutdownAbortsEverythingInFlightAndALaterSendRestarts) {
    m_server.Answer("GET", "/hold", {200, "ok"});
    m_server.SetMode(Misbehaviour::Stall);
    for (int i = 0; i < 3; ++i) Send(WebRequest::Get(m_server.Url("/hold")));
    ASSERT_TRUE(m_server.WaitForStalled(3, 5000));
    // These four are sent without waiting for the server, so Shutdown meets requests in different
    // stages. Together with the three stalled ones they make the 7 completions expected below.
    for (int i = 0; i < 4; ++i) Send(WebRequest::Get(m_server.Url("/hold")));  // some not yet picked up

    WebClient::Shutdown();
    EXPECT_EQ(WebClient::InFlightCount(), 0);
    EXPECT_EQ(MainThread::Drain(), 7);  // all queued by the time Shutdown returns
    ASSERT_EQ(m_done.size(), 7u);
    for (const auto& r : m_done) {
        EXPECT_TRUE(r.aborted);
        EXPECT_FALSE(r.error.empty());
    }
    WebClient::Shutdown();  // a second call is harmless

    // The mode is reset before the new request goes out, or that request would stall as well. It
    // brings the total to 7 + 1 = 8.
    m_server.SetMode(Misbehaviour::None);
    m_server.ReleaseStalls();
    Send(WebRequest::Get(m_server.Url("/hold")));
    ASSERT_TRUE(PumpUntilDone(8));
    EXPECT_TRUE(m_done.back().ok());
}

TEST_F(WebClientTest, UnsafeRequestsFailWithoutBeingSent) {
    const std::string url = m_server.Url("/api");
    struct Case {
        std::string url;
        HttpHeaders headers;
    };
    // The header cases hold a line break in the value, a line break in the name, a colon in the
    // name and an empty name, which would alter the header block if written as they are. The
    // remaining cases use a scheme other than HTTP or no valid URL.
    const Case cases[] = {
        {url, {{"userid", "1\r\nX-Injected: yes"}}},
        {url, {{"user\nid", "1"}}},
        {url, {{"X-A: b", "c"}}},
        {url, {{"", "c"}}},
        {"file:///etc/hostname", {}},
        {"ftp://127.0.0.1:" + std::to_string(m_server.Port()) + "/", {}},
        {"not a url", {}},
    };
    for (const auto& c : cases) {
        WebRequest r = WebRequest::Post(c.url, "{}", c.headers);
        Send(r);
    }
    // Rejected requests still complete through the callback, one for each case, so a caller need
    // not handle a separate failure path from Send.
    ASSERT_TRUE(PumpUntilDone(std::size(cases)));
    for (const auto& r : m_done) {
        EXPECT_FALSE(r.error.empty());
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
    }
    EXPECT_EQ(m_server.RequestCount(), 0u);
}

TEST_F(WebClientTest, RepliesPastTheBodyLimitAbortAndKeepNothing) {
    const size_t limit = 256 * 1024;
    struct Case {
        const char* name;
        support::Reply reply;
        bool tooLarge;
    };
    // Builds a JSON reply of fill + 11 bytes: 9 for the opening text and 2 for the closing quote
    // and brace. The streamed form leaves the filling to the server, so even 64 MiB needs no
    // string of that size here.
    auto big = [](size_t fill, bool streamed) {
        support::Reply r(200, "{\"data\":\"", "application/json");
        if (streamed) {
            r.fillBytes = fill;
            r.fill = 'a';
            r.tail = "\"}";
        } else {
            r.body += std::string(fill, 'a') + "\"}";  // a declared length
        }
        return r;
    };
    // The limit is 262144 bytes. The first reply has 1048576 + 11 bytes, the second inflates to
    // 67108864 + 11, and the last has 262080 + 11 = 262091, which just fits.
    Case cases[] = {
        {"declared length past the limit", big(limit * 4, false), true},
        // Spaces of a streamed reply compress about a thousandfold on the wire.
        {"compressed stream inflating past the limit", big(size_t{64} << 20, true), true},
        {"just within the limit", big(limit - 64, true), false},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_server.Answer("GET", "/big", c.reply);
        m_done.clear();
        WebRequest r = WebRequest::Get(m_server.Url("/big"));
        r.maxBodyBytes = limit;
        Send(std::move(r));
        ASSERT_TRUE(PumpUntilDone(1, 10000));
        const WebResponse& resp = m_done[0];
        EXPECT_EQ(resp.tooLarge, c.tooLarge) << resp.error;
        // Checks the capacity and not the size, so a buffer that was grown past the limit and then
        // cleared or cut back would still be noticed.
        EXPECT_LE(resp.body.capacity(), limit);
        if (c.tooLarge) {
            EXPECT_FALSE(resp.ok());
            EXPECT_TRUE(resp.body.empty());
            EXPECT_NE(resp.error.find("larger than 262144 bytes"), std::string::npos) << resp.error;
        } else {
            EXPECT_TRUE(resp.ok()) << resp.error;
            EXPECT_EQ(resp.body.size(), limit - 64 + 11);
        }
    }
    // The compressed case did travel compressed.
    m_server.Answer("GET", "/spaces", big(limit / 2, true));
    m_done.clear();
    Send(WebRequest::Get(m_server.Url("/spaces")));
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_FALSE(m_done[0].Header("Content-Encoding").empty());
}

TEST_F(WebClientTest, WorkerStepRunsOffTheMainThreadBeforeTheCompletion) {
    m_server.Answer("GET", "/w", support::Reply(200, "abc"));
    // Starts as true so that a step that never ran would fail the check below. It is atomic
    // because the worker writes it and the test thread reads it.
    std::atomic<bool> stepOnMain{true};
    WebRequest r = WebRequest::Get(m_server.Url("/w"));
    // The step may change the response before the callback sees it: "abc" becomes a prepared
    // "abc!" and the body is emptied, and both changes must arrive in m_done.
    r.onWorker = [&stepOnMain](WebResponse& resp) {
        stepOnMain = MainThread::IsMainThread();
        resp.prepared = std::make_shared<const std::string>(resp.body + "!");
        resp.body.clear();
    };
    Send(std::move(r));
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_FALSE(stepOnMain);
    ASSERT_TRUE(m_done[0].prepared);
    EXPECT_EQ(*std::static_pointer_cast<const std::string>(m_done[0].prepared), "abc!");
    EXPECT_TRUE(m_done[0].body.empty());

    // A step that throws leaves nothing prepared and the request completes.
    WebRequest t = WebRequest::Get(m_server.Url("/w"));
    // The exception must stay inside the worker, since one that escapes a thread function ends the
    // process.
    t.onWorker = [](WebResponse&) { throw std::runtime_error("broken step"); };
    Send(std::move(t));
    ASSERT_TRUE(PumpUntilDone(2));
    EXPECT_FALSE(m_done[1].prepared);
    EXPECT_TRUE(m_done[1].ok());
}

TEST_F(WebClientTest, RedirectsAreFollowedOnlyWhenAsked) {
    // The Location is relative, so following it means resolving it against the address of the
    // request.
    m_server.Answer("GET", "/old", {302, "", "text/plain", {{"Location", "/new"}}});
    m_server.Answer("GET", "/new", {200, "moved here"});
    Send(WebRequest::Get(m_server.Url("/old")));
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_EQ(m_done[0].status, 302);
    EXPECT_EQ(m_done[0].Header("Location"), "/new");

    WebRequest follow = WebRequest::Get(m_server.Url("/old"));
    follow.followRedirects = true;
    Send(follow);
    ASSERT_TRUE(PumpUntilDone(2));
    EXPECT_EQ(m_done[1].status, 200);
    EXPECT_EQ(m_done[1].body, "moved here");
    EXPECT_FALSE(m_done[1].HasHeader("Location"));  // headers of the final reply only
}

// Adds a private directory to the client fixture. The process id and test name in its path keep
// parallel runs from touching each other's files.
class WebDownloadTest : public WebClientTest {
protected:
    void SetUp() override {
        WebClientTest::SetUp();
        m_dir = std::filesystem::path(::testing::TempDir()) /
                ("webdl_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes leftovers and does not create the directory again, so a download also has to
        // create the folders above its target.
        std::filesystem::remove_all(m_dir);
    }
    void TearDown() override {
        // The base class goes first, because it stops the client. Removing the directory earlier
        // could pull it away from a download still being written.
        WebClientTest::TearDown();
        std::filesystem::remove_all(m_dir);
    }
    std::vector<std::string> Files() const {
        std::vector<std::string> names;
        // The iterator throws if the directory does not exist, so call this only after a download
        // has created it. Names are returned without their folders and sorted, since directory
        // order is unspecified.
        for (const auto& e : std::filesystem::recursive_directory_iterator(m_dir))
            if (e.is_regular_file()) names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::filesystem::path m_dir;
};

TEST_F(WebDownloadTest, WholeReplyLandsInPlaceAndFailuresLeaveOldFileAlone) {
    std::string payload(200 * 1024, '\0');
    // Byte i is (i * 31 + 7) mod 256, giving 7, 38, 69 and so on. As 31 is odd, each run of 256
    // bytes holds every value once, including zero and line endings, so lost or altered bytes show
    // up.
    for (size_t i = 0; i < payload.size(); ++i) payload[i] = static_cast<char>(i * 31 + 7);
    m_server.Answer("GET", "/pkg", {200, payload, "application/octet-stream"});

    WebRequest r = WebRequest::Get(m_server.Url("/pkg"));
    r.downloadPath = (m_dir / "packages" / "DefaultPackage.bundle").string();
    Send(r);
    ASSERT_TRUE(PumpUntilDone(1));
    EXPECT_TRUE(m_done[0].ok()) << m_done[0].error;
    EXPECT_TRUE(m_done[0].body.empty());
    EXPECT_TRUE(ReadFile(r.downloadPath) == payload);  // no dump of 200 KiB on failure
    EXPECT_EQ(Files(), std::vector<std::string>{"DefaultPackage.bundle"});

    // A failed, refused or aborted download keeps the file already there and leaves no partial file.
    { std::ofstream(r.downloadPath, std::ios::binary | std::ios::trunc) << "old"; }
    m_server.SetMode(Misbehaviour::Fail);
    Send(r);
    ASSERT_TRUE(PumpUntilDone(2));
    EXPECT_EQ(m_done[1].status, 500);

    // The copy keeps downloadPath, so all three failures aim at the same existing file.
    WebRequest refused = r;
    refused.url = "http://127.0.0.1:" + std::to_string(UnusedPort()) + "/pkg";
    Send(refused);
    ASSERT_TRUE(PumpUntilDone(3));
    EXPECT_FALSE(m_done[2].error.empty());

    m_server.SetMode(Misbehaviour::Stall);
    const WebRequestId held = Send(r);
    ASSERT_TRUE(m_server.WaitForStalled(1, 5000));
    WebClient::Abort(held);
    ASSERT_TRUE(PumpUntilDone(4));
    EXPECT_TRUE(m_done[3].aborted);

    EXPECT_TRUE(ReadFile(r.downloadPath) == "old");
    // Listing the whole directory also reveals a partial file left under another name, which
    // comparing the content alone would miss.
    EXPECT_EQ(Files(), std::vector<std::string>{"DefaultPackage.bundle"});
}

TEST(NetworkReachability, OverrideWinsAndClears) {
    NetworkReachability::SetOverride(false);
    EXPECT_FALSE(NetworkReachability::IsReachable());
    NetworkReachability::SetOverride(true);
    EXPECT_TRUE(NetworkReachability::IsReachable());
    EXPECT_EQ(NetworkReachability::Override(), true);
    // Clearing the override is part of the test and also keeps the forced value from reaching
    // later tests.
    NetworkReachability::SetOverride(std::nullopt);
    EXPECT_FALSE(NetworkReachability::Override().has_value());
    // Compared with the live interface state and not with a fixed value, as the result depends on
    // the machine running the test.
    EXPECT_EQ(NetworkReachability::IsReachable(), NetworkReachability::HasActiveInterface());
}

}  // namespace

namespace {

TEST(WebClientExit, ProcessExitWithRequestsInFlightEndsCleanly) {
    // A fresh process: a forked one would inherit a worker that does not run there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The callback leaves with code 3, so a completion that runs while the process exits makes the
    // test fail, and so does a crash. Exit code 0 requires teardown to finish with the request
    // still stalled.
    EXPECT_EXIT(
        {
            auto* server = new LoopbackServer();  // left running, as the process ends under it
            server->SetMode(Misbehaviour::Stall);
            WebClient::Send(WebRequest::Get(server->Url("/hold")), [](const WebResponse&) { std::_Exit(3); });
            server->WaitForStalled(1, 5000);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace

namespace {

TEST(CurlApi, LoadsEveryFunctionOrLogsWhatIsMissing) {
    // Passes the real library, a name that does not exist and one function name to the shared
    // loader cases. The callback calls through the loaded table to show that its pointers work.
    ExpectLoaderCases(&LoadCurlApi, kCurlLibrary, "libbubble-missing-curl.so.4", "curl_global_init",
                      [](const CurlApi& api) { EXPECT_STREQ(api.easy_strerror(CURLE_OK), "No error"); });
}

TEST(WebClientWithoutCurl, EveryRequestFailsToItsCallerAndTheLoaderLogsOnce) {
    // A fresh process: libcurl must not have been loaded by an earlier test.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Problems are collected in a string and turned into the exit code, because a failed EXPECT in
    // the child would not reach the parent. A single Drain without waiting is enough only if both
    // failures are queued by the time Send returns. Two requests and one log line show that the
    // missing library is not reported again for each request.
    EXPECT_EXIT(
        {
            const char* missing = "libbubble-missing-curl.so.4";
            SetCurlLibrary(missing);
            Log::SetCapture(true);
            std::vector<WebResponse> done;
            for (int i = 0; i < 2; ++i)
                WebClient::Send(WebRequest::Get("http://127.0.0.1:9/"),
                                [&](const WebResponse& r) { done.push_back(r); });
            MainThread::Drain();
            std::string wrong;
            if (done.size() != 2) wrong += "each request completes once; ";
            for (const auto& r : done)
                if (r.ok() || r.status != 0 || r.error.empty() || r.aborted) wrong += "a request did not fail; ";
            if (WebClient::InFlightCount() != 0) wrong += "requests left in flight; ";
            if (CountLogLines(missing) != 1) wrong += "the missing library is not logged once; ";
            WebClient::Shutdown();
            std::fprintf(stderr, "%s\n", wrong.c_str());
            std::exit(wrong.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
