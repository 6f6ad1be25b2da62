/*
 * Places particle systems in a small scene, draws it and reads back the pixels at chosen world
 * points. Still makes a system whose particles do not move, so each test changes only the setting
 * it examines and calls Emit itself. Render then draws the scene and keeps the camera's mapping,
 * which At needs to find a world point in that picture. Two tests do without pixels: one records
 * draw calls on a null device, the other reads sorting values from a prefab and its copy.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/Prefab.h"
#include "engine/particles/FxDrawFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"

using namespace engine;

namespace {

class ParticleDrawTest : public FxDrawTest {
protected:
    // A still system that only emits when told: particles stay where they are born.
    static ParticleSystem* Still(Vector3 pos, Color color, float size, const std::string& texture = "") {
        auto* go = GameObject::Create("Fx");
        go->transform()->SetPosition(pos);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->main.playOnAwake = false;
        ps->main.startSpeed = 0;
        ps->main.startLifetime = 10;
        ps->main.startSize = size;
        ps->main.startColor = color;
        // With the shape off too, a particle is born at the object's own position, so a test knows
        // which world point to read.
        ps->emission.enabled = false;
        ps->shape.enabled = false;
        ps->texture = texture;
        return ps;
    }
};

}  // namespace

TEST_F(ParticleDrawTest, ParticlesShowWhereTheyLiveInTheirColour) {
    // The default soft dot: solid in the middle, gone at its rim.
    Still({1, 0, 0}, Color::red(), 0.8f)->Emit(1);
    // A sprite particle turned by 45 degrees reaches further along the axes.
    auto* sq = Still({-1, 1.5f, 0}, Color::green(), 0.6f, "particles/Sprites/square");
    // Radians. The side is 0.6, so the corner moves out to 0.3 * sqrt(2) = 0.42 on the axis.
    sq->main.startRotation = Mathf::PI / 4;
    sq->Emit(1);
    PixelImage img = Render();
    EXPECT_TRUE(Near(At(img, {1, 0}), {255, 0, 0})) << At(img, {1, 0});
    // Size is the full width: 0.8 gives a radius of 0.4, and 0.45 lies 2.5 pixels beyond the rim.
    EXPECT_TRUE(Dark(At(img, {1, 0.45f}))) << At(img, {1, 0.45f});
    EXPECT_TRUE(Dark(At(img, {-1, 0})));
    EXPECT_TRUE(Near(At(img, {-1, 1.5f}), {0, 255, 0}));
    // Only a turned square passes both checks: unturned it would end at 0.3, short of 0.35, and
    // would cover the point (0.26, 0.26).
    EXPECT_TRUE(Near(At(img, {-1 + 0.35f, 1.5f}), {0, 255, 0})) << "the turned square's corner";
    EXPECT_TRUE(Dark(At(img, {-1 + 0.26f, 1.5f + 0.26f}))) << "outside the turned square's edge";
}

TEST_F(ParticleDrawTest, ColourAndSizeFollowTheParticlesLife) {
    auto* ps = Still({0, 0, 0}, Color::white(), 1, "particles/Sprites/square");
    ps->main.startLifetime = 2;
    ps->colorOverLifetime.enabled = true;
    ps->colorOverLifetime.start = Color::red();
    ps->colorOverLifetime.end = Color::blue();
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.end = 0;
    ps->Emit(1);
    // 0.01 of a life of 2 is 0.5 %: red has dropped to about 253 and blue risen to 1, while the
    // square still reaches almost 0.5 from its centre.
    ps->Simulate(0.01f);
    PixelImage young = Render();
    EXPECT_TRUE(Near(At(young, {0, 0}), {253, 0, 1})) << At(young, {0, 0});
    EXPECT_FALSE(Dark(At(young, {0.4f, 0.4f})));
    ps->Simulate(0.99f);  // half its life: half the size, half way to blue
    PixelImage old = Render();
    EXPECT_TRUE(Near(At(old, {0, 0}), {128, 0, 128})) << At(old, {0, 0});
    // The side is now 0.5, so the square ends 0.25 from the centre: 0.4 is outside and 0.2 inside.
    EXPECT_TRUE(Dark(At(old, {0.4f, 0.4f})));
    EXPECT_FALSE(Dark(At(old, {0.2f, 0.2f})));
}

TEST_F(ParticleDrawTest, ScalingModesAndSimulationSpaces) {
    struct Case {
        ParticleSystemSimulationSpace space;
        ParticleSystemScalingMode scaling;
        bool movesWithObject;
        bool grows;  // by the parent's scale of 2
    };
    const Case cases[] = {
        {ParticleSystemSimulationSpace::Local, ParticleSystemScalingMode::Hierarchy, true, true},
        {ParticleSystemSimulationSpace::Local, ParticleSystemScalingMode::Local, true, false},
        {ParticleSystemSimulationSpace::World, ParticleSystemScalingMode::Hierarchy, false, true},
        {ParticleSystemSimulationSpace::World, ParticleSystemScalingMode::Shape, false, false},
    };
    for (const Case& c : cases) {
        // Space gives the tens and scaling the units, so a failure names its case.
        SCOPED_TRACE(static_cast<int>(c.space) * 10 + static_cast<int>(c.scaling));
        // Each case starts from an empty scene, so the camera that Render and At rely on has to be
        // made again.
        Engine::Reset();
        m_cam = MakeCamera("Main", 3.2f, 0);
        m_cam->SetBackgroundColor(Color::black());
        auto* parent = GameObject::Create("Parent");
        parent->transform()->SetLocalScale({2, 2, 1});
        auto* ps = Still({0, 0, 0}, Color::white(), 0.5f, "particles/Sprites/square");
        ps->transform()->SetParent(parent->transform(), false);
        ps->main.simulationSpace = c.space;
        ps->main.scalingMode = c.scaling;
        // Emitted before the parent moves: a World particle must stay at the origin while a Local
        // one is carried to (1, 1). Emitted after the move, the two could not be told apart.
        ps->Emit(1);
        parent->transform()->SetPosition({1, 1, 0});
        PixelImage img = Render();
        Vector2 at = c.movesWithObject ? Vector2{1, 1} : Vector2{0, 0};
        Vector2 away = c.movesWithObject ? Vector2{0, 0} : Vector2{1, 1};
        EXPECT_FALSE(Dark(At(img, at)));
        EXPECT_TRUE(Dark(At(img, away)));
        // Side 0.5, or 1 when the parent's scale reaches it.
        EXPECT_EQ(!Dark(At(img, at + Vector2{0.4f, 0})), c.grows);
    }
}

TEST_F(ParticleDrawTest, SortsAmongOtherRenderersByLayerAndOrder) {
    auto* ps = Still({0, 0, 0}, Color::red(), 1, "particles/Sprites/square");
    ps->Emit(1);
    // Covers the same point at order 0, so the colour at the centre tells which of the two was
    // drawn last.
    MakeSprite("Below", Solid(100, {0, 255, 0, 255}), {0, 0, 0}, 0);
    ps->SetSortingOrder(1);
    EXPECT_TRUE(Near(At(Render(), {0, 0}), {255, 0, 0}));
    ps->SetSortingOrder(-1);
    EXPECT_TRUE(Near(At(Render(), {0, 0}), {0, 255, 0}));
    // The order is still -1, so only the layer can bring the particles back on top.
    ps->SetSortingLayerName("Cover");  // a later layer beats any order
    EXPECT_TRUE(Near(At(Render(), {0, 0}), {255, 0, 0}));
}

TEST_F(ParticleDrawTest, OneMeshPerSystemAndAMissingSpriteFallsBackToTheDot) {
    auto* ps = Still({0, 0, 0}, Color::white(), 0.2f, "particles/Sprites/not_there");
    // Spreads the particles out, so that the bounds checked below have an area to cover.
    ps->shape.enabled = true;
    ps->shape.shapeType = ParticleShapeType::Circle;
    ps->Emit(100);
    NullRenderDevice dev;
    dev.SetRecording(true);
    RenderSystem::Get().SetDevice(&dev);
    RenderSystem::Get().RenderFrame();
    // A second frame shows that the missing sprite is not reported again each time it is drawn.
    RenderSystem::Get().RenderFrame();
    // The device lives on this test's stack, so the render system must let go of it before the
    // test ends.
    RenderSystem::Get().SetDevice(nullptr);
    ASSERT_EQ(dev.records().size(), 2u);  // one per frame
    // Each particle is a quad of 4 vertices and 6 indices (two triangles), and all 100 go into one
    // draw.
    EXPECT_EQ(dev.records()[0].vertexCount, 400);
    EXPECT_EQ(dev.records()[0].indexCount, 600);
    EXPECT_EQ(ps->particleSprite(), ParticleSystem::SoftDot());
    int reports = 0;
    for (auto& line : Log::Captured()) reports += line.find("particles/Sprites/not_there") != std::string::npos;
    EXPECT_EQ(reports, 1);
    // Bounds cover every particle (culling), and a cleared system draws nothing.
    Rect bounds;
    ASSERT_TRUE(ps->GetWorldBounds(bounds));
    for (const Particle& p : ps->particles()) EXPECT_TRUE(bounds.Contains(ps->PositionOf(p)));
    ps->Clear();
    // The records of the first two frames would otherwise still be there and hide whether the
    // cleared system draws.
    dev.ClearRecords();
    RenderSystem::Get().SetDevice(&dev);
    RenderSystem::Get().RenderFrame();
    RenderSystem::Get().SetDevice(nullptr);
    EXPECT_TRUE(dev.records().empty());
}

// Effect prefabs carry their sorting like any renderer, and so do their copies.
TEST_F(ParticleDrawTest, PrefabsAndCopiesKeepTheirSorting) {
    GameObject* fx = Resources::Instantiate("particles/Sorted");
    ASSERT_NE(fx, nullptr);
    GameObject* copy = engine::Instantiate(fx);
    for (GameObject* go : {fx, copy}) {
        std::vector<std::pair<Renderer*, int>> want = {{go->GetComponent<ParticleSystem>(), 3},
                                                       {go->GetComponent<TrailRenderer>(), 4},
                                                       {go->GetComponent<LineRenderer>(), 5},
                                                       {go->GetComponent<SkeletonAnimation>(), 6}};
        for (auto& [r, order] : want) {
            // Stops here when the prefab lacks a component; the checks after the loop use these
            // pointers without asking again.
            ASSERT_NE(r, nullptr);
            EXPECT_EQ(r->sortingOrder(), order);
        }
        EXPECT_EQ(go->GetComponent<ParticleSystem>()->sortingLayerName(), "Cover");
        EXPECT_EQ(go->GetComponent<ParticleSystem>()->texture, "particles/Sprites/square");
        EXPECT_EQ(go->GetComponent<LineRenderer>()->positionCount(), 2);
    }
    // All four are drawn, in their order.
    std::vector<Renderer*> drawn = RenderSystem::Get().CollectOrdered();
    // Four renderers on the prefab's object and four on its copy.
    EXPECT_EQ(drawn.size(), 8u);
}
