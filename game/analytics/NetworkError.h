#pragma once
// The error a failed event-tracking request hands to its failure callback.

#include <string>

#include "engine/core/Format.h"

namespace game {

enum class ErrorState { Unknown = 0, Error = 1, Aborted = 2, ConnectionTimedOut = 3, TimedOut = 4 };

inline const char* ErrorStateName(ErrorState s) {
    switch (s) {
        case ErrorState::Unknown: return "Unknown";
        case ErrorState::Error: return "Error";
        case ErrorState::Aborted: return "Aborted";
        case ErrorState::ConnectionTimedOut: return "ConnectionTimedOut";
        case ErrorState::TimedOut: return "TimedOut";
    }
    return "Unknown";
}

struct NetworkError {
    ErrorState state = ErrorState::Unknown;
    int code = 0;  // HTTP status of the reply; 0 when none came
    std::string message;

    std::string ToString() const {
        return engine::Format("Req State:{0}, Code:{1}, msg:{2}", ErrorStateName(state), code, message);
    }
};

}  // namespace game
