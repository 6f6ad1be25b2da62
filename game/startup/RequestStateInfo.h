/*
 * Holds how a request ended and turns it into one line of text, with the state written as a word.
 */
#pragma once
// The outcome of one event-tracking request.

#include <cstdint>
#include <string>

#include "engine/core/Format.h"

namespace game {

enum class RequestState : int32_t { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };

inline const char* RequestStateName(RequestState s) {
    switch (s) {
        case RequestState::Unknown: return "Unknown";
        case RequestState::Error: return "Error";
        case RequestState::Aborted: return "Aborted";
        case RequestState::ConnectionTimedOut: return "ConnectionTimedOut";
        case RequestState::TimedOut: return "TimedOut";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "Unknown";
}

struct RequestStateInfo {
    RequestState state = RequestState::Unknown;
    int32_t code = 0;
    std::string message;

    std::string ToString() const {
        // State TimedOut, code 0 and message "slow" give "Req State:TimedOut, Code:0, msg:slow".
        return engine::Format("Req State:{0}, Code:{1}, msg:{2}", RequestStateName(state), code, message);
    }
};

}  // namespace game
