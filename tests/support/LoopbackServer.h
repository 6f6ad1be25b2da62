#pragma once
// A small HTTP server for tests: listens on 127.0.0.1 on an ephemeral port in
// a background thread, answers with handlers registered per method and path,
// records every request it receives, and can be switched into misbehaving:
// failing (500), stalling, answering garbage or closing the connection.
// Stops in the destructor. Given a certificate and key it serves HTTPS.
//
//   support::LoopbackServer server;
//   server.Answer("GET", "/ping", {200, "{\"code\":1}"});
//   engine::WebClient::Send(engine::WebRequest::Get(server.Url("/ping")), ...);

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace support {

namespace detail {
inline bool SameTextIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        return lower(x) == lower(y);
    });
}
}  // namespace detail

// Note: the underlying server drops request headers whose value is empty.
struct ReceivedRequest {
    std::string method;
    std::string path;    // without the query
    std::string target;  // as sent: path and query
    std::vector<std::pair<std::string, std::string>> headers;
    std::multimap<std::string, std::string> params;  // decoded query parameters
    std::string body;

    // First header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const {
        for (const auto& [k, v] : headers)
            if (detail::SameTextIgnoreCase(k, name)) return v;
        return {};
    }
    bool HasHeader(std::string_view name) const {
        for (const auto& h : headers)
            if (detail::SameTextIgnoreCase(h.first, name)) return true;
        return false;
    }
    std::string Param(const std::string& name) const {
        auto it = params.find(name);
        return it == params.end() ? std::string() : it->second;
    }
};

struct Reply {
    Reply(int status_ = 200, std::string body_ = {}, std::string contentType_ = "application/json",  // NOLINT
          std::vector<std::pair<std::string, std::string>> headers_ = {})
        : status(status_), body(std::move(body_)), contentType(std::move(contentType_)), headers(std::move(headers_)) {}

    int status;
    std::string body;
    std::string contentType;
    std::vector<std::pair<std::string, std::string>> headers;

    // A body made while it is sent (chunked): `body`, then fillBytes copies of
    // `fill`, then `tail`, in chunks of chunkBytes with chunkDelayMs before each
    // (a trickling reply). The server compresses it when the client accepts that.
    size_t fillBytes = 0;
    char fill = ' ';
    std::string tail;
    size_t chunkBytes = 64 * 1024;
    int chunkDelayMs = 0;
    bool Streamed() const { return fillBytes > 0 || chunkDelayMs > 0; }
    // >= 0: announce the whole body but close the connection after this many bytes.
    long cutAfter = -1;
};

enum class Misbehaviour {
    None,
    Fail,     // HTTP 500 to everything
    Stall,    // hold each reply for the stall time (or until released or stopped), then answer normally
    Garbage,  // HTTP 200 with a body that is neither JSON nor text
    Close,    // read the request, then close the connection without a reply
};

class LoopbackServer {
public:
    using Handler = std::function<Reply(const ReceivedRequest&)>;

    static constexpr const char* kGarbageBody = "\x89\x01<<not json>>\xff{\"code\":";

    LoopbackServer() : m_server(std::make_unique<httplib::Server>()) { Start(); }
    // HTTPS with this certificate chain and key (PEM files).
    LoopbackServer(const std::string& certFile, const std::string& keyFile)
        : m_server(std::make_unique<httplib::SSLServer>(certFile.c_str(), keyFile.c_str())), m_tls(true) {
        if (!m_server->is_valid()) throw std::runtime_error("LoopbackServer: bad certificate or key");
        Start();
    }

    ~LoopbackServer() { Stop(); }

    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(std::string_view pathAndQuery = "") const {
        return std::string(m_tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_port) +
               std::string(pathAndQuery);
    }

private:
    void Start() {
        // One request per connection: an idle kept-alive connection would hold
        // the server's stop for seconds.
        m_server->set_keep_alive_max_count(1);
        // Replies go out as written: Nagle and delayed acknowledgements would add 40 ms stalls.
        m_server->set_tcp_nodelay(true);
        auto route = [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); };
        m_server->Get(".*", route);
        m_server->Post(".*", route);
        m_server->Put(".*", route);
        m_server->Delete(".*", route);
        m_server->Patch(".*", route);
        m_server->Options(".*", route);
        m_port = m_server->bind_to_any_port("127.0.0.1");
        if (m_port <= 0) throw std::runtime_error("LoopbackServer: cannot bind 127.0.0.1");
        m_thread = std::thread([this] { m_server->listen_after_bind(); });
        // stop() only works once the accept loop runs.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!m_server->is_running() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

public:
    // Lets clients reuse a connection for this many requests, as a content host
    // would (benchmarks); an idle one is closed after a second.
    void AllowKeepAlive(size_t requests) {
        m_server->set_keep_alive_max_count(requests);
        m_server->set_keep_alive_timeout(1);
    }

    // Exact method and path (query ignored); a later registration replaces an earlier one.
    void On(const std::string& method, const std::string& path, Handler handler) {
        std::lock_guard lk(m_mu);
        m_handlers[{method, path}] = std::move(handler);
    }
    // The handler of a route (empty when none), to wrap it in a test.
    Handler Find(const std::string& method, const std::string& path) const {
        std::lock_guard lk(m_mu);
        auto it = m_handlers.find({method, path});
        return it == m_handlers.end() ? Handler() : it->second;
    }
    void Answer(const std::string& method, const std::string& path, Reply reply) {
        On(method, path, [reply = std::move(reply)](const ReceivedRequest&) { return reply; });
    }

    // stallMs <= 0 with Stall: hold until ReleaseStalls or Stop.
    void SetMode(Misbehaviour mode, int stallMs = 0) {
        std::lock_guard lk(m_mu);
        m_mode = mode;
        m_stallMs = stallMs;
    }
    Misbehaviour Mode() const {
        std::lock_guard lk(m_mu);
        return m_mode;
    }
    // Lets every reply held right now go on.
    void ReleaseStalls() {
        std::lock_guard lk(m_mu);
        ++m_releaseGeneration;
        m_cv.notify_all();
    }

    std::vector<ReceivedRequest> Requests() const {
        std::lock_guard lk(m_mu);
        return m_requests;
    }
    size_t RequestCount() const {
        std::lock_guard lk(m_mu);
        return m_requests.size();
    }
    void ClearRequests() {
        std::lock_guard lk(m_mu);
        m_requests.clear();
    }
    bool WaitForRequests(size_t count, int timeoutMs) const {
        std::unique_lock lk(m_mu);
        return m_cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_requests.size() >= count; });
    }
    // Replies being held by Stall right now.
    int StalledCount() const {
        std::lock_guard lk(m_mu);
        return m_stalled;
    }
    bool WaitForStalled(int count, int timeoutMs) const {
        std::unique_lock lk(m_mu);
        return m_cv.wait_for(lk, std::chrono::milliseconds(timeoutMs), [&] { return m_stalled >= count; });
    }

    void Stop() {
        {
            std::lock_guard lk(m_mu);
            if (m_stopped) return;
            m_stopped = true;
            m_cv.notify_all();
        }
        m_server->stop();
        if (m_thread.joinable()) m_thread.join();
    }

private:
    void Serve(const httplib::Request& req, httplib::Response& res) {
        ReceivedRequest got;
        got.method = req.method;
        got.path = req.path;
        got.target = req.target;
        got.body = req.body;
        for (const auto& [k, v] : req.headers) got.headers.emplace_back(k, v);
        for (const auto& [k, v] : req.params) got.params.emplace(k, v);

        Handler handler;
        Misbehaviour mode;
        {
            std::unique_lock lk(m_mu);
            m_requests.push_back(got);
            m_cv.notify_all();
            mode = m_mode;
            if (mode == Misbehaviour::Stall) {
                ++m_stalled;
                m_cv.notify_all();
                const uint64_t generation = m_releaseGeneration;
                auto released = [&] { return m_stopped || m_releaseGeneration != generation; };
                if (m_stallMs > 0) m_cv.wait_for(lk, std::chrono::milliseconds(m_stallMs), released);
                else m_cv.wait(lk, released);
                --m_stalled;
            }
            auto it = m_handlers.find({got.method, got.path});
            if (it != m_handlers.end()) handler = it->second;
        }

        switch (mode) {
            case Misbehaviour::Fail:
                res.status = 500;
                res.set_content("{\"error\":\"internal\"}", "application/json");
                return;
            case Misbehaviour::Garbage:
                res.status = 200;
                res.set_content(kGarbageBody, "application/json");
                return;
            case Misbehaviour::Close: CloseConnection(req); return;
            case Misbehaviour::None:
            case Misbehaviour::Stall: break;
        }
        if (!handler) {
            res.status = 404;
            res.set_content("not found", "text/plain");
            return;
        }
        Reply reply = handler(got);
        res.status = reply.status;
        for (const auto& [k, v] : reply.headers) res.set_header(k, v);
        if (reply.Streamed()) {
            Stream(reply, res);
            return;
        }
        if (reply.cutAfter >= 0) {
            auto body = std::make_shared<std::string>(std::move(reply.body));
            const size_t cut = std::min(body->size(), static_cast<size_t>(reply.cutAfter));
            res.set_content_provider(body->size(), reply.contentType,
                                     [body, cut](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset >= cut) return false;  // drops the connection
                                         sink.write(body->data() + offset, cut - offset);
                                         return true;
                                     });
            return;
        }
        res.set_content(reply.body, reply.contentType);
    }

    void Stream(const Reply& reply, httplib::Response& res) {
        const size_t total = reply.body.size() + reply.fillBytes + reply.tail.size();
        auto sent = std::make_shared<size_t>(0);
        res.set_chunked_content_provider(
            reply.contentType, [this, reply, total, sent](size_t, httplib::DataSink& sink) {
                if (reply.chunkDelayMs > 0) {
                    std::unique_lock lk(m_mu);
                    if (m_cv.wait_for(lk, std::chrono::milliseconds(reply.chunkDelayMs), [&] { return m_stopped; }))
                        return false;
                }
                if (*sent >= total) {
                    sink.done();
                    return true;
                }
                std::string chunk;
                const size_t end = std::min(*sent + reply.chunkBytes, total);
                const size_t fillEnd = reply.body.size() + reply.fillBytes;
                for (size_t at = *sent; at < end;) {
                    if (at < reply.body.size()) {
                        const size_t k = std::min(end, reply.body.size()) - at;
                        chunk.append(reply.body, at, k);
                        at += k;
                    } else if (at < fillEnd) {
                        const size_t k = std::min(end, fillEnd) - at;
                        chunk.append(k, reply.fill);
                        at += k;
                    } else {
                        chunk.append(reply.tail, at - fillEnd, end - at);
                        at = end;
                    }
                }
                *sent = end;
                return sink.write(chunk.data(), chunk.size());
            });
    }

    // The server does not hand the socket to handlers; find it by its two
    // ports and shut it down, so the client sees the connection end with no reply.
    void CloseConnection(const httplib::Request& req) const {
        for (int fd = 0; fd < 4096; ++fd) {
            sockaddr_in local{}, peer{};
            socklen_t len = sizeof(local);
            if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &len) != 0 || local.sin_family != AF_INET)
                continue;
            if (ntohs(local.sin_port) != m_port) continue;
            len = sizeof(peer);
            if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &len) != 0) continue;
            if (ntohs(peer.sin_port) != req.remote_port) continue;
            ::shutdown(fd, SHUT_RDWR);
            return;
        }
    }

    std::unique_ptr<httplib::Server> m_server;
    bool m_tls = false;
    std::thread m_thread;
    int m_port = 0;

    mutable std::mutex m_mu;
    mutable std::condition_variable m_cv;
    std::map<std::pair<std::string, std::string>, Handler> m_handlers;
    std::vector<ReceivedRequest> m_requests;
    Misbehaviour m_mode = Misbehaviour::None;
    int m_stallMs = 0;
    int m_stalled = 0;
    uint64_t m_releaseGeneration = 0;
    bool m_stopped = false;
};

}  // namespace support
