// The game executable: a window for players, --headless for tests and bots.
#include <cstdio>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/run/AppRunner.h"
#include "engine/sdl/SdlAudio.h"
#include "engine/sdl/SdlBackend.h"
#include "engine/sdl/SdlInput.h"
#include "game/GameComponents.h"
#include "game/debug/Demo.h"
#include "platform/web/UrlOpener.h"

namespace {
// The first scene: its GameLaunch object starts the run.
constexpr const char* kFirstScene = "Launch";
}  // namespace

int main(int argc, char** argv) {
    engine::RunOptions options;
    std::string error;
    if (!engine::ParseRunOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "%s\n%s\n", error.c_str(), engine::RunOptionsUsage().c_str());
        return 2;
    }
    if (options.help) {
        std::printf("%s\n", engine::RunOptionsUsage().c_str());
        return 0;
    }
    std::string assets = options.assetsDir.empty() ? BUBBLE_ASSETS_DIR : options.assetsDir;
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, assets});
    game::RegisterGameComponents();
    engine::SdlBackend backend;
    engine::SdlInput::Attach(backend);
    bool sound = false;
    int code = engine::RunApp(options, backend, [&backend, &sound, &options] {
        // Players hear the game; headless runs stay on the silent null backend.
        if (!backend.IsHeadless()) sound = engine::InstallSdlAudio();
        // Only a player's window hands addresses to the browser; headless runs record them.
        platform::UrlOpener::SetLaunchEnabled(!backend.IsHeadless());
        if (!options.devScene.empty()) return game::StartDeveloperScene(options.devScene);
        if (engine::SceneManager::LoadScene(kFirstScene)) return true;
        engine::Log::Error(std::string("The first scene \"") + kFirstScene + "\" could not be loaded");
        return false;
    });
    // Close the mixer here rather than in the exit-time teardown.
    if (sound) engine::AudioSystem::Get().SetBackend(nullptr);
    return code;
}
