#include "game/analytics/VarnosilHoseNetworkManager.h"

#include <memory>
#include <mutex>
#include <utility>

#include "engine/net/WebClient.h"
#include "engine/net/WebResponse.h"
#include "engine/run/MainThread.h"
#include "game/analytics/VarnosilHoseAPIBaseHelper.h"
#include "game/analytics/VarnosilHoseConfig.h"
#include "game/analytics/VarnosilTrackClock.h"

namespace game {

namespace {
VarnosilHoseNetworkManager*& Slot() {
    static VarnosilHoseNetworkManager* m = nullptr;
    return m;
}
std::mutex& Lock() {
    static auto* m = new std::mutex();
    return *m;
}
}  // namespace

VarnosilHoseNetworkManager& VarnosilHoseNetworkManager::Instance() {
    std::lock_guard lk(Lock());
    if (!Slot()) Slot() = new VarnosilHoseNetworkManager();
    return *Slot();
}

VarnosilHoseNetworkManager::VarnosilHoseNetworkManager() {
    engine::WebClient::SetMaxConnectionsPerHost(VarnosilHoseConst::MaxConnectionPerServer);
}

void VarnosilHoseNetworkManager::ResetForTests() {
    VarnosilHoseNetworkManager* old = nullptr;
    {
        std::lock_guard lk(Lock());
        old = Slot();
        Slot() = nullptr;
    }
    if (old) old->AbortAll();
    delete old;
}

std::string VarnosilHoseNetworkManager::NewTag(const char* prefix) {
    // The timestamp alone repeats within a millisecond; the sequence keeps tags apart.
    return std::string(prefix) + VarnosilTrackClock::NowTimestamp() + "#" + std::to_string(++m_sequence);
}

std::string VarnosilHoseNetworkManager::Post(const std::string& address, const std::string& body, OnSuccess success,
                                             OnFail fail) {
    return Send(engine::HttpMethod::Post, address, body, "postid_", std::move(success), std::move(fail));
}

std::string VarnosilHoseNetworkManager::Get(const std::string& address, OnSuccess success, OnFail fail) {
    return Send(engine::HttpMethod::Get, address, {}, "getid_", std::move(success), std::move(fail));
}

void VarnosilHoseNetworkManager::ConfigHTTPHeader(const engine::HttpHeaders* headers) {
    if (headers) m_headers = *headers;
}

std::string VarnosilHoseNetworkManager::Send(engine::HttpMethod method, const std::string& address, std::string body,
                                             const char* prefix, OnSuccess success, OnFail fail) {
    const std::string tag = NewTag(prefix);
    if (!VarnosilHoseConfig::IsAllowedAddress(address)) {
        // The address itself is not logged: it may carry a token.
        NetworkError e{ErrorState::Error, 0, "Request Finished with Error! the address is not https"};
        engine::MainThread::Post([fail = std::move(fail), e] {
            if (fail) fail(e);
        });
        return tag;
    }
    engine::WebRequest request;
    request.method = method;
    request.url = address;
    request.body = std::move(body);
    request.headers = m_headers;
    request.tag = tag;
    request.connectTimeoutMs = VarnosilHoseConst::ConnectionTimeout * 1000;
    request.timeoutMs = VarnosilHoseConst::RequestTimeout * 1000;
    request.maxBodyBytes = 1 << 20;
    // An older pending request under the same tag goes first (tags are unique, so this is a guard).
    AbortRequest(tag);
    const auto id = engine::WebClient::Send(
        std::move(request),
        [tag, success = std::move(success), fail = std::move(fail)](const engine::WebResponse& response) {
            // The manager may have been replaced (tests); the table entry goes with the old one.
            if (Slot()) Slot()->m_pending.erase(tag);
            if (response.ok()) {
                if (success) success(response.body);
            } else if (fail) {
                fail(HandleFailRequest(response));
            }
        });
    m_pending[tag] = id;
    return tag;
}

NetworkError VarnosilHoseNetworkManager::HandleFailRequest(const engine::WebResponse& r) {
    NetworkError e;
    e.code = r.status;
    if (r.aborted) {
        e.state = ErrorState::Aborted;
        e.message = "Request Aborted!";
    } else if (r.connectTimedOut) {
        e.state = ErrorState::ConnectionTimedOut;
        e.message = "Connection Timed Out!";
    } else if (r.timedOut) {
        e.state = ErrorState::TimedOut;
        e.message = "Processing the request Timed Out!";
    } else if (!r.error.empty() || r.tooLarge) {
        e.state = ErrorState::Error;
        e.message = "Request Finished with Error! " + (r.error.empty() ? std::string("No Exception") : r.error);
    } else {
        e.state = ErrorState::Unknown;
        e.message = "Unknown Error";
    }
    return e;
}

void VarnosilHoseNetworkManager::AbortRequest(const std::string& tag) {
    auto it = m_pending.find(tag);
    if (it == m_pending.end()) return;
    const uint64_t id = it->second;
    m_pending.erase(it);
    engine::WebClient::Abort(id);
}

void VarnosilHoseNetworkManager::AbortAll() {
    auto pending = std::move(m_pending);
    m_pending.clear();
    for (const auto& [tag, id] : pending) engine::WebClient::Abort(id);
}

}  // namespace game
