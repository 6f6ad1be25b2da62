#pragma once
// The outcome of one WebRequest, handed to its completion on the main thread.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/net/WebRequest.h"

namespace engine {

using WebRequestId = uint64_t;  // 0 is never a valid id

struct WebResponse {
    WebRequestId id = 0;
    std::string tag;
    int status = 0;  // HTTP status; 0 when no reply arrived
    std::string body;
    HttpHeaders headers;  // of the final reply (after redirects), in arrival order
    // Transport failure text; empty when the transfer worked, whatever the status.
    std::string error;
    bool timedOut = false;         // connect or whole-request timeout
    bool connectTimedOut = false;  // the timeout hit before a connection stood
    bool aborted = false;          // by Abort, AbortTag, AbortAll or Shutdown
    bool tooLarge = false;         // the body passed the request's maxBodyBytes; it is dropped
    // What the request's onWorker step left; empty without one.
    std::shared_ptr<const void> prepared;

    // The transfer worked and the server answered 2xx.
    bool ok() const { return error.empty() && !aborted && status >= 200 && status < 300; }
    // First header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const;
};

}  // namespace engine
