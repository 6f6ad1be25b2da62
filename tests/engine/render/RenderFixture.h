#pragma once
// Fixture for render tests: a fresh runtime, the design screen, the built-in
// sorting layers, assets from tests/engine/fixtures, and helpers to build
// cameras and sprites.

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

class RenderTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::ResetForTests();
        engine::SortingLayer::ResetForTests();
        engine::RenderSystem::Get().SetDevice(nullptr);
        engine::RenderSystem::Get().textCache().Clear();
        engine::RenderSystem::Get().textCache().ResetStats();
    }
    void TearDown() override {
        engine::RenderSystem::Get().SetDevice(nullptr);
        EngineTest::TearDown();
        engine::Screen::ResetForTests();
        engine::SortingLayer::ResetForTests();
    }

    static engine::Camera* MakeCamera(const std::string& name, float size, float depth, uint32_t mask = 0xffffffffu,
                                      engine::Vector3 pos = {0, 0, -10}) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->SetOrthographicSize(size);
        cam->SetDepth(depth);
        cam->SetCullingMask(mask);
        return cam;
    }

    // A solid square sprite of side px pixels (pixelsPerUnit 100).
    static std::shared_ptr<engine::Sprite> Solid(int px, engine::Color32 c, engine::SpriteBorder border = {}) {
        engine::PixelImage img(px, px);
        img.Fill(c);
        return engine::Sprite::FromImage(std::move(img), {0.5f, 0.5f}, 100, border);
    }

    static engine::SpriteRenderer* MakeSprite(const std::string& name, std::shared_ptr<engine::Sprite> s,
                                              engine::Vector3 pos = {}, int order = 0,
                                              const std::string& layer = "Default",
                                              engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        if (parent) go->transform()->SetParent(parent, false);
        go->transform()->SetLocalPosition(pos);
        auto* r = go->AddComponent<engine::SpriteRenderer>();
        r->SetSprite(std::move(s));
        r->SetSortingOrder(order);
        r->SetSortingLayerName(layer);
        return r;
    }

    // A fresh folder per test and process (cases run in parallel).
    static std::string TempDir(const std::string& name) {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        auto dir = std::filesystem::temp_directory_path() /
                   ("bubble_render_" + name + "_" + (info ? info->name() : "x") + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        return dir.string();
    }
};
