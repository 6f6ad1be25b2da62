#pragma once
// Asynchronous web requests. Every transfer runs on one worker thread (started
// on first use); every completion is handed to the main thread through
// MainThread::Post and so runs inside MainThread::Drain.
//
// Each Send gets exactly one completion: finished, failed, timed out, refused
// before sending, aborted, or aborted by Shutdown. TLS peers and host names
// are always verified against the system certificate store.
//
// Nothing here logs request or reply contents; callers decide what to log.

#include <functional>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/net/WebResponse.h"

namespace engine {

class WebClient {
public:
    using Completion = std::function<void(const WebResponse&)>;

    // Safe from any thread. Returns the request's id (never 0).
    static WebRequestId Send(WebRequest request, Completion done);

    // True when the request was still in flight; it then completes with aborted=true.
    // False when it already finished (its completion may still be queued).
    static bool Abort(WebRequestId id);
    // Aborts every in-flight request carrying this tag; returns how many. An empty tag aborts none.
    static int AbortTag(const std::string& tag);
    static int AbortAll();

    // Aborts everything in flight, waits for their aborted completions to be
    // queued and stops the worker. A later Send starts a fresh worker. At
    // process exit a still running worker is stopped without queueing completions.
    static void Shutdown();

    // Requests sent and not yet completed.
    static int InFlightCount();
    // Limit of parallel connections to one host (0: no limit). Applies to later transfers.
    static void SetMaxConnectionsPerHost(int count);

    // The body limit of requests that set none (bodies kept in memory).
    static constexpr size_t kDefaultMaxBodyBytes = size_t{16} << 20;
};

}  // namespace engine
