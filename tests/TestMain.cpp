#include <cstdlib>

#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"

int main(int argc, char** argv) {
    // No window, no sound card: the tests run the same everywhere.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    engine::MainThread::BindToCurrentThread();
    engine::RegisterEngineComponents();
    // Tests read log lines through the capture; keep the console for warnings and errors.
    engine::Log::SetConsoleMinimum(engine::LogType::Warning);
    return RUN_ALL_TESTS();
}
