/*
 * Gives engine tests a fixture that resets the engine around each test, steps frames on request
 * and checks the log lines captured between set-up and tear-down.
 */
#pragma once
// Shared fixture: a fresh runtime per test, assets from tests/engine/fixtures.

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

// Captured log lines that contain the text.
inline int CountLogLines(const std::string& part) {
    int n = 0;
    // A line counts once however often it holds the text, and an empty text matches every line.
    for (const auto& l : engine::Log::Captured())
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Resources::SetRoots({std::string(BUBBLE_TEST_DIR) + "/engine/fixtures"});
        engine::Resources::ResetForTests();
        engine::Log::SetCapture(true);
    }
    void TearDown() override {
        // Runs while capture is still on, so lines logged by this reset go to the capture too.
        engine::Engine::Reset();
        engine::Log::SetCapture(false);
    }
    static void Frames(int n, float dt = 0.02f) { engine::Engine::Get().RunFrames(n, dt); }
    static bool LogContains(const std::string& part) { return CountLogLines(part) > 0; }
};
