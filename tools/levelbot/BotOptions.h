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
    std::string levelSources;       // empty: the built-in levels
    std::vector<int> noSwapLevels;  // levels played with the current ball only
    bool oneProcess = false;        // all levels in one process (default: a fresh process and player per level)
    bool viaHome = false;           // levels entered by a tap on the home page's path; home after each win
    bool keepPlayer = false;        // the data folder of an earlier run is kept
};

// False with a reason for a bad command line (unknown option, missing value, bad range).
bool ParseBotOptions(const std::vector<std::string>& args, BotOptions& out, std::string& error);
std::string BotUsage();

}  // namespace tools
