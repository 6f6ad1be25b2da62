// The test suite's fake game server as a program, for pointing a headless game
// at it. Prints its address, then serves until SIGTERM or SIGINT and prints a
// summary of the business reports it received.
//
//   fakegameserver [--fail] [--url-file FILE]
//   SIGUSR1: answer business reports with code 200 from now on
//   SIGUSR2: hold every reply (a stalled server) until the next SIGUSR1
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <thread>

#include "support/FakeGameServer.h"

namespace {

// The handler only stores the signal's number; the loop in main does the work, since printing and
// locking do not belong in a signal handler. There is one slot, so of two signals between two
// looks of the loop the later one wins.
std::atomic<int> g_signal{0};
void OnSignal(int s) { g_signal = s; }

// The fields the client fills on every record.
constexpr const char* kFilled[] = {"action",    "app_name", "app_version", "country_code", "timezone",    "bundle_id",
                                   "device_id", "gaid",     "os",          "ba",           "client_time", "user_id"};

// Compares what arrived with what was answered 200. Records are told apart by their whole text, so
// only exact repeats count as the same record.
void Summary(const support::FakeGameServer& server) {
    const auto records = server.BusinessRecords();
    const auto accepted = server.AcceptedBusinessRecords();
    std::map<std::string, int> seen, seenAccepted, actions;
    int unfilled = 0;
    for (const auto& text : records) {
        ++seen[text];
        auto r = nlohmann::json::parse(text);
        // A record without an action is counted under "?".
        ++actions[r.value("action", std::string("?"))];
        for (const char* field : kFilled)
            if (!r.contains(field) || r[field].is_null()) {
                // Leaves the field loop at the first gap, so a record counts once however many
                // fields it lacks.
                ++unfilled;
                break;
            }
    }
    for (const auto& text : accepted) ++seenAccepted[text];
    int twice = 0, acceptedTwice = 0;
    // Counts texts that repeat, not the extra copies: for A, A, A, B there are four records, two
    // distinct and one received more than once.
    for (const auto& [text, n] : seen) twice += n > 1;
    for (const auto& [text, n] : seenAccepted) acceptedTwice += n > 1;
    std::printf("business posts: %zu (batch %zu, single %zu), malformed %zu\n", server.BusinessPosts(),
                server.CountOf(support::FakeGameServer::kBizBatch), server.CountOf(support::FakeGameServer::kBizSingle),
                server.MalformedBusinessPosts());
    std::printf("records received: %zu, distinct %zu, received more than once %d, with an unfilled field %d\n",
                records.size(), seen.size(), twice, unfilled);
    std::printf("records accepted (answered 200): %zu, distinct %zu, accepted more than once %d\n", accepted.size(),
                seenAccepted.size(), acceptedTwice);
    for (const auto& [action, n] : actions) std::printf("  %-16s %d received\n", action.c_str(), n);
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    bool fail = false;
    std::string urlFile;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--fail") fail = true;
        else if (a == "--url-file" && i + 1 < argc) urlFile = argv[++i];
        else {
            // Also reached when --url-file is the last word, since no value follows it.
            std::fprintf(stderr, "usage: fakegameserver [--fail] [--url-file FILE]\n");
            return 2;
        }
    }
    support::FakeGameServer server;
    server.SetUser("u-demo-1", 1);
    // With --fail, business reports get code 500 from the start, until a SIGUSR1 changes the
    // reply.
    if (fail) server.SetBusinessReply(support::Reply(500, "{\"code\":500,\"msg\":\"failing\"}"));
    std::printf("%s\n", server.BaseUrl().c_str());
    // Output to a pipe is buffered in blocks, so without the flush a waiting script would not see
    // the address.
    std::fflush(stdout);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // loop starts.
    if (!urlFile.empty()) std::ofstream(urlFile) << server.BaseUrl() << "\n";

    std::signal(SIGTERM, OnSignal);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGUSR1, OnSignal);
    std::signal(SIGUSR2, OnSignal);
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        // Takes the signal and clears the slot in one step, so one that arrives in between is not
        // wiped out unseen. Zero means nothing came.
        const int s = g_signal.exchange(0);
        if (s == SIGUSR1) {
            // The new reply and mode are set before the held requests are let go, so the server is
            // already in its new state when they go on.
            server.SetBusinessReply(support::Reply(200, "{\"code\":200,\"msg\":\"ok\"}"));
            server.loopback().SetMode(support::Misbehaviour::None);
            server.loopback().ReleaseStalls();
            std::printf("now answering\n");
            std::fflush(stdout);
        } else if (s == SIGUSR2) {
            // Only the mode changes; the business reply set earlier stays as it was.
            server.loopback().SetMode(support::Misbehaviour::Stall);
            std::printf("now stalling\n");
            std::fflush(stdout);
        } else if (s == SIGTERM || s == SIGINT) {
            // Held requests are let go first, so none is still stalled when the server is
            // destroyed on return.
            server.loopback().ReleaseStalls();
            Summary(server);
            return 0;
        }
    }
}
