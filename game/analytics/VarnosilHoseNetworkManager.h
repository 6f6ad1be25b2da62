#pragma once
// Sends the event-tracking client's POST and GET requests through the
// engine's web client and keeps the pending ones by tag. Every tag is unique
// (a timestamp and a sequence number), so no request aborts another. Only
// https addresses are sent (plain http to this machine only); any other fails
// at once. Completions come on the main thread. Main thread only.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"
#include "game/analytics/NetworkError.h"

namespace game {

class VarnosilHoseNetworkManager {
public:
    using OnSuccess = std::function<void(const std::string& reply)>;
    using OnFail = std::function<void(const NetworkError& error)>;

    static VarnosilHoseNetworkManager& Instance();

    // Return the request's tag ("postid_…" / "getid_…").
    std::string Post(const std::string& address, const std::string& body, OnSuccess success, OnFail fail);
    std::string Get(const std::string& address, OnSuccess success, OnFail fail);

    // Replaces the header table (nullptr: keeps it).
    void ConfigHTTPHeader(const engine::HttpHeaders* headers);
    const engine::HttpHeaders& Headers() const { return m_headers; }

    void AbortRequest(const std::string& tag);
    void AbortAll();
    size_t PendingCount() const { return m_pending.size(); }
    bool IsPending(const std::string& tag) const { return m_pending.count(tag) != 0; }

    // The error of a finished transfer that did not succeed (the failure table).
    static NetworkError HandleFailRequest(const engine::WebResponse& response);

    static void ResetForTests();

private:
    VarnosilHoseNetworkManager();
    std::string NewTag(const char* prefix);
    std::string Send(engine::HttpMethod method, const std::string& address, std::string body, const char* prefix,
                     OnSuccess success, OnFail fail);

    std::map<std::string, uint64_t> m_pending;  // tag -> web request id
    engine::HttpHeaders m_headers;
    uint64_t m_sequence = 0;
};

}  // namespace game
