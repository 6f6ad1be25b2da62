/*
 * Builds a complete fight layer in a clean engine for each test and steps it by hand with a fixed
 * frame time. SetUp resets the shared singletons, registers components, warms the pools and points
 * LevelManager's loader at this fixture before it creates the layer. A test then stores a level
 * with Picture and calls StartLevel, whose RetryGame event leads back to Load for the level's
 * data. Time moves on only through Frames and Run, and the board is read through
 * BoardState::Current, so Board and NodePosition need a level that has started.
 */
#pragma once
// A fresh runtime with the game's assets and components, warm ball pools and
// the fight layer from its prefab, whose camera is the fight camera on the
// 720 x 1280 screen. Levels come from text pictures (see LevelBuilder.h) or
// from the built-in level files; "RetryGame" starts one.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/tween/Tweens.h"
#include "game/GameComponents.h"
#include "game/balls/BallFactory.h"
#include "game/balls/BallLinks.h"
#include "game/balls/BaseBall.h"
#include "game/balls/PoolManager.h"
#include "game/balls/effects/pools/EffectBoard.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameScreenLayout.h"
#include "game/board/LevelBuilder.h"
#include "game/board/LevelDataUtils.h"
#include "game/board/LevelFile.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/MainThreadDispatcher.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/SdkConfigAccess.h"
#include "game/framework/UILayers.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/startup/GameController.h"
#include "game/startup/LaunchStandIns.h"
#include "platform/ads/AdService.h"

namespace game::testing {

class GameLayerTest : public ::testing::Test {
protected:
    // One frame is 0.02 s, so Run(0.5f) is about 25 frames; tolerances on measured times need to
    // allow for a step of this size.
    static constexpr float kDt = 0.02f;

    // The order matters: the reset comes first because it would wipe the later settings, and
    // components and asset roots must be in place before the prefab is created. Log capture is on
    // by then too, so messages from the layer's creation can be checked. The fixed seed makes
    // random choices repeat from run to run.
    void SetUp() override {
        ResetAll();
        RegisterGameComponents();
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
        engine::Random::SetMasterSeed(99);
        PoolManager::Instance().OnInit();
        LevelManager::Instance().services.loadLevel = [this](int32_t n) { return Load(n); };
        engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Game/GameLayer");
        ASSERT_NE(go, nullptr);
        layer = go->GetComponent<GameLayer>();
        ASSERT_NE(layer, nullptr);
        UILayers::GameFightLayer = go->transform();
        UILayers::GameFightCamera = go->transform()->Find("FightCamera")->gameObject()->GetComponent<engine::Camera>();
        Frames(1);
    }
    void TearDown() override {
        ResetAll();
        engine::Log::SetCapture(false);
    }

    // Serves a picture as level n (columns wide; see LevelBuilder.h).
    LevelInfo& Picture(int n, const std::vector<std::string>& picture, int columns,
                       LevelMode mode = LevelMode::ClearAll, bool longHead = true) {
        LevelInfo level = testlevels::MakeLevel(picture, columns, longHead);
        level.Mode = mode;
        level.RandomColors = {BallColorType::Red, BallColorType::Yellow, BallColorType::Green, BallColorType::Blue};
        // The reference points into the map, so a caller can still change the level before
        // StartLevel, as with AutoFall. A second call with the same number overwrites the entry.
        return m_pictures[n] = level;
    }
    // A fresh copy of the picture, else the built-in file; nothing when neither exists.
    std::shared_ptr<LevelDataPair> Load(int32_t n) {
        std::optional<LevelInfo> info;
        // A picture hides a built-in level of the same number.
        if (auto it = m_pictures.find(n); it != m_pictures.end()) {
            info = it->second;
        } else if (auto text = engine::Resources::LoadText(engine::Format("Levels/{0}", n))) {
            info = LevelFile::Load(*text, engine::Format("Levels/{0}", n));
            // Only file levels have their rows normalised; a picture is used as MakeLevel built
            // it.
            if (info) LevelDataUtils::NormaliseRows(*info);
        }
        if (!info) return nullptr;
        info->LevelNumber = n;
        auto pair = std::make_shared<LevelDataPair>();
        // The info is a copy of the stored picture, so changes made in play don't reach the map
        // and a restart loads the level as first written. The board shares this one LevelInfo with
        // the pair.
        pair->levelInfo = std::make_shared<LevelInfo>(std::move(*info));
        pair->levelData = std::make_shared<BoardState>(pair->levelInfo);
        return pair;
    }

    static void StartLevel(int n) { GameEventBus::Instance().Send(GameEvents::RetryGame, n); }
    static void Frames(int n) { engine::Engine::Get().RunFrames(n, kDt); }
    static void Run(float seconds) { engine::Engine::Get().RunSeconds(seconds, kDt); }
    // Needs a current board; tests where the level may fail to load check BoardState::Current()
    // themselves first.
    static BoardState& Board() { return *BoardState::Current(); }
    static int BallCount(const BoardState& board) {
        int n = 0;
        for (const auto& row : board.allBallTiles)
            for (const auto& slot : row)
                if (slot) ++n;
        return n;
    }
    static engine::Vector3 NodePosition(int row, int column) {
        engine::Transform* node = Board().GetTileNode(row, column);
        // A missing tile gives a point far off the board, so a position check fails with a
        // readable number instead of crashing on a null node.
        return node ? node->position() : engine::Vector3{-100, -100, 0};
    }

    static int LogCount(const std::string& part) {
        int n = 0;
        // Counts lines, not occurrences: a line that holds the text twice adds one.
        for (const auto& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) ++n;
        return n;
    }
    static bool LogHas(const std::string& part) { return LogCount(part) > 0; }

    GameLayer* layer = nullptr;

private:
    // Runs before and after each test, so neither an earlier test's leftovers nor this one's reach
    // the next. State kept in plain statics, such as randomColors and bannerHeight, has no reset
    // function here and is cleared by hand; a new static that tests change belongs in this list
    // too.
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Screen::ResetForTests();
        engine::SortingLayer::ResetForTests();
        UILayers::ResetForTests();
        GameEventBus::ResetForTests();
        IEnumeratorHelper::ResetForTests();
        LevelManager::ResetForTests();
        PoolManager::ResetForTests();
        PoolRegistry::ResetForTests();
        BallLinks::ResetForTests();
        EffectBoard::ResetForTests();
        GameLayer::ResetForTests();
        GameController::ResetForTests();
        PanelMgr::ResetForTests();
        ConfigRegistry::ResetForTests();
        PlayerDataHub::ResetForTests();
        standin::ResetForTests();
        BallFactory::randomColors.clear();
        GameScreenLayout::bannerHeight = 0;
        AdMediationManager::ResetForTests();
        MainThreadDispatcher::ResetForTests();
        platform::AdServices::Reset();
        SdkConfigAccess::SetForTests(std::nullopt);
    }
    std::map<int, LevelInfo> m_pictures;
};

}  // namespace game::testing
