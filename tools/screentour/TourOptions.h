#pragma once
// The screen tour's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct TourOptions {
    std::string outDir;
    std::string dataDir;                // empty: a fresh player in a folder of its own, removed afterwards
    uint64_t seed = 1;                  // fixed by default: the pictures of two runs compare
    std::vector<std::string> only;      // empty: every screen
    std::vector<std::string> overlays;  // asset folders read before the built-in ones
    bool help = false;
};

// False with a message for bad arguments.
bool ParseTourOptions(const std::vector<std::string>& args, TourOptions& out, std::string& error);
std::string TourUsage();

}  // namespace tools
