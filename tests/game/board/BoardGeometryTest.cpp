// Tile nodes of the tiles layer and the screen edges in world coordinates.

#include <gtest/gtest.h>

#include "game/board/GameScreenLayout.h"
#include "game/board/TilesLayer.h"
#include "game/support/BallsFixture.h"

namespace game::testing {
namespace {

class BoardGeometryTest : public BallsTest {};

TEST_F(BoardGeometryTest, TheTilesLayerFindsRowAndTileNodes) {
    auto* layer = engine::GameObject::Create("TilesLayer")->AddComponent<TilesLayer>();
    for (int r = 0; r < 3; ++r) {
        auto* row = engine::GameObject::Create(engine::Format("row_{0}", r));
        row->transform()->SetParent(layer->transform(), false);
        for (int c = 0; c < 2; ++c)
            engine::GameObject::Create(engine::Format("column_{0}", c))
                ->transform()
                ->SetParent(row->transform(), false);
    }
    Frames(1);
    EXPECT_EQ(TilesLayer::Instance.get(), layer);
    EXPECT_EQ(layer->GetBallNode(2, -1), layer->transform()->Find("row_2"));
    EXPECT_EQ(layer->GetBallNode(1, 1), layer->transform()->Find("row_1/column_1"));
    EXPECT_EQ(layer->GetBallNode(1, 2), nullptr);
    EXPECT_EQ(layer->GetBallNode(5, -1), nullptr);
}

TEST_F(BoardGeometryTest, ScreenEdgesThroughTheFightCamera) {
    // The camera shows 11 units of height on 1280 pixels: 0.00859375 units a pixel.
    const float unit = 11.0f / 1280.0f;
    const float halfWidth = 720 * unit / 2;
    auto near = [](engine::Vector3 a, engine::Vector3 b) {
        return std::abs(a.x - b.x) < 1e-4f && std::abs(a.y - b.y) < 1e-4f;
    };
    EXPECT_TRUE(near(GameScreenLayout::GetTopLeftWorld(0), {-halfWidth, 5.5f, 0}));
    EXPECT_TRUE(near(GameScreenLayout::GetTopLeftWorld(100), {-halfWidth, 5.5f - 100 * unit, 0}));
    EXPECT_TRUE(near(GameScreenLayout::GetLeftWorldAtHeight(0), {-halfWidth, -5.5f, 0}));
    EXPECT_TRUE(near(GameScreenLayout::GetBottomWorldAtX(360), {0, -5.5f, 0}));
    EXPECT_TRUE(near(GameScreenLayout::GetBottomRightWorld(20), {halfWidth - 20 * unit, -5.5f, 0}));
    // The banner's pixels come off the top as well as the offset.
    GameScreenLayout::bannerHeight = 150;
    EXPECT_TRUE(near(GameScreenLayout::GetTopLeftWorld(100), {-halfWidth, 5.5f - 250 * unit, 0}));

    Play({"R"}, 2);
    BaseBall* ball = At(0, 0);  // y 4.0; the top edge now lies at 5.5 - 150 pixels = 4.21
    EXPECT_TRUE(GameScreenLayout::IsBallBelowTop(ball, 0));
    EXPECT_FALSE(GameScreenLayout::IsBallBelowTop(ball, -0.3f));
    EXPECT_FALSE(GameScreenLayout::IsBallBelowTop(nullptr, 10));
}

}  // namespace
}  // namespace game::testing
