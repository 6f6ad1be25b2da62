// The game executable: a window for players, --headless for tests and bots.
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/run/AppRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlInput.h"

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), engine::RunOptionsUsage().c_str());
        return 2;
    }
    std::string assets = options.assetsDir.empty() ? BUBBLE_ASSETS_DIR : options.assetsDir;
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, assets});
    engine::SdlBackend backend;
    engine::SdlInput::Attach(backend);
    return engine::RunApp(options, backend, [] { engine::Log::Info("Game started"); });
}
