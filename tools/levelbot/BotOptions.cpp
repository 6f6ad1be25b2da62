/*
 * Turns the level bot's command line into a BotOptions and holds its usage text. The parser makes
 * one pass over the words: three flags stand alone, and the other options take the next word as
 * their value. Level lists are expanded to single numbers on the way. The first error ends the
 * pass with a message and false, and the needed options are checked only after the loop. The
 * result may be partly filled by then, so use it only after true.
 */
#include "tools/levelbot/BotOptions.h"

#include <charconv>
#include <optional>

namespace tools {

namespace {

// Limits how far one range can expand and keeps each level within an int.
constexpr int kMaxLevel = 1000000;

// Accepts only text that is a number from end to end: "12x", " 12", an empty string and a value
// too big for 64 bits give nothing. "-5" is read as -5, so callers check the range.
std::optional<int64_t> ReadNumber(const std::string& text) {
    int64_t n = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, n);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return n;
}

// "1-30", "4", "1,3,5-7".
bool ReadLevels(const std::string& text, std::vector<int>& out) {
    std::size_t start = 0;
    // The "<=" lets the empty part after a final comma be seen, so "1," is refused instead of
    // passing as "1".
    while (start <= text.size()) {
        const std::size_t comma = text.find(',', start);
        const std::string part = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        const std::size_t dash = part.find('-');
        // Without a dash this takes the whole part. In "-5" the dash comes first, the text before
        // it is empty, and the part is refused.
        auto from = ReadNumber(part.substr(0, dash));
        auto to = dash == std::string::npos ? from : ReadNumber(part.substr(dash + 1));
        if (!from || !to || *from < 1 || *to < *from || *to > kMaxLevel) return false;
        // "1,3,5-7" gives 1, 3, 5, 6, 7. Order and repeats are kept, so "3,3" gives 3 twice.
        for (int64_t n = *from; n <= *to; ++n) out.push_back(static_cast<int>(n));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return !out.empty();
}

}  // namespace

bool ParseBotOptions(const std::vector<std::string>& args, BotOptions& out, std::string& error) {
    bool levels = false, seed = false, dataDir = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // The nested choice below picks which of the three fields is set to true.
        if (a == "--one-process" || a == "--via-home" || a == "--keep-player") {
            (a == "--one-process" ? out.oneProcess : a == "--via-home" ? out.viaHome : out.keepPlayer) = true;
            continue;
        }
        // The comma expression stores the message and then returns false. The next word is taken
        // as the value even if it looks like an option.
        if (i + 1 >= args.size()) return error = a + " needs a value", false;
        const std::string& value = args[++i];
        if (a == "--levels") {
            // A repeated --levels replaces the earlier list instead of adding to it.
            out.levels.clear();
            if (!ReadLevels(value, out.levels)) return error = "--levels needs N, N-M or a comma list of them", false;
            levels = true;
        } else if (a == "--seed") {
            auto n = ReadNumber(value);
            // The sign is checked before the cast, which would turn -1 into a huge seed.
            if (!n || *n < 0) return error = "--seed needs a number", false;
            out.seed = static_cast<uint64_t>(*n);
            seed = true;
        } else if (a == "--data-dir") {
            out.dataDir = value;
            // An empty folder name counts as not given, so the check at the end refuses it.
            dataDir = !value.empty();
        } else if (a == "--no-swap") {
            out.noSwapLevels.clear();
            if (!ReadLevels(value, out.noSwapLevels))
                return error = "--no-swap needs N, N-M or a comma list of them", false;
        } else if (a == "--level-sources") {
            out.levelSources = value;
        } else {
            return error = "unknown option " + a, false;
        }
    }
    if (!levels || !seed || !dataDir) return error = "--levels, --seed and --data-dir are needed", false;
    return true;
}

// The parser does not use this text, so a new option has to be added in both places.
std::string BotUsage() {
    return "usage: levelbot --levels 1-30 --seed S --data-dir DIR [--level-sources DIR] [--no-swap LEVELS] "
           "[--one-process] [--via-home] [--keep-player]\n"
           "  --levels N-M       the levels to play (N, N-M or a comma list)\n"
           "  --seed S           seed of the random streams\n"
           "  --data-dir DIR     the player's data folder of the run\n"
           "  --level-sources DIR  play DIR/N.json (the level tool's readable sources) instead of the built-in levels\n"
           "  --no-swap LEVELS   levels where the bot never swaps to the second ball\n"
           "  --one-process      play every level in this process with one player (default: one each)\n"
           "  --via-home         enter each level by a tap on its node of the home page's path, and go\n"
           "                     home after each win (a \"home:\" line tells the current level)\n"
           "  --keep-player      keep the player's data folder of an earlier run (a second start)\n"
           "One line per level; exit 0 only when every level was won, 1 otherwise, 2 for a bad command line.";
}

}  // namespace tools
