/*
 * Code that keeps static state, such as the pools, layers, buses and player data, is reset both
 * before and after each case, so cases can run in any order. SetUp runs the stored-settings base
 * first, then the resets, component registration, asset roots and random seed. A case then builds
 * widgets with MakeCanvas and Child and moves time itself through Frame, Frames or Seconds.
 * LogCount checks what was logged along the way.
 */
#pragma once
// A fresh runtime per case for the framework UI: the game's assets and
// components, stored settings in a fresh file, fresh player data, pools, UI
// layers and buses, a fixed clock, and a screen-space canvas of the 720 x 1280
// design size to put widgets on.

#include <string>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/UIUtility.h"
#include "game/GameComponents.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/audio/AudioService.h"
#include "game/support/StoredSettingsFixture.h"

namespace game::testing {

class UITest : public StoredSettingsFixture {
protected:
    static constexpr float kDt = 0.02f;

    void SetUp() override {
        StoredSettingsFixture::SetUp();
        ResetUI();
        RegisterGameComponents();
        // Set again for each case because a case may point the roots elsewhere, as the one without
        // the grey effect does.
        engine::Resources::SetRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
        engine::Resources::ResetForTests();
        // A fixed seed makes random draws repeat from run to run.
        engine::Random::SetMasterSeed(22);
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: the UI state goes while the base fixture is still
        // up.
        ResetUI();
        StoredSettingsFixture::TearDown();
    }

    // A screen-space overlay canvas scaled to the design size, with an event system.
    engine::Transform* MakeCanvas() {
        // Each call builds another canvas and another event system, so a case that needs one
        // canvas should keep the returned transform. The transform is returned, not the object,
        // because Child takes it as parent.
        engine::GameObject* go = engine::GameObject::CreateUI("Canvas");
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceOverlay);
        auto* scaler = go->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {720, 1280};
        go->AddComponent<engine::GraphicRaycaster>();
        engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
        return go->transform();
    }
    // A child object with a rect.
    static engine::GameObject* Child(engine::Transform* parent, const std::string& name) {
        engine::GameObject* go = engine::GameObject::CreateUI(name);
        go->transform()->SetParent(parent, false);
        return go;
    }

    static void Frames(int n, float dt = kDt) { engine::Engine::Get().RunFrames(n, dt); }
    static void Frame(float dt = kDt) { engine::Engine::Get().Step(dt); }
    // At the default step, Seconds(0.84f) is about 42 frames of 0.02.
    static void Seconds(float s, float dt = kDt) { engine::Engine::Get().RunSeconds(s, dt); }
    // Counts captured lines, not matches: a line holding the text twice adds one. The match is
    // case-sensitive, and lines from before the last ClearCaptured are gone.
    static int LogCount(const std::string& part) {
        int n = 0;
        for (const auto& l : engine::Log::Captured())
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }

private:
    static void ResetUI() {
        PoolRegistry::ResetForTests();
        UILayers::ResetForTests();
        GameEventBus::ResetForTests();
        UIEventDispatcher::ResetForTests();
        IEnumeratorHelper::ResetForTests();
        AudioMgr::ResetForTests();
        korve::AudioService::ResetForTests();
        PlayerDataHub::ResetForTests();
        LevelManager::ResetForTests();
        engine::ScriptedInput::Get().Clear();
        engine::Localization::ResetForTests();
        engine::ResetWarnOnceForTests();
        engine::Screen::ResetForTests();
    }
};

}  // namespace game::testing
