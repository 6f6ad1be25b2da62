/*
 * Gives each test a clean engine, a board it can inspect and a clock it moves by hand. SetUp
 * clears the global state and loads the setup; a test then calls Board() before MakeEffects() if
 * its effects need a board, advances time with Frame or Run, and looks at the result through
 * LastOut, ActiveOut and LogCount. The effects reach the board through the EffectBoard link, which
 * FakeBoard joins when built and leaves when destroyed. Its counters are plain fields, shared by
 * the effects and the test.
 */
#pragma once
// A fresh runtime per case with the game's assets, the game's components, a
// stand-in board controller behind the effects' board link and a fixed clock
// of 50 frames a second.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/UIUtility.h"
#include "game/GameComponents.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/pools/EffectBoard.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PoolRegistry.h"

namespace game::testing {

// The board controller as the effects see it, with every call recorded.
class FakeBoard : public IEffectBoard {
public:
    FakeBoard() {
        layer = engine::GameObject::Create("GameLayer");
        temp = engine::GameObject::Create("TempEffect");
        temp->transform()->SetParent(layer->transform(), false);
        score = engine::GameObject::Create("ScoreLayer");
        score->transform()->SetParent(layer->transform(), false);
        // Installed last, once the layers that the effects may ask for exist.
        EffectBoard::Install(layer->transform(), this);
    }
    // Leaves the link, so that it never points at a destroyed board.
    ~FakeBoard() override { EffectBoard::Uninstall(this); }

    engine::Transform* TempEffect() override { return temp->transform(); }
    engine::Transform* ScoreLayer() override { return score->transform(); }
    engine::Transform* LayerTransform() override { return layer->transform(); }
    GameState GetGameState() override { return state; }
    // Returns the flights left after this landing, 0 for the last one. It does not stop at 0, so a
    // test sets AddBall to the number of flights first.
    int LandAddBall() override { return --AddBall; }
    int GetAddBallTime() override { return AddBallTime; }
    void SetAddBallTime(int moves) override { AddBallTime = moves; }
    void ClearAddBall() override {
        AddBall = 0;
        AddBallTime = 0;
    }
    void AddActionNum(int moves) override { movesAdded.push_back(moves); }

    // Plain pointers: the objects belong to the engine and are valid until it is reset.
    engine::GameObject* layer;
    engine::GameObject* temp;
    engine::GameObject* score;
    GameState state = GameState::Play;
    int AddBall = 0;
    int AddBallTime = 0;
    std::vector<int> movesAdded;
};

class EffectsTest : public ::testing::Test {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        ResetAll();
        RegisterGameComponents();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        // A fixed seed makes random starts and arcs the same on every run.
        engine::Random::SetMasterSeed(7);
        engine::Log::SetCapture(true);
        // Cleared here so that LogCount sees only the lines of this case.
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        // The board goes first, while the link and the engine it was built on still exist.
        m_board.reset();
        ResetAll();
        engine::Log::SetCapture(false);
    }

    // The level scene's effect object, started (its pools bound and filled).
    EffectAnimation* MakeEffects(const std::string& path = "Prefabs/Effect/EffectAnimation") {
        engine::GameObject* go = engine::Resources::Instantiate(path);
        // Not an ASSERT, which needs a function returning void. A failed load is reported and ends
        // in a null result, which callers check.
        EXPECT_NE(go, nullptr) << path;
        Frame();
        return go ? go->GetComponent<EffectAnimation>() : nullptr;
    }
    FakeBoard& Board() {
        // Made on first use, so a test that never asks runs without a board.
        if (!m_board) m_board = std::make_unique<FakeBoard>();
        return *m_board;
    }

    static void Frame() { engine::Engine::Get().Step(kDt); }
    // Whole frames covering the seconds (rounded to the nearest frame).
    static void Run(float seconds) {
        // Rounded because the float quotient can fall just below a whole number, and cutting it
        // off would lose a frame: 1.24 s is 62 frames.
        const int n = static_cast<int>(std::lround(seconds / kDt));
        engine::Engine::Get().RunFrames(n, kDt);
    }
    static int LogCount(const std::string& part) {
        int n = 0;
        // Counts lines that contain the text, not how often it occurs in them.
        for (auto& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    // The effect a pool handed out last.
    static engine::GameObject* LastOut(const EffectAnimation::PoolRef& pool) {
        // An effect that has gone back is still the last one handed out, so tests can check that
        // it is inactive.
        if (!pool || pool->generatedPrefabs().empty()) return nullptr;
        return pool->generatedPrefabs().back().get();
    }
    // Effects of a pool out now (handed out since its last reset and still active).
    static int ActiveOut(const EffectAnimation::PoolRef& pool) {
        std::vector<const engine::GameObject*> seen;
        if (!pool) return 0;
        for (auto& ref : pool->generatedPrefabs()) {
            const engine::GameObject* go = ref.get();
            // A reused object can be listed once for each time it was handed out; seen makes it
            // count once.
            if (!go || !go->activeSelf() || std::find(seen.begin(), seen.end(), go) != seen.end()) continue;
            seen.push_back(go);
        }
        return static_cast<int>(seen.size());
    }

private:
    static void ResetAll() {
        engine::Engine::Reset();
        EffectBoard::ResetForTests();
        GameEventBus::ResetForTests();
        IEnumeratorHelper::ResetForTests();
        PoolRegistry::ResetForTests();
        LevelManager::ResetForTests();
        ConfigRegistry::ResetForTests();
        engine::Localization::ResetForTests();
        // Forgets which warnings were given, or a message logged once in an earlier case would be
        // missing from this one.
        engine::ResetWarnOnceForTests();
    }
    std::unique_ptr<FakeBoard> m_board;
};

}  // namespace game::testing
