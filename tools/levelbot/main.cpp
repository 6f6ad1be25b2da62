// levelbot: plays levels headless through the real shooter (null renderer,
// fixed step, given seed and data folder) and prints one line per level.
// Each level runs in a process of its own, launched afresh as a new player
// (a folder of its own under the data folder), so one level's leftovers never
// play into the next. Exit 0 only when every level asked for was won; 2 for a bad
// command line.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
// A bound on one level's run: far above what a level takes at the fixed step.
constexpr int kFramesPerLevel = 60 * 60 * 20;

// The given levels in this process: the launch, then the levels. The number won.
int PlayInThisProcess(const tools::BotOptions& options, std::vector<int> levels, const std::string& name) {
    tools::BotOptions one = options;
    one.levels = std::move(levels);
    engine::RunOptions run;
    run.headless = true;
    run.seed = options.seed;
    run.seedGiven = true;
    // A fresh player for every level, in a folder of its own under the data folder.
    const std::filesystem::path folder = std::filesystem::path(options.dataDir) / name;
    std::error_code ec;
    if (!options.keepPlayer) std::filesystem::remove_all(folder, ec);
    run.dataDir = folder.string();
    run.frames = kFramesPerLevel;

    std::vector<tools::LevelOutcome> outcomes;
    bool finished = false;
    engine::NullBackend backend;
    const int code = engine::RunApp(run, backend, [&] {
        engine::GameObject* host = engine::GameObject::Create("LevelBot");
        engine::DontDestroyOnLoad(host);
        auto* bot = host->AddComponent<tools::LevelBot>();
        bot->Configure(one);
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
    int won = 0;
    for (const tools::LevelOutcome& o : outcomes) won += o.kind == tools::LevelOutcome::Kind::won ? 1 : 0;
    if (code != 0 || !finished || outcomes.size() < one.levels.size()) {
        // The run ended before the levels did.
        tools::LevelOutcome stuck;
        stuck.level = one.levels[std::min(outcomes.size(), one.levels.size() - 1)];
        std::printf("%s\n", stuck.Line().c_str());
    }
    return won;
}

double ChildCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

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
    // The player is not asked for consent in a bot run: it declines, unless set otherwise.
    setenv("BUBBLE_CONSENT", "no", 0);

    if (options.oneProcess) {
        // Every level in this one process, one after the other, with one player.
        const int won = PlayInThisProcess(options, options.levels, "all-levels");
        std::fprintf(stderr, "levelbot: %d of %zu level(s) won in one process\n", won, options.levels.size());
        return won == static_cast<int>(options.levels.size()) ? 0 : 1;
    }
    int won = 0;
    for (int level : options.levels) {
        std::fflush(stdout);
        std::fflush(stderr);
        const pid_t child = fork();
        if (child < 0) {
            std::perror("levelbot: fork");
            return 1;
        }
        if (child == 0) {
            const bool ok = PlayInThisProcess(options, {level}, "level-" + std::to_string(level)) == 1;
            std::fflush(stdout);
            std::fflush(stderr);
            _exit(ok ? 0 : 1);
        }
        int status = 0;
        if (waitpid(child, &status, 0) < 0) {
            std::perror("levelbot: waitpid");
            return 1;
        }
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++won;
        } else if (!WIFEXITED(status)) {
            tools::LevelOutcome crashed;
            crashed.level = level;
            std::printf("%s\n", crashed.Line().c_str());
        }
    }
    std::fprintf(stderr, "levelbot: %d of %zu level(s) won in %.1f s of CPU\n", won, options.levels.size(),
                 ChildCpuSeconds());
    return won == static_cast<int>(options.levels.size()) ? 0 : 1;
}
