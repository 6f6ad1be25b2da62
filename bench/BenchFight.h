/*
 * Builds a fight layer on a freshly reset engine and starts levels on it by event. FightLayer
 * clears the shared state first, then puts the caller's level loader into the level manager and
 * instantiates the prefab, whose transform and camera it publishes through UILayers. StartLevel
 * works on that state through the event bus, so it must come after FightLayer, which resets the
 * bus.
 */
#pragma once
// The fight layer from its prefab on a 720 x 1280 screen, warm pools and no
// intros, with the levels a benchmark plays: what the board benchmarks start from.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/GameComponents.h"
#include "game/balls/PoolManager.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelDataPair.h"
#include "game/board/LevelManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/UILayers.h"
#include "game/startup/GameController.h"

namespace bench {

inline game::GameLayer* FightLayer(std::function<std::shared_ptr<game::LevelDataPair>(int32_t)> loadLevel) {
    using namespace game;
    engine::Engine::Reset();
    engine::Screen::ResetForTests();
    engine::Log::SetConsoleMinimum(engine::LogType::Error);
    engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    RegisterGameComponents();
    UILayers::ResetForTests();
    GameEventBus::ResetForTests();
    LevelManager::ResetForTests();
    PoolManager::ResetForTests();
    GameLayer::ResetForTests();
    GameController::ResetForTests();
    // A fixed seed gives repeated runs the same random sequence to start from.
    engine::Random::SetMasterSeed(7);
    PoolManager::Instance().OnInit();
    // Set after LevelManager's reset and before the prefab exists, so the caller's loader is in
    // place from the layer's first frame.
    LevelManager::Instance().services.loadLevel = std::move(loadLevel);
    engine::GameObject* go = engine::Resources::Instantiate("Prefabs/Game/GameLayer");
    UILayers::GameFightLayer = go->transform();
    UILayers::GameFightCamera = go->transform()->Find("FightCamera")->gameObject()->GetComponent<engine::Camera>();
    engine::Engine::Get().RunFrames(1, 1.0f / 60);
    return go->GetComponent<GameLayer>();
}

inline void StartLevel(int n) { game::GameEventBus::Instance().Send(game::GameEvents::RetryGame, n); }

}  // namespace bench
