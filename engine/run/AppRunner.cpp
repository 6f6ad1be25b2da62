/*
 * Turns the command line into run options and drives the program from backend start to shutdown.
 * RunApp sets up paths and the random seed, starts the backend, runs the optional input script and
 * start callback, then loops: pump events, step the engine, present if something was drawn, wait.
 * Windowed runs are paced by the clock, while headless ones use a fixed step and never wait. Once
 * the backend has started, failures only set the exit code, so the same teardown runs on each
 * path.
 */
#include "engine/run/AppRunner.h"

#include <chrono>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/RenderSystem.h"
#include "engine/run/FramePacer.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"

namespace engine {

std::string RunOptionsUsage() {
    return "usage: bubbleshooter [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR] [--seed S] "
           "[--assets DIR] [--input FILE] [--dev-scene NAME]\n"
           "  --headless         no window: fixed 1/60 s steps (tests, bots, screenshots)\n"
           "  --frames N         stop after N frames (1 or more; default: until the window closes)\n"
           "  --screenshot FILE  write the last frame as a PNG\n"
           "  --data-dir DIR     the player's progress (default: $XDG_DATA_HOME/bubbleshooter)\n"
           "  --seed S           seed of the random streams (default: from the clock)\n"
           "  --assets DIR       read the assets from DIR\n"
           "  --input FILE       play the scripted input steps of a JSON file (taps, drags, keys)\n"
           "  --dev-scene NAME   start in a developer scene (the game decides whether it allows it)\n"
           "  --help             this text";
}

// On failure, out keeps the options parsed up to then. An option given twice takes its last value.
bool ParseRunOptions(int argc, char** argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        // Takes the next argument as it stands, even one starting with a dash, and moves i past it
        // so the loop does not read it as an option.
        auto value = [&](std::string& v) {
            if (i + 1 >= argc) {
                error = a + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            auto n = ParseInt(v);
            // Digits alone that still do not parse must be out of range, so 99999999999 is
            // reported as too large and abc as not a count.
            const bool digits = !v.empty() && v.find_first_not_of("0123456789") == std::string::npos;
            if (!n && digits) return error = "--frames " + v + " is too large (at most 2147483647)", false;
            if (!n || *n < 1) return error = "--frames needs a count of 1 or more, not " + v, false;
            out.frames = *n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            auto n = ParseInt64(v);
            if (!n) return error = "--seed needs a number", false;
            // A negative seed wraps to a large unsigned one: -1 becomes 2^64 - 1.
            out.seed = static_cast<uint64_t>(*n);
            // Kept apart from the value so that --seed 0 is a real, repeatable seed and not a
            // request for the clock.
            out.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--input") {
            if (!value(out.inputScript)) return false;
        } else if (a == "--dev-scene") {
            if (!value(out.devScene)) return false;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still fails the call.
            out.help = true;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

namespace {
bool LoadInputScript(const std::string& path) {
    const std::optional<std::string> text = ReadFileText(path);
    if (!text) {
        Log::Error(Format("Could not read the input script {0}", path));
        return false;
    }
    std::string why;
    const std::optional<nlohmann::json> steps = ParseJsonBounded(*text, &why);
    if (!steps) {
        Log::Error(Format("The input script {0} is not usable JSON: {1}", path, why));
        return false;
    }
    return ScriptedInput::Get().Load(*steps);
}
}  // namespace

void PlatformBackend::SleepUntil(double at) { FramePacer::SleepOnSteadyClock(at); }

// A target of 144 on a 60 Hz display gives 60, and 30 stays 30. With the refresh rate unknown (0)
// the target is returned unchanged.
int PacedFrameRate(int target, int displayRefresh) {
    if (target > 0 && displayRefresh > 0 && displayRefresh < target) return displayRefresh;
    return target;
}

int IdleFrameRate(int paced, int stillFrames) {
    // At 144 the rate stays 144 for 29 still frames and drops to 60 at the 30th. An unpaced rate
    // of 0 also returns here, so idling does not start to pace it.
    if (paced <= kIdleFrameRate || stillFrames < kStillFramesBeforeIdle) return paced;
    return kIdleFrameRate;
}

bool NullBackend::Init(const RunOptions&) {
    RenderSystem::Get().SetNoOutput(true);
    return true;
}

// Undoes the switch set in Init, which belongs to the shared render system and would outlast this
// backend.
void NullBackend::Shutdown() { RenderSystem::Get().SetNoOutput(false); }

int RunApp(const RunOptions& options, PlatformBackend& backend, const std::function<bool()>& onStart) {
    MainThread::BindToCurrentThread();
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, and the run goes on either
    // way.
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    Application::SetHeadless(backend.IsHeadless());
    uint64_t seed = options.seedGiven
                        ? options.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::SetMasterSeed(seed);
    if (!backend.Init(options)) {
        Log::Error("Could not start the platform backend");
        // Shutdown is also called after a failed Init, so a backend has to cope with being only
        // partly started.
        backend.Shutdown();
        return 1;
    }
    int code = 0;
    if (!options.inputScript.empty() && !LoadInputScript(options.inputScript)) code = 1;
    // Skipped when the input script failed to load. An empty onStart counts as success.
    if (code == 0 && onStart && !onStart()) code = 1;

    FramePacer pacer = FramePacer::RealTime([&backend](double at) { backend.SleepUntil(at); });
    double frameStart = pacer.WaitForNextFrame(0);
    // Both times start equal, so the first windowed frame steps by 0 seconds.
    double lastStart = frameStart;
    int frame = 0;
    int stillFrames = 0;
    while (code == 0 && (options.frames < 0 || frame < options.frames)) {
        if (!backend.PumpEvents()) break;
        // The windowed step is the time between the last two frame starts; the headless one is
        // constant, so it does not depend on the machine's speed.
        float dt = backend.IsHeadless() ? options.headlessStep : static_cast<float>(frameStart - lastStart);
        // Noted before the step, because a change in this counter is how the loop learns that the
        // frame was drawn.
        int64_t drawn = RenderSystem::Get().renderedFrame();
        Engine::Get().Step(dt);
        // A frame in which nothing changed was not drawn: the window keeps showing the last one.
        if (RenderSystem::Get().renderedFrame() != drawn) {
            backend.Present();
            stillFrames = 0;
        } else {
            ++stillFrames;
        }
        ++frame;
        // Checked after presenting, so the last frame is still shown, and before the wait, so
        // quitting is not delayed.
        if (Application::quitRequested()) break;
        if (!backend.IsHeadless()) {
            lastStart = frameStart;
            const int paced = PacedFrameRate(Application::targetFrameRate(), backend.DisplayRefreshRate());
            frameStart = pacer.WaitForNextFrame(IdleFrameRate(paced, stillFrames));
        }
    }
    // Has to come before the teardown below, while the backend is still up.
    if (code == 0 && !options.screenshot.empty() && !backend.SaveScreenshot(options.screenshot)) {
        Log::Error(Format("Could not write the screenshot {0}", options.screenshot));
        code = 1;
    }
    // The order matters: settings are saved after the quit notice, so changes made in response to
    // it are written, and the engine is reset while the backend is still running.
    Application::SendQuit();
    Settings::Save();
    Engine::Reset();
    backend.Shutdown();
    return code;
}

}  // namespace engine
