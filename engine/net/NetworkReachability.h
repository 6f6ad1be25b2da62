#pragma once
// "Is the network reachable": asked before sending so that a client can skip
// or postpone work while offline.
//
// The real answer is cheap and local: some non-loopback interface is up and
// running and holds a routable address (IPv4 outside 169.254/16, IPv6 outside
// fe80::/10). It does not prove that any server answers. When the interface
// list cannot be read the answer is "reachable", so a request finds out itself.
// Tests set an override.

#include <optional>

namespace engine {

class NetworkReachability {
public:
    static bool IsReachable();
    // nullopt returns to the real answer.
    static void SetOverride(std::optional<bool> reachable);
    static std::optional<bool> Override();
    // The interface check alone, ignoring the override.
    static bool HasActiveInterface();
};

}  // namespace engine
