#pragma once
// A fresh runtime per case with the launch fixtures as the only asset root
// (tests/engine/fixtures/launch), the game's components registered and the
// start-up singletons forgotten.

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/framework/PoolRegistry.h"
#include "game/startup/GameComponents.h"

namespace game::testing {

inline std::string LaunchFixtureRoot() { return std::string(BUBBLE_TEST_DIR) + "/engine/fixtures/launch"; }

class LaunchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAll();
        RegisterGameComponents();
        engine::Resources::SetRoots({LaunchFixtureRoot()});
        engine::Resources::ResetForTests();
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        ResetAll();
        engine::Log::SetCapture(false);
    }
    static void Frames(int n, float dt = 0.02f) { engine::Engine::Get().RunFrames(n, dt); }
    static void Frame(float dt = 0.02f) { engine::Engine::Get().Step(dt); }
    static bool LogContains(const std::string& part) {
        for (auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) return true;
        return false;
    }
    static int LogCount(const std::string& part) {
        int n = 0;
        for (auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    static void ResetAll() {
        engine::Engine::Reset();
        PoolRegistry::ResetForTests();
    }
};

}  // namespace game::testing
