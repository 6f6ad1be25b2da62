#pragma once
// How business reports reach the game server. The start-up installs the game
// server client's channel; tests install their own.

#include <functional>
#include <string>

namespace game {

enum class BizReportRoute { Single, Batch };

class BizReportChannel {
public:
    using Done = std::function<void()>;
    virtual ~BizReportChannel() = default;
    // The app's product name for the common values.
    virtual std::string AppName() = 0;
    // Exactly one of the two runs later, on the main thread: confirmed when the
    // server's reply code is 1 or 200, failed on any other end.
    virtual void Post(BizReportRoute route, std::string body, Done confirmed, Done failed) = 0;
};

}  // namespace game
