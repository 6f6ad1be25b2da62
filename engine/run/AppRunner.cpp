#include "engine/run/AppRunner.h"

#include <chrono>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/render/RenderSystem.h"
#include "engine/run/FramePacer.h"
#include "engine/run/MainThread.h"
#include "engine/storage/Settings.h"

namespace engine {

std::string RunOptionsUsage() {
    return "usage: bubbleshooter [--headless] [--frames N] [--screenshot out.png] [--data-dir DIR] [--seed S] "
           "[--assets DIR]";
}

bool ParseRunOptions(int argc, char** argv, RunOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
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
            if (!n || *n < 0) return error = "--frames needs a count of 0 or more", false;
            out.frames = *n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            auto n = ParseInt64(v);
            if (!n) return error = "--seed needs a number", false;
            out.seed = static_cast<uint64_t>(*n);
            out.seedGiven = true;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else if (a == "--assets") {
            if (!value(out.assetsDir)) return false;
        } else if (a == "--help" || a == "-h") {
            error = RunOptionsUsage();
            return false;
        } else {
            error = "unknown argument " + a;
            return false;
        }
    }
    return true;
}

int RunApp(const RunOptions& options, PlatformBackend& backend, const std::function<void()>& onStart) {
    MainThread::BindToCurrentThread();
    if (!options.dataDir.empty()) Application::SetPersistentDataPath(options.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(Application::persistentDataPath(), ec);
    Application::SetHeadless(backend.IsHeadless());
    uint64_t seed = options.seedGiven
                        ? options.seed
                        : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    Random::SetMasterSeed(seed);
    if (!backend.Init(options)) {
        Log::Error("Could not start the platform backend");
        return 1;
    }
    if (onStart) onStart();

    FramePacer pacer = FramePacer::RealTime();
    double frameStart = pacer.WaitForNextFrame(0);
    double lastStart = frameStart;
    int frame = 0;
    while (options.frames < 0 || frame < options.frames) {
        if (!backend.PumpEvents()) break;
        float dt = backend.IsHeadless() ? options.headlessStep : static_cast<float>(frameStart - lastStart);
        int64_t drawn = RenderSystem::Get().renderedFrame();
        Engine::Get().Step(dt);
        // A frame in which nothing changed was not drawn: the window keeps showing the last one.
        if (RenderSystem::Get().renderedFrame() != drawn) backend.Present();
        ++frame;
        if (Application::quitRequested()) break;
        if (!backend.IsHeadless()) {
            lastStart = frameStart;
            frameStart = pacer.WaitForNextFrame(Application::targetFrameRate());
        }
    }
    if (!options.screenshot.empty() && !backend.SaveScreenshot(options.screenshot)) {
        Log::Error(Format("Could not write the screenshot {0}", options.screenshot));
    }
    Application::SendQuit();
    Settings::Save();
    Engine::Reset();
    backend.Shutdown();
    return 0;
}

}  // namespace engine
