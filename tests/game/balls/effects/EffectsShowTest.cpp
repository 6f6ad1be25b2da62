// The effects drawn by the software renderer at 720 x 1280, caught mid-way: a
// burst of each colour, score popups, the rainbow trail and the energy flight
// mid-curve, an energy spark, an add-ball flight, and the ClearAll target tip.
// The picture is written to BUBBLE_EFFECTS_SHOT_OUT when set (to look at), else
// to the temp folder.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/balls/effects/texts/EliminateScore.h"
#include "game/shooter/LevelTargetTip.h"
#include "game/support/SoftwareScreen.h"

using namespace game;
using engine::Color32;
using engine::GameObject;
using engine::Vector3;

namespace {

constexpr BallColorType kColours[] = {BallColorType::Red,  BallColorType::Yellow, BallColorType::Green,
                                      BallColorType::Blue, BallColorType::Purple, BallColorType::Color6};
// The bursts' own colours (the colour-burst asset).
constexpr Color32 kTints[] = {{255, 82, 82, 255},  {255, 235, 59, 255},  {105, 240, 122, 255},
                              {64, 196, 255, 255}, {224, 112, 245, 255}, {29, 233, 182, 255}};
constexpr float kBurstY = 1.4f;
float BurstX(int i) { return -2.75f + 1.1f * static_cast<float>(i); }

// The hue in degrees of a clearly coloured pixel; false for greys and dark pixels.
bool Hue(Color32 c, float& hue) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), span = hi - lo;
    if (hi < 0.3f || span < 0.3f * hi) return false;
    if (hi == r) hue = 60 * std::fmod((g - b) / span + 6, 6.0f);
    else if (hi == g) hue = 60 * ((b - r) / span + 2);
    else hue = 60 * ((r - g) / span + 4);
    return true;
}

class EffectsShowTest : public game::testing::EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        engine::Screen::ResetForTests();
        engine::SortingLayer::ResetForTests();
        ASSERT_TRUE(m_screen.Install());
    }
    void TearDown() override {
        m_screen.Remove();
        EffectsTest::TearDown();
    }
    // The pixel under a world point.
    Color32 At(const engine::PixelImage& img, Vector3 world) const {
        engine::Vector2 p = m_cam->WorldToOutput().Apply({world.x, world.y});
        return img.Get(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    // Some pixel within `radius` world units of the point is near the colour.
    bool ShowsNear(const engine::PixelImage& img, Vector3 world, Color32 want, float radius = 0.4f) const {
        for (float dx = -radius; dx <= radius; dx += 0.02f)
            for (float dy = -radius; dy <= radius; dy += 0.02f) {
                Color32 c = At(img, {world.x + dx, world.y + dy, 0});
                if (std::abs(c.r - want.r) < 40 && std::abs(c.g - want.g) < 40 && std::abs(c.b - want.b) < 40)
                    return true;
            }
        return false;
    }
    // Pixels within `radius` of the point that are coloured and nearer tint `which` in hue than any other.
    int PixelsOfTint(const engine::PixelImage& img, Vector3 world, int which, float radius) const {
        int n = 0;
        for (float dx = -radius; dx <= radius; dx += 0.02f)
            for (float dy = -radius; dy <= radius; dy += 0.02f) {
                float hue = 0;
                if (!Hue(At(img, {world.x + dx, world.y + dy, 0}), hue)) continue;
                int best = 0;
                float bestGap = 360;
                for (int k = 0; k < 6; ++k) {
                    float tint = 0;
                    Hue(kTints[k], tint);
                    const float gap = std::min(std::abs(hue - tint), 360 - std::abs(hue - tint));
                    if (gap < bestGap) {
                        bestGap = gap;
                        best = k;
                    }
                }
                if (best == which) ++n;
            }
        return n;
    }
    game::testing::SoftwareScreen m_screen;
    engine::Camera* m_cam = nullptr;
};

TEST_F(EffectsShowTest, EveryKindOfEffectShowsMidAnimation) {
    GameObject* camGo = GameObject::Create("Main Camera");
    camGo->SetTag("MainCamera");
    camGo->transform()->SetPosition({0, 0, -10});
    m_cam = camGo->AddComponent<engine::Camera>();
    m_cam->SetOrthographicSize(6.4f);
    m_cam->SetBackgroundColor(engine::Color(0.09f, 0.13f, 0.24f, 1));

    // The board's score layer is a world canvas: one canvas unit is 0.01 world units.
    auto& board = Board();
    engine::Transform* scores = board.score->transform();
    GameObject* scoreCanvas = GameObject::CreateUI("ScoreCanvas");
    scoreCanvas->transform()->SetParent(board.layer->transform(), false);
    auto* canvas = scoreCanvas->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    canvas->SetWorldCamera(m_cam);
    scoreCanvas->transform()->SetLocalScale({0.01f, 0.01f, 1});
    scores->SetParent(scoreCanvas->transform(), false);

    // The popup layer of the interface for the target tip.
    GameObject* ui = GameObject::CreateUI("Canvas");
    ui->AddComponent<engine::Canvas>();
    ui->AddComponent<engine::CanvasScaler>();  // 720 x 1280 by default

    EffectAnimation* fx = MakeEffects();
    ASSERT_NE(fx, nullptr);

    // Staggered so that each is caught mid-way in one picture.
    fx->ShowRainbowBallTrail({-2.4f, -1.6f, 0}, {2.4f, -3.4f, 0}, {});
    Run(0.3f);
    fx->ShowEnergyBallEffectPool({2.9f, -1.0f, 0}, {-2.7f, -5.4f, 0}, {});
    fx->ShowEnergyRocketBallEffectPool({-2.9f, -0.4f, 0}, {2.6f, -5.8f, 0}, {}, engine::Color(1, 0.45f, 0.48f, 1));
    Run(0.3f);
    GameObject* tipGo = engine::Resources::Instantiate(LevelTargetTip::kPath, ui->transform());
    ASSERT_NE(tipGo, nullptr);
    tipGo->rectTransform()->SetAnchoredPosition({0, 460});
    tipGo->GetComponent<LevelTargetTip>()->Show({});
    board.AddBall = 1;
    board.AddBallTime = 1;
    fx->ShowAddBallEffectPool({1.2f, 0.2f, 0}, {0, -6.0f, 0},
                              engine::Resources::Load<engine::Sprite>("Sprites/Balls/ball_green"), 1);
    Run(0.3f);
    for (int i = 0; i < 6; ++i) {
        fx->ShowColorBallEliminateEffect(BurstX(i), kBurstY, kColours[i]);
        if (i % 2 == 0) {
            EliminateScore* popup = fx->ShowScoreText(30 * (i + 1), BurstX(i), kBurstY - 1.1f);
            popup->transform()->SetParent(scores, true);
            popup->transform()->SetLocalScale(Vector3::zero());
        }
    }
    Run(0.2f);  // the last frame drew the cameras, then the interface over them

    engine::PixelImage img;
    ASSERT_TRUE(m_screen.ReadPixels(img));
    ASSERT_EQ(img.width, 720);
    ASSERT_EQ(img.height, 1280);
    const char* out = std::getenv("BUBBLE_EFFECTS_SHOT_OUT");
    std::string file = out ? out : (std::filesystem::temp_directory_path() / "bubble_effects.png").string();
    std::string error;
    EXPECT_TRUE(engine::ImageCodec::SavePng(img, file, error)) << error;

    // Each burst shows in its ball's colour around where it went off.
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(PixelsOfTint(img, {BurstX(i), kBurstY, 0}, i, 0.7f), 40);
    }
    EXPECT_TRUE(ShowsNear(img, {BurstX(0), kBurstY - 1.1f, 0}, {255, 245, 157, 255}, 0.5f)) << "score popup";
    EXPECT_TRUE(ShowsNear(img, {-2.2f, 4.6f, 0}, {43, 76, 140, 255}, 0.3f)) << "target card";
    EXPECT_TRUE(ShowsNear(img, {0, 5.1f, 0}, {79, 195, 247, 255}, 0.5f)) << "ClearAll icon";
    engine::GameObject* rainbow = fx->RainbowEffectPool->generatedPrefabs().back().get();
    EXPECT_TRUE(ShowsNear(img, rainbow->transform()->position(), {255, 255, 255, 255}, 0.3f)) << "rainbow head";
}

}  // namespace
