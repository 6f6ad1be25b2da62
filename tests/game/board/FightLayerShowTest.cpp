// Pictures of the fight layer drawn by the software renderer at 720 x 1280:
// levels 1, 21 and 30 after the board's entry move, and a shot mid-flight with
// its trail after a wall bounce. Written to the folder BUBBLE_FIGHT_SHOTS_OUT
// when set (to look at), else to the temp folder. Each ball shows on its tile,
// and nothing shows on an empty one.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Time.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/trail/TrailRenderer.h"
#include "game/balls/ColorBall.h"
#include "game/board/FightScreenFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class FightLayerShowTest : public FightScreenTest {
protected:
    static engine::Color32 Pixel(const engine::PixelImage& img, Vector3 world) {
        const engine::Vector2 p = UILayers::GameFightCamera->WorldToOutput().Apply({world.x, world.y});
        return img.Get(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    static int Difference(engine::Color32 a, engine::Color32 b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

TEST_F(FightLayerShowTest, LevelsAfterTheEntryMove) {
    for (int level : {1, 21, 30}) {
        SCOPED_TRACE(level);
        StartLevel(level);
        Run(2.5f);
        ASSERT_NE(BoardState::Current(), nullptr);
        const engine::PixelImage shown = Render();
        Save(shown, "bubble_fight_level_" + std::to_string(level) + ".png");

        // The same view with the balls hidden: every ball on screen shows on its
        // tile, and no empty tile shows anything.
        BoardState& board = Board();
        std::vector<BaseBall*> balls;
        for (const auto& row : board.allBallTiles)
            for (const auto& slot : row)
                if (BaseBall* b = slot.get()) balls.push_back(b);
        for (BaseBall* b : balls) b->gameObject()->SetActive(false);
        const engine::PixelImage empty = Render();
        for (BaseBall* b : balls) b->gameObject()->SetActive(true);

        const float top = GameScreenLayout::GetTopLeftWorld(0).y;
        int seen = 0;
        for (int r = 0; r < board.rows; ++r)
            for (int c = 0; c < static_cast<int>(board.tilePositions[static_cast<std::size_t>(r)].size()); ++c) {
                const Vector3 at = NodePosition(r, c);
                if (at.y > top - 0.3f) continue;
                const Vector3 rim{at.x - 0.15f, at.y - 0.12f, 0};
                const int d = Difference(Pixel(shown, rim), Pixel(empty, rim));
                if (board.GetBall(r, c)) {
                    EXPECT_GT(d, 30) << "row " << r << ", column " << c;
                    ++seen;
                } else {
                    EXPECT_LT(d, 10) << "row " << r << ", column " << c;
                }
            }
        EXPECT_GT(seen, 20);
        // The long rows reach both screen edges.
        EXPECT_NEAR(UILayers::GameFightCamera->WorldToScreenPoint({NodePosition(0, 0).x - 0.255f, 0, 0}).x, 0, 1);
        EXPECT_NEAR(UILayers::GameFightCamera->WorldToScreenPoint({NodePosition(0, 10).x + 0.255f, 0, 0}).x, 720, 1);
    }
}

TEST_F(FightLayerShowTest, AShotMidFlightWithItsTrailAfterAWallBounce) {
    engine::Time::SetFixedDeltaTime(1.0f / 120);
    StartLevel(21);
    Run(2.5f);
    BoardState& board = Board();
    // Towards a point in the free space under the board on the right, off the left wall.
    const Vector3 from{0, GameScreenLayout::GetLeftWorldAtHeight(0).y + 1.2f, 0};
    const Vector3 target{1.5f, from.y + 3.5f, 0};
    const float mirrored = 2 * board.widthLeftMargin - target.x;
    const float len = std::hypot(mirrored - from.x, target.y - from.y);
    auto* shot = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
    shot->Init(BallColorType::Purple, false);
    shot->EnableBallTrailRenderer(true);
    shot->transform()->SetPosition(from);
    shot->Fire({(mirrored - from.x) / len, (target.y - from.y) / len, 0}, {target.x, target.y}, nullptr, nullptr);
    for (int i = 0; i < 240 && shot->sendDirection.x < 0; ++i) engine::Engine::Get().Step(1.0f / 120);
    ASSERT_GT(shot->sendDirection.x, 0);
    engine::Engine::Get().RunFrames(8, 1.0f / 120);
    ASSERT_TRUE(shot->move);
    Save(Render(), "bubble_fight_shot.png");

    // The trail runs back to the wall line and bends there.
    engine::TrailRenderer* trail = shot->m_TrailRenderer.get();
    ASSERT_NE(trail, nullptr);
    ASSERT_GT(trail->positionCount(), 4);
    float leftmost = 100;
    for (int i = 0; i < trail->positionCount(); ++i) leftmost = std::min(leftmost, trail->GetPosition(i).x);
    EXPECT_NEAR(leftmost, board.widthLeftMargin, 0.15f);
    EXPECT_GT(trail->GetPosition(0).x, leftmost + 0.05f);
    EXPECT_GT(shot->transform()->position().x, leftmost + 0.3f);
}

}  // namespace
}  // namespace game::testing
