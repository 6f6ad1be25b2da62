// leveltool: packs, unpacks and checks level files.
#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "game/board/LevelPacker.h"

namespace {

constexpr const char* kUsage =
    "usage: leveltool <command> ...\n"
    "  pack <in.json> <out.txt>    readable level JSON -> level text\n"
    "  unpack <in.txt> <out.json>  level text -> readable level JSON\n"
    "  check <file>                validate a level JSON or level text\n"
    "  build <srcdir> <outdir>     check every <N>.json and pack it to <outdir>/<N>.txt\n"
    "Rows and columns in messages count from 0 at the top left.\n"
    "Exit code: 0 done, 1 errors found, 2 bad usage.\n";

// Messages go to standard output on success and to standard error on failure, so a script can tell
// them apart by stream as well as by exit code.
int Print(const game::LevelPacker::Result& r) {
    for (const auto& m : r.messages) std::fprintf(r.ok ? stdout : stderr, "%s\n", m.c_str());
    return r.ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // The tool reports problems itself; the log would repeat them.
    engine::Log::SetConsole(false);
    // The program name is dropped, so args[0] is the command and the sizes below include it: pack
    // with its two files makes 3.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    const std::string& cmd = args[0];
    // Each command asks for its exact argument count. A known command with too few or too many
    // arguments matches no line here and ends at the usage text with code 2.
    if (cmd == "pack" && args.size() == 3) return Print(game::LevelPacker::Pack(args[1], args[2]));
    if (cmd == "unpack" && args.size() == 3) return Print(game::LevelPacker::Unpack(args[1], args[2]));
    if (cmd == "check" && args.size() == 2) return Print(game::LevelPacker::Check(args[1]));
    if (cmd == "build" && args.size() == 3) return Print(game::LevelPacker::Build(args[1], args[2]));
    if (cmd == "-h" || cmd == "--help" || cmd == "help") {
        std::fputs(kUsage, stdout);
        return 0;
    }
    std::fputs(kUsage, stderr);
    return 2;
}
