/*
 * Base fixture that resets the engine first and the framework singletons after it, both before and
 * after a test, and lets the test advance time by hand in steps of a chosen length.
 */
#pragma once
// A fresh runtime and fresh framework singletons for every case.

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "game/framework/ActionQueue.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/UIEventDispatcher.h"

namespace game::testing {

class FrameworkTest : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp has to call this one first, or it starts with the
    // listeners and queued actions of an earlier test.
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }
    static void Frames(int n, float dt) { engine::Engine::Get().RunFrames(n, dt); }
    static void Frame(float dt) { engine::Engine::Get().Step(dt); }

private:
    static void ResetAll() {
        engine::Engine::Reset();
        GameEventBus::ResetForTests();
        UIEventDispatcher::ResetForTests();
        ActionQueue::ResetForTests();
        IEnumeratorHelper::ResetForTests();
    }
};

}  // namespace game::testing
