/*
 * Decides whether the device looks online by walking the system's interface list, unless an
 * override forces the answer. IsReachable consults the override first and falls back to
 * HasActiveInterface, which stops at the first running interface whose address RoutableAddress
 * accepts. The override is the only shared state and is atomic, so one thread may set it while
 * another asks.
 */
#include "engine/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>

namespace engine {

namespace {
// -1: no override, 0: unreachable, 1: reachable.
std::atomic<int> g_override{-1};

bool RoutableAddress(const sockaddr* addr) {
    if (!addr) return false;
    if (addr->sa_family == AF_INET) {
        const auto* in = reinterpret_cast<const sockaddr_in*>(addr);
        const uint32_t host = ntohl(in->sin_addr.s_addr);
        return (host >> 16) != 0xA9FEu && (host >> 24) != 127u && host != 0;  // not 169.254/16, loopback or 0.0.0.0
    }
    if (addr->sa_family == AF_INET6) {
        const auto* in6 = reinterpret_cast<const sockaddr_in6*>(addr);
        return !IN6_IS_ADDR_LINKLOCAL(&in6->sin6_addr) && !IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr) &&
               !IN6_IS_ADDR_UNSPECIFIED(&in6->sin6_addr);
    }
    return false;
}
}  // namespace

bool NetworkReachability::IsReachable() {
    const int o = g_override.load();
    if (o >= 0) return o == 1;
    return HasActiveInterface();
}

void NetworkReachability::SetOverride(std::optional<bool> reachable) {
    g_override.store(reachable ? (*reachable ? 1 : 0) : -1);
}

std::optional<bool> NetworkReachability::Override() {
    const int o = g_override.load();
    if (o < 0) return std::nullopt;
    return o == 1;
}

bool NetworkReachability::HasActiveInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return true;  // cannot tell: let the request itself find out
    bool found = false;
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next) {
        const unsigned flags = i->ifa_flags;
        if (!(flags & IFF_UP) || !(flags & IFF_RUNNING) || (flags & IFF_LOOPBACK)) continue;
        // A hit ends the loop instead of returning, so the list is freed either way.
        found = RoutableAddress(i->ifa_addr);
    }
    freeifaddrs(list);
    return found;
}

}  // namespace engine
