#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/run/MainThread.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::MainThread::BindToCurrentThread();
    // Tests read log lines through the capture; keep the console for warnings and errors.
    engine::Log::SetConsoleMinimum(engine::LogType::Warning);
    return RUN_ALL_TESTS();
}
