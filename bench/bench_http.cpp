// What a game-server reply costs. Goals: parsing a 1 MiB reply on the web
// worker under 10 ms; the main thread's share of a completed request under
// 0.2 ms; memory during a capped oversized reply within the cap plus 1 MiB.
// A small loopback server of its own answers the requests.

#include <arpa/inet.h>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>

#include "bench/BenchMain.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"
#include "game/startup/GameServiceConfig.h"
#include "game/startup/HttpService.h"

namespace {

// A remote configuration reply of about `bytes`: tables of rows, as the server sends them.
std::string ConfigReply(size_t bytes) {
    std::string s = R"({"code":200,"data":{)";
    for (int table = 0; s.size() < bytes; ++table) {
        s += "\"Table" + std::to_string(table) + R"(":{"ValueList":[)";
        for (int row = 0; row < 50; ++row) {
            if (row) s += ',';
            s += R"({"ID":)" + std::to_string(1000 + row) + R"(,"PackType":1,"TitleName":"Pack of gold )" +
                 std::to_string(row) + R"(","ItemGroup":"88888,100;10001,3","Price":4.99,"Enabled":true})";
        }
        s += "]},";
    }
    s += R"("dataVersion":{"Table0":1}}})";
    return s;
}

// Answers every request on the loopback with the same reply, one connection at a time.
class TinyServer {
public:
    // declareLength false: no Content-Length, the body ends with the connection.
    explicit TinyServer(std::string body, bool declareLength = true)
        : m_body(std::move(body)), m_declare(declareLength) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        int one = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
        ::listen(m_fd, 16);
        socklen_t len = sizeof(addr);
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&addr), &len);
        m_port = ntohs(addr.sin_port);
        m_thread = std::thread([this] { Serve(); });
    }
    ~TinyServer() {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port); }

private:
    void Serve() {
        while (!m_stop) {
            int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0) return;
            std::string head;
            char buf[4096];
            while (head.find("\r\n\r\n") == std::string::npos) {
                ssize_t n = ::recv(c, buf, sizeof(buf), 0);
                if (n <= 0) break;
                head.append(buf, static_cast<size_t>(n));
            }
            const std::string length =
                m_declare ? "Content-Length: " + std::to_string(m_body.size()) + "\r\n" : std::string();
            const std::string reply =
                "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n" + length + "Connection: close\r\n\r\n";
            ::send(c, reply.data(), reply.size(), MSG_NOSIGNAL);
            for (size_t at = 0; at < m_body.size();) {
                ssize_t n = ::send(c, m_body.data() + at, m_body.size() - at, MSG_NOSIGNAL);
                if (n <= 0) break;
                at += static_cast<size_t>(n);
            }
            ::close(c);
        }
    }
    std::string m_body;
    bool m_declare;
    int m_fd = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
};

void BM_ParseOneMiBReplyOnTheWorker(benchmark::State& state) {
    const std::string body = ConfigReply(size_t{1} << 20);
    const game::HttpLogMask mask({"device-0042-abcd"}, 4096);
    const bool logOn = state.range(0) != 0;
    // The game holds the tree it has while the next reply parses; freeing the
    // last one first would hand its pages back to the kernel and time the
    // page faults of getting them again instead of the parse.
    engine::WebResponse response;
    engine::WebResponse held;
    for (auto _ : state) {
        state.PauseTiming();
        held = std::move(response);  // the tree before it is freed outside the timing
        response = engine::WebResponse{};
        response.status = 200;
        response.body = body;
        state.ResumeTiming();
        game::HttpService::PrepareReply(response, mask, logOn);
        benchmark::DoNotOptimize(response.prepared);
    }
    state.SetLabel(std::to_string(body.size()) + " bytes" + (logOn ? ", with its masked log line" : ""));
}
BENCHMARK(BM_ParseOneMiBReplyOnTheWorker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The main thread's share: from the queued completion to the callback having run.
void BM_MainThreadShareOfACompletedRequest(benchmark::State& state) {
    TinyServer server(ConfigReply(size_t{1} << 20));
    game::HttpConfig config;
    config.productionEnvironment = server.Url();
    game::HttpService& http = game::HttpService::Instance();
    http.SetHttpConfig(config, game::ServerEnvironment::productionEnvironment);
    for (auto _ : state) {
        state.PauseTiming();
        int tables = 0;
        http.Post(server.Url() + "/config/info/query", std::string("{}"),
                  [&tables](const game::JsonNode* data) { tables = static_cast<int>(data->size()); });
        while (engine::WebClient::InFlightCount() > 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
        state.ResumeTiming();
        engine::MainThread::Drain();
        benchmark::DoNotOptimize(tables);
    }
}
BENCHMARK(BM_MainThreadShareOfACompletedRequest)->Unit(benchmark::kMicrosecond)->Iterations(50);

long PeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A 64 MiB reply against a 4 MiB cap: how far the peak memory rises while it
// is refused. Arg 1: the length is declared; 0: the body only ends with the
// connection, so the cap is met while receiving. Run on its own, so memory that
// other benchmarks freed does not hide the rise.
void BM_MemoryDuringACappedOversizedReply(benchmark::State& state) {
    TinyServer server(std::string(size_t{64} << 20, ' '), state.range(0) != 0);
    const size_t cap = size_t{4} << 20;
    double worst = 0;
    // The first request starts the worker thread and the transport: not the reply's cost.
    std::atomic<bool> warm{false};
    engine::WebRequest first = engine::WebRequest::Get(server.Url() + "/warm-up");
    first.maxBodyBytes = 16;
    engine::WebClient::Send(std::move(first), [&](const engine::WebResponse&) { warm = true; });
    while (!warm) {
        engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    for (auto _ : state) {
        ResetPeak();
        const long before = PeakKiB();
        std::atomic<bool> done{false};
        bool tooLarge = false;
        engine::WebRequest r = engine::WebRequest::Get(server.Url() + "/big");
        r.maxBodyBytes = cap;
        engine::WebClient::Send(std::move(r), [&](const engine::WebResponse& resp) {
            tooLarge = resp.tooLarge;
            done = true;
        });
        while (!done) {
            engine::MainThread::Drain();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!tooLarge) state.SkipWithError("the oversized reply was not refused");
        worst = std::max(worst, (PeakKiB() - before) / 1024.0);
    }
    state.counters["peak_rise_MiB"] = worst;
    state.counters["cap_MiB"] = static_cast<double>(cap >> 20);
}
BENCHMARK(BM_MemoryDuringACappedOversizedReply)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

int main(int argc, char** argv) {
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsole(false);
    game::GameServiceConfig::SetCurrent(game::GameServiceConfig{});
    const int code = bench::RunBenchmarks(argc, argv);
    engine::WebClient::Shutdown();
    return code;
}
