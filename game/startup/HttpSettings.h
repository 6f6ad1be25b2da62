#pragma once
// Transport settings of the event-tracking client's request manager.

#include <cstdint>

namespace game {

struct HttpSettings {
    static constexpr uint8_t MaxConnectionPerServer = 3;
    static constexpr int RequestTimeout = 30;     // seconds
    static constexpr int ConnectionTimeout = 10;  // seconds
    static constexpr const char* POST = "POST";
    static constexpr const char* GET = "GET";
};

}  // namespace game
