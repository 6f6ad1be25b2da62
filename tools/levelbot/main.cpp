// levelbot: plays levels headless through the real shooter (null renderer,
// fixed step, given seed and data folder) and prints one line per level.
// Exit 0 only when every level asked for was won; 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/run/AppRunner.h"
#include "game/GameComponents.h"
#include "tools/levelbot/BotOptions.h"
#include "tools/levelbot/LevelBot.h"

namespace {
constexpr const char* kFirstScene = "Launch";
// A bound on the run: far above what a level takes at the fixed step.
constexpr int kFramesPerLevel = 60 * 60 * 20;
}  // namespace

int main(int argc, char** argv) {
    tools::BotOptions options;
    std::string error;
    if (!tools::ParseBotOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), tools::BotUsage().c_str());
        return 2;
    }
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    game::RegisterGameComponents();
    // BUBBLE_BOT_VERBOSE=1 shows the game's log.
    if (!std::getenv("BUBBLE_BOT_VERBOSE")) engine::Log::SetConsoleMinimum(engine::LogType::Error);

    engine::RunOptions run;
    run.headless = true;
    run.seed = options.seed;
    run.seedGiven = true;
    run.dataDir = options.dataDir;
    run.frames = kFramesPerLevel * static_cast<int>(options.levels.size() + 1);

    std::vector<tools::LevelOutcome> outcomes;
    bool finished = false;
    const std::clock_t cpuStart = std::clock();
    engine::NullBackend backend;
    const int code = engine::RunApp(run, backend, [&] {
        engine::GameObject* host = engine::GameObject::Create("LevelBot");
        engine::DontDestroyOnLoad(host);
        auto* bot = host->AddComponent<tools::LevelBot>();
        bot->Configure(options);
        engine::Ref<tools::LevelBot> ref(bot);
        engine::Application::AddQuitListener([ref, &outcomes, &finished] {
            if (!ref) return;
            outcomes = ref->outcomes();
            finished = ref->finished();
        });
        if (engine::SceneManager::LoadScene(kFirstScene)) return true;
        engine::Log::Error(std::string("The first scene \"") + kFirstScene + "\" could not be loaded");
        return false;
    });
    const double cpu = static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    int won = 0;
    for (const tools::LevelOutcome& o : outcomes)
        if (o.kind == tools::LevelOutcome::Kind::won) ++won;
    std::fprintf(stderr, "levelbot: %d of %zu level(s) won in %.1f s of CPU\n", won, options.levels.size(), cpu);
    if (code != 0 || !finished) return 1;
    return won == static_cast<int>(options.levels.size()) ? 0 : 1;
}
