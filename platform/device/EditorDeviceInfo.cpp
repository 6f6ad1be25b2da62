/*
 * Hashes the first usable seed into the machine's id: a machine-id file, else the host name, else
 * a fixed word. GetDeviceId computes it once per process, while MachineDeviceId reads the sources
 * again on each call.
 */
#include "platform/device/EditorDeviceInfo.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace platform {

namespace {
uint64_t Fnv1a(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
}  // namespace

std::string EditorDeviceInfo::MachineDeviceId() {
    std::string seed;
    for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(path);
        if (in && std::getline(in, seed) && !engine::Trim(seed).empty()) break;
        // getline may have left a blank line, which would pass the empty test below and become the
        // seed.
        seed.clear();
    }
    if (seed.empty()) {
        // The zero fill and the spare last byte keep the name terminated even if it is cut short.
        char host[256] = {};
        if (gethostname(host, sizeof host - 1) == 0) seed = host;
    }
    // Machines that get this far all share one id.
    if (seed.empty()) seed = "desktop";
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(Fnv1a(seed)));
    return buf;
}

std::string EditorDeviceInfo::GetDeviceId() {
    static const std::string id = MachineDeviceId();
    return id;
}

bool EditorDeviceInfo::OpenStorePage() {
    engine::Log::Error("OpenStorePage: no app store without a device");
    return true;
}

}  // namespace platform
