// A small scene with every effect kind: a particle fountain and sparks, a chest
// and a character skeleton (one drawn from sprites, one from labelled boxes), a
// ball with a trail and the dotted aim line bouncing off a wall. The picture is
// written to BUBBLE_FX_SCENE_OUT when set (to look at), else to the temp folder.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "engine/particles/FxDrawFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"

using namespace engine;

// Builds the scene, runs it for 31 frames, renders one picture and samples it where each effect
// should be. The samples only ask whether something was drawn there, so random particle values do
// not matter.
TEST_F(FxDrawTest, SceneWithEveryEffectKind) {
    m_cam->SetBackgroundColor(Color(0.12f, 0.16f, 0.27f, 1));

    auto* fountain = GameObject::Create("Fountain")->AddComponent<ParticleSystem>();
    fountain->transform()->SetPosition({-1.0f, -1.6f, 0});
    // The shortest life of 0.8 s outlasts the roughly 0.52 s simulated, so no particle has died
    // when the picture is taken. At 60 per second that leaves about 31 of them.
    fountain->main.startLifetime = MinMaxCurve::Between(0.8f, 1.2f);
    fountain->main.startSpeed = MinMaxCurve::Between(2.5f, 3.5f);
    fountain->main.startSize = MinMaxCurve::Between(0.15f, 0.3f);
    fountain->main.gravityModifier = 0.4f;
    fountain->main.startColor = Color(1, 0.85f, 0.2f, 1);
    fountain->emission.rateOverTime = 60;
    fountain->shape.shapeType = ParticleShapeType::Cone;
    fountain->shape.radius = 0.1f;
    fountain->shape.angle = 15;
    fountain->colorOverLifetime.enabled = true;
    fountain->colorOverLifetime.end = Color(1, 0.2f, 0.1f, 0);
    fountain->sizeOverLifetime.enabled = true;
    fountain->sizeOverLifetime.end = 0.3f;

    auto* sparks = GameObject::Create("Sparks")->AddComponent<ParticleSystem>();
    sparks->transform()->SetPosition({1.0f, -1.4f, 0});
    sparks->texture = "particles/Sprites/square";
    sparks->main.startLifetime = 3;
    sparks->main.startSpeed = 0.25f;
    sparks->main.startSize = 0.14f;
    sparks->main.startRotation = MinMaxCurve::Between(0, Mathf::PI);
    sparks->main.startColor.twoColors = true;
    sparks->main.startColor.colorMin = Color(0.3f, 0.9f, 1, 1);
    sparks->main.startColor.colorMax = Color(0.9f, 0.4f, 1, 1);
    // Continuous emission is off, so the sparks come from the single Emit call below. It follows
    // the start values and the shape, and their life of 3 s keeps them in the picture.
    sparks->emission.enabled = false;
    sparks->shape.shapeType = ParticleShapeType::Circle;
    sparks->shape.radius = 0.35f;
    sparks->Emit(24);

    auto* chest = GameObject::Create("Chest")->AddComponent<SkeletonAnimation>();
    chest->transform()->SetPosition({0.2f, 1.9f, 0});
    chest->skeletonInstance().dataPath = "skeleton/Chest";
    // The data path is set before Initialize, and the animation is started on the state only after
    // it.
    chest->Initialize(true);
    chest->state().SetAnimation(0, "open", false);
    auto* hero = GameObject::Create("Hero")->AddComponent<SkeletonAnimation>();
    hero->transform()->SetPosition({-1.0f, 0.5f, 0});
    hero->skeletonInstance().dataPath = "skeleton/Character";
    hero->Initialize(true);

    auto* aim = GameObject::Create("AimLine")->AddComponent<LineRenderer>();
    // The middle point is the bounce. The two legs measure about 2.55 and 2.41 units, so tiles of
    // 0.3 repeat between 16 and 17 times.
    aim->SetPositions({{0, -2.8f, 0}, {1.7f, -0.9f, 0}, {0.1f, 0.9f, 0}});
    aim->textureMode = LineTextureMode::Tile;
    aim->texture = "trail/Sprites/dot";
    aim->tileLength = 0.3f;
    aim->startWidth = aim->endWidth = 0.16f;
    aim->endColor = Color::white().WithAlpha(0.3f);
    aim->scrollSpeed = {-1, 0};

    auto* ball = MakeSprite("Ball", Resources::Load<Sprite>("render/Sprites/ball_red"), {1.2f, 2.6f, 0}, 5);
    auto* trail = ball->gameObject()->AddComponent<TrailRenderer>();
    // Longer than the simulated time, so the trail still covers the whole path when the picture is
    // taken.
    trail->time = 0.6f;
    trail->startWidth = 0.35f;
    trail->startColor = Color(1, 0.75f, 0.3f, 0.9f);
    trail->endColor = Color(1, 0.3f, 0.2f, 0);
    trail->minVertexDistance = 0.02f;

    // Half a second: the ball swings down an arc, the fountain fills, the chest opens part way.
    for (int i = 0; i <= 30; ++i) {
        // The angle runs from 0.1 to 0.6 of PI, 18 to 108 degrees, taking the ball from about
        // (1.14, 1.33) to (-0.37, 2.23). Each step moves it at least 0.06 units, well above the
        // trail's minimum vertex distance of 0.02.
        float a = Mathf::PI * (0.1f + 0.5f * i / 30.0f);
        ball->transform()->SetPosition({1.2f * std::cos(a), 0.9f + 1.4f * std::sin(a), 0});
        Frames(1, 1.0f / 60);
    }

    PixelImage img = Render(360, 640);
    ASSERT_EQ(img.width, 360);
    std::string error;
    const char* out = std::getenv("BUBBLE_FX_SCENE_OUT");
    std::string file = out ? out : (std::filesystem::temp_directory_path() / "bubble_fx_scene.png").string();
    EXPECT_TRUE(ImageCodec::SavePng(img, file, error)) << error;

    // The background is sampled from the picture itself, at a spot away from the objects, so the
    // comparison does not depend on how the renderer converts the clear colour.
    Color32 bg = At(img, {-1.6f, -3.0f});
    auto shows = [&](Vector2 p) { return !Near(At(img, p), bg, 10); };
    // Sampled 0.3 above the emitter, inside the rising stream.
    EXPECT_TRUE(shows({-1.0f, -1.3f})) << "fountain";
    EXPECT_TRUE(shows({0.2f, 1.9f})) << "chest base";
    EXPECT_TRUE(shows({-1.0f, 0.5f})) << "character box";
    EXPECT_TRUE(shows(ball->transform()->position())) << "ball";
    // The middle vertex is used because the trail fades to zero alpha at its end, while near its
    // start the ball could cover it.
    EXPECT_TRUE(shows(trail->GetPosition(trail->positionCount() / 2))) << "trail";
}
