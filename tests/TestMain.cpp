#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"

int main(int argc, char** argv) {
    // No window, no sound card: the tests run the same everywhere.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Saved data goes to a folder of this run alone, never the user's own (nor
    // another run's): what one test program stores cannot leak into the next.
    std::string data = (std::filesystem::temp_directory_path() / "bubble-tests-XXXXXX").string();
    if (!mkdtemp(data.data())) {
        perror("mkdtemp");
        return 1;
    }
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    engine::Application::SetPersistentDataPath(data + "/bubbleshooter");
    ::testing::InitGoogleTest(&argc, argv);
    engine::MainThread::BindToCurrentThread();
    engine::RegisterEngineComponents();
    // Tests read log lines through the capture; keep the console for warnings and errors.
    engine::Log::SetConsoleMinimum(engine::LogType::Warning);
    const int result = RUN_ALL_TESTS();
    std::error_code ec;
    std::filesystem::remove_all(data, ec);
    return result;
}
