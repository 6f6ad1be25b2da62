#include "engine/core/GameObject.h"
#include "engine/trail/LineRenderer.h"
#include "engine/trail/TrailRenderer.h"
#include "support/EngineFixture.h"

using namespace engine;

TEST_F(EngineTest, TrailKeepsRecentPointsAndFadesWhenStill) {
    auto* go = GameObject::Create("Shot");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.3f;
    trail->minVertexDistance = 0.05f;
    for (int i = 1; i <= 10; ++i) {
        go->transform()->SetPosition({0.1f * i, 0});
        Frames(1, 0.1f);
    }
    // Points of the last 0.3 s: ages 0, 0.1, 0.2 (and 0.3 on the edge).
    EXPECT_GE(trail->positionCount(), 3);
    EXPECT_LE(trail->positionCount(), 4);
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 1.0f, 1e-5f);  // the head is the object
    EXPECT_FLOAT_EQ(trail->WidthAt(0), trail->startWidth);
    EXPECT_EQ(trail->ColorAt(1), trail->endColor);
    // Small steps move the head without adding points.
    int before = trail->positionCount();
    for (int i = 0; i < 3; ++i) {
        go->transform()->SetPosition({1.0f + 0.01f * (i + 1), 0});
        Frames(1, 0.01f);
    }
    EXPECT_LE(trail->positionCount(), before + 1);
    EXPECT_NEAR(trail->GetPosition(trail->positionCount() - 1).x, 1.03f, 1e-5f);
    // Standing still, the trail runs out (a lone head point draws nothing).
    Frames(5, 0.1f);
    EXPECT_LE(trail->positionCount(), 1);
}

TEST_F(EngineTest, TrailOffEmittingOrDisabledAndClear) {
    auto* go = GameObject::Create("Shot");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 10;
    go->transform()->SetPosition({1, 0});
    Frames(1, 0.1f);
    go->transform()->SetPosition({2, 0});
    Frames(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 2);
    trail->emitting = false;
    go->transform()->SetPosition({3, 0});
    Frames(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 2);
    trail->emitting = true;
    trail->SetEnabled(false);  // the shot's trail is switched off between flights
    go->transform()->SetPosition({8, 0});
    Frames(1, 0.1f);
    EXPECT_EQ(trail->positionCount(), 2);
    trail->Clear();
    trail->SetEnabled(true);
    Frames(1, 0.1f);
    ASSERT_EQ(trail->positionCount(), 1);  // starts afresh where the object is, no streak
    EXPECT_NEAR(trail->GetPosition(0).x, 8.0f, 1e-6f);
}

TEST_F(EngineTest, LineSegmentsTileAndScroll) {
    auto* go = GameObject::Create("AimLine");
    auto* line = go->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    line->startWidth = 0.2f;
    line->endWidth = 0.1f;
    line->textureMode = LineTextureMode::Tile;
    line->tileLength = 0.5f;
    EXPECT_FLOAT_EQ(line->Length(), 7.0f);
    auto segs = line->BuildSegments();
    ASSERT_EQ(segs.size(), 2u);
    EXPECT_FLOAT_EQ(segs[0].u1, 6.0f);  // three units of half-unit dots
    EXPECT_FLOAT_EQ(segs[1].u0, 6.0f);
    EXPECT_FLOAT_EQ(segs[1].u1, 14.0f);
    EXPECT_NEAR(segs[0].widthB, 0.2f - 0.1f * 3 / 7, 1e-6f);
    EXPECT_NEAR(segs[1].angle(), 90.0f, 1e-4f);
    line->scrollSpeed = {2, 0};
    Frames(1, 0.25f);
    EXPECT_NEAR(line->BuildSegments()[0].u0, 0.5f, 1e-5f);
    Frames(1, 0.25f);  // the offset wraps, a repeating texture looks the same
    EXPECT_NEAR(line->textureOffset.x, 0.0f, 1e-5f);
    // Local points follow the transform; stretch mode spans the texture once.
    line->useWorldSpace = false;
    line->textureMode = LineTextureMode::Stretch;
    line->SetPositionCount(2);
    go->transform()->SetPosition({10, 0});
    segs = line->BuildSegments();
    ASSERT_EQ(segs.size(), 1u);
    EXPECT_EQ(segs[0].a, Vector2(10, 0));
    EXPECT_FLOAT_EQ(segs[0].u1, 1.0f);
    line->SetPosition(5, {1, 1, 1});  // out of range: ignored
    EXPECT_EQ(line->positionCount(), 2);
}
