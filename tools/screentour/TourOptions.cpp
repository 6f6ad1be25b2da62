/*
 * Reads the command line in one pass from left to right into a TourOptions, and supplies the usage
 * text. Options that are not given keep the struct's defaults, and on failure the output may
 * already be partly filled.
 */
#include "tools/screentour/TourOptions.h"

#include "engine/core/Format.h"

namespace tools {

std::string TourUsage() {
    return "usage: screentour --out DIR [--data-dir DIR] [--seed S] [--overlay DIR] [--only NAME...]\n"
           "  --out DIR       where the pictures, index.html and contact-sheet.png go\n"
           "  --data-dir DIR  the player's data (default: a fresh player, removed afterwards)\n"
           "  --seed S        seed of the random streams (default 1)\n"
           "  --overlay DIR   an asset folder read before the built-in ones (more than one may be given)\n"
           "  --only NAME...  these screens only: panel names as under Prefabs/Panel/, and\n"
           "                  LoadingUIPanel, Level, Home for the screens of the scene flow";
}

bool ParseTourOptions(const std::vector<std::string>& args, TourOptions& out, std::string& error) {
    // Index 0 is read as an option, so the list must not begin with the program's name.
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            // A following word that starts with "--" counts as a missing value: "--out --seed 2"
            // fails at --out.
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        if (a == "--out") {
            if (!value(out.outDir)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--seed") {
            std::string v;
            if (!value(v)) return false;
            auto n = engine::ParseInt64(v);
            if (!n) return error = "--seed needs a number, not " + v, false;
            // A negative number wraps to a large unsigned seed, the same one each time.
            out.seed = static_cast<uint64_t>(*n);
        } else if (a == "--overlay") {
            std::string v;
            if (!value(v)) return false;
            out.overlays.push_back(v);
        } else if (a == "--only") {
            // Compared with the count before, so a second --only without names fails even if the
            // first had some.
            size_t before = out.only.size();
            while (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) out.only.push_back(args[++i]);
            if (out.only.size() == before) return error = "--only needs at least one screen name", false;
        } else if (a == "--help" || a == "-h") {
            out.help = true;
        } else {
            return error = "unknown argument " + a, false;
        }
    }
    // Checked after the loop, so --help lifts the requirement wherever it stands.
    if (!out.help && out.outDir.empty()) return error = "--out is required", false;
    return true;
}

}  // namespace tools
