#pragma once
// The level bot's command line.

#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct BotOptions {
    std::vector<int> levels;
    uint64_t seed = 0;
    std::string dataDir;
    std::string levelSources;  // empty: the built-in levels
    std::vector<int> noSwapLevels;
    bool oneProcess = false;  // all levels in one process (default: a fresh process and player per level)  // levels
                              // played with the current ball only
};

// False with a reason for a bad command line (unknown option, missing value, bad range).
bool ParseBotOptions(const std::vector<std::string>& args, BotOptions& out, std::string& error);
std::string BotUsage();

}  // namespace tools
