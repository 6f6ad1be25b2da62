#pragma once
// Two platform calls that take a text callback and do nothing; no platform
// here answers them, so the callback is never invoked.

#include <functional>
#include <string>

namespace game {

class PlatformCallbackStubs {
public:
    using TextCallback = std::function<void(const std::string&)>;
    static void RequestText(const TextCallback&) {}
    static void RequestTextAsync(const TextCallback&) {}
};

}  // namespace game
