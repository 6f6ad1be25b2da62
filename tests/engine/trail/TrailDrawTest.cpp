#include <gtest/gtest.h>

#include "engine/particles/FxDrawFixture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"

using namespace engine;

namespace {

class TrailDrawTest : public FxDrawTest {
protected:
    static LineRenderer* Line(std::vector<Vector3> points, float width) {
        auto* l = GameObject::Create("Line")->AddComponent<LineRenderer>();
        l->SetPositions(points);
        l->startWidth = l->endWidth = width;
        return l;
    }
};

}  // namespace

TEST_F(TrailDrawTest, RibbonCoversThePathWithWidthAndColourOverItsTime) {
    auto* go = GameObject::Create("Ball");
    go->transform()->SetPosition({-1.5f, 0, 0});
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 1;
    trail->startWidth = 0.4f;
    trail->endWidth = 0;
    trail->startColor = Color::red();
    trail->endColor = Color::blue();
    trail->minVertexDistance = 0.01f;
    // Three units to the right in a second.
    for (int i = 1; i <= 50; ++i) {
        go->transform()->SetPosition({-1.5f + 3.0f * i / 50, 0, 0});
        Frames(1, 0.02f);
    }
    PixelImage img = Render();
    for (float x = -1.0f; x <= 1.4f; x += 0.2f) EXPECT_FALSE(Dark(At(img, {x, 0}))) << "gap at x " << x;
    Color32 head = At(img, {1.3f, 0}), tail = At(img, {-1.0f, 0});
    EXPECT_GT(head.r, 200) << head;
    EXPECT_LT(head.b, 60) << head;
    EXPECT_GT(tail.b, tail.r) << tail;
    // Wide at the head, narrowing to nothing towards the tail.
    EXPECT_FALSE(Dark(At(img, {1.3f, 0.15f})));
    EXPECT_TRUE(Dark(At(img, {-0.9f, 0.1f})));
    EXPECT_TRUE(Dark(At(img, {0, 0.3f})));

    // Turning a corner keeps the ribbon joined.
    for (int i = 1; i <= 10; ++i) {
        go->transform()->SetPosition({1.5f, 0.1f * i, 0});
        Frames(1, 0.02f);
    }
    PixelImage turned = Render();
    EXPECT_FALSE(Dark(At(turned, {1.5f, 0.5f})));
    EXPECT_FALSE(Dark(At(turned, {1.45f, 0.02f})));
}

TEST_F(TrailDrawTest, DottedLineTilesItsTextureAndScrolls) {
    LineRenderer* l = Line({{-1.5f, 0, 0}, {1.5f, 0, 0}}, 0.3f);
    l->textureMode = LineTextureMode::Tile;
    l->texture = "trail/Sprites/dot";
    l->tileLength = 0.5f;
    // Dots centred a quarter of a tile in, every half unit; gaps between.
    PixelImage img = Render();
    for (float x : {-1.25f, -0.75f, 0.25f, 1.25f}) EXPECT_TRUE(Near(At(img, {x, 0}), {255, 255, 255})) << x;
    for (float x : {-1.0f, -0.5f, 0.5f, 1.0f}) EXPECT_TRUE(Dark(At(img, {x, 0}))) << x;
    EXPECT_TRUE(Dark(At(img, {-1.25f, 0.2f})));

    // Half a tile of scroll moves the dots into the gaps.
    l->scrollSpeed = {0.5f, 0};
    Frames(50, 0.02f);
    PixelImage moved = Render();
    for (float x : {-1.0f, -0.5f, 0.5f, 1.0f}) EXPECT_TRUE(Near(At(moved, {x, 0}), {255, 255, 255})) << x;
    for (float x : {-1.25f, -0.75f, 0.25f, 1.25f}) EXPECT_TRUE(Dark(At(moved, {x, 0}))) << x;
}

TEST_F(TrailDrawTest, LinesBendWithTheirPointsAndBlendAlongTheirLength) {
    // The aim line's bounce: solid without a texture, colour running from start to end.
    LineRenderer* l = Line({{-1.5f, -2, 0}, {1.5f, 0, 0}, {-1.5f, 2, 0}}, 0.2f);
    l->startColor = Color::red();
    l->endColor = Color::blue();
    l->endWidth = 0.1f;
    PixelImage img = Render();
    Color32 start = At(img, {-1.4f, -1.93f}), bend = At(img, {1.4f, 0}), end = At(img, {-1.4f, 1.93f});
    EXPECT_TRUE(Near(start, {250, 0, 5}, 20)) << start;
    EXPECT_TRUE(Near(bend, {128, 0, 128}, 20)) << bend;
    EXPECT_TRUE(Near(end, {5, 0, 250}, 20)) << end;
    EXPECT_TRUE(Dark(At(img, {0, 0})));
    // Points local to the object move with it.
    l->useWorldSpace = false;
    l->transform()->SetPosition({0, 1, 0});
    PixelImage local = Render();
    EXPECT_FALSE(Dark(At(local, {1.4f, 1})));
    EXPECT_TRUE(Dark(At(local, {1.4f, 0})));

    // Tiles too small to count are stretched instead of built by the ten thousand.
    l->texture = "trail/Sprites/dot";
    l->textureMode = LineTextureMode::Tile;
    l->tileLength = 0.0002f;
    NullRenderDevice dev;
    dev.SetRecording(true);
    RenderSystem::Get().SetDevice(&dev);
    RenderSystem::Get().RenderFrame();
    RenderSystem::Get().SetDevice(nullptr);
    ASSERT_EQ(dev.records().size(), 1u);
    EXPECT_LE(dev.records()[0].vertexCount, 4 * 20000);
    EXPECT_GT(dev.records()[0].vertexCount, 0);
}
