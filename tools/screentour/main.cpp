// screentour: every panel and screen of the game in one headless run, as PNG
// pictures with index.html and a contact sheet. Exit code 0 when every screen
// opened, 1 when one did not (listed), 2 for bad usage.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/run/AppRunner.h"
#include "engine/sdl/SdlBackend.h"
#include "game/GameComponents.h"
#include "tools/screentour/ScreenTour.h"
#include "tools/screentour/TourOptions.h"
#include "tools/screentour/TourReport.h"

namespace {
constexpr const char* kFirstScene = "Launch";
}  // namespace

// Settles options, asset roots and the player folder first, then hands control to RunApp. The
// setup lambda starts the tour and the quit listener copies its outcome into locals here, which
// decide the exit code once RunApp returns.
int main(int argc, char** argv) {
    tools::TourOptions options;
    std::string error;
    if (!tools::ParseTourOptions(std::vector<std::string>(argv + 1, argv + argc), options, error)) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), tools::TourUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", tools::TourUsage().c_str());
        return 0;
    }
    std::error_code ec;
    std::filesystem::create_directories(options.outDir, ec);
    // The folder itself is tested, not the result of create_directories, which also returns false
    // when the folder already exists.
    if (!std::filesystem::is_directory(options.outDir)) {
        std::fprintf(stderr, "cannot make the output folder %s\n", options.outDir.c_str());
        return 1;
    }
    // Overlays go in ahead of the two built-in roots, generated assets before plain ones, and
    // SetRoots receives them in that order.
    std::vector<std::string> roots = options.overlays;
    roots.insert(roots.end(), {BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    engine::Resources::SetRoots(roots);
    const std::vector<std::string> screens = tools::ScreenTour::PlanScreens(options.only);

    // Without a data folder the tour sees the game as a fresh player does.
    std::filesystem::path freshPlayer;
    engine::RunOptions run;
    run.headless = true;
    run.seed = options.seed;
    run.seedGiven = true;
    run.dataDir = options.dataDir;
    // A bound on the whole run, far above what the screens take.
    run.frames = static_cast<int>(screens.size() + 3) * (tools::ScreenTour::kMaxSettleFrames + 10) + 2000;
    if (run.dataDir.empty()) {
        freshPlayer = std::filesystem::temp_directory_path() / ("screentour-" + std::to_string(getpid()));
        // Process ids get reused, so a folder left by an earlier run could bear this name and its
        // saved state would spoil the fresh start. A missing folder is no error here.
        std::filesystem::remove_all(freshPlayer, ec);
        run.dataDir = freshPlayer.string();
    }

    game::RegisterGameComponents();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);

    // These locals are captured by reference in the quit listener, so they must be declared
    // outside the setup lambda and outlive RunApp. If the listener never fills them, finished
    // stays false and the exit code is 1.
    std::vector<tools::ScreenResult> results;
    bool finished = false;
    bool reportWritten = false;
    const auto started = std::chrono::steady_clock::now();
    auto seconds = [&started] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    engine::SdlBackend backend;
    int code = engine::RunApp(run, backend, [&] {
        engine::GameObject* host = engine::GameObject::Create("ScreenTour");
        engine::DontDestroyOnLoad(host);
        auto* tour = host->AddComponent<tools::ScreenTour>();
        tour->Configure(options.outDir, screens);
        // Captured by value, because this variable is gone once the setup lambda returns, long
        // before the listener runs. The listener tests it before use and leaves the results empty
        // if the tour no longer exists.
        engine::Ref<tools::ScreenTour> ref(tour);
        // The report is written while the run's text backend is still up.
        engine::Application::AddQuitListener([ref, &results, &finished, &reportWritten, &seconds, &options] {
            if (!ref) return;
            results = ref->results();
            finished = ref->finished();
            std::string why;
            reportWritten = tools::WriteTourReport(options.outDir, results, seconds(), why);
            if (!reportWritten) engine::Log::Error("The screen tour cannot write its report: " + why);
        });
        if (engine::SceneManager::LoadScene(kFirstScene)) return true;
        engine::Log::Error(std::string("The first scene \"") + kFirstScene + "\" could not be loaded");
        return false;
    });
    // Read before the cleanup, so deleting the temporary folder does not count. The report took
    // its own, earlier reading.
    const double elapsed = seconds();
    if (!freshPlayer.empty()) std::filesystem::remove_all(freshPlayer, ec);

    // Holds pointers into results, which must not be changed from here on.
    std::vector<const tools::ScreenResult*> failed;
    for (const tools::ScreenResult& r : results)
        if (!r.ok()) failed.push_back(&r);
    std::printf("screentour: %zu screen%s in %.1f s; %s/index.html\n", results.size(), results.size() == 1 ? "" : "s",
                elapsed, options.outDir.c_str());
    // Only the first log line of a failed screen is printed, and the colon is dropped when its log
    // is empty.
    for (const tools::ScreenResult* r : failed)
        std::printf("  did not open: %s%s%s\n", r->name.c_str(), r->log.empty() ? "" : ": ",
                    r->log.empty() ? "" : r->log.front().c_str());
    // An empty failed list is not enough: a tour cut off after 10 good screens has no failures,
    // yet finished is false and the result is 1.
    if (code != 0 || !finished || !reportWritten) return 1;
    return failed.empty() ? 0 : 1;
}
