// The fight screen with a board of the collectable, colour-changing and counter
// kinds (wood at 3, 2 and 1, each counter), drawn by the software renderer at
// 720 x 1280 and written as bubble_fight_special_balls.png (see FightScreenFixture.h).

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "game/board/FightScreenFixture.h"

namespace game::testing {
namespace {

// Adds nothing to the shared fixture; the separate class gives the test its own suite name.
class SpecialBallsFightShowTest : public FightScreenTest {};

TEST_F(SpecialBallsFightShowTest, ABoardOfTheSpecialKinds) {
    // Picture returns a reference, so the tiles written below change the level that
    // StartLevel(900) plays. They must be written before that call.
    LevelInfo& level = Picture(
        900, {"RRRGGGBBB", "RRGGGBBB", "YYYRRRGGG", "YYRRRGGG", "BBBYYYRRR", "BBYYYRRR", "GGGBBBYYY", "GGBBBYYY"}, 9);
    // Within a row the special balls stand two columns apart, with a plain ball between them, so
    // each can be told from its neighbours in the picture. Parameters follow the kind:
    // DoubleColor2 with 103 packs colours 1 and 3 as 1 * 100 + 3, and Key 2 goes with the Lock2
    // cover in row 0.
    const struct {
        int row, column;
        BallType kind;
        int param;
        BallCoverType cover;
    } placed[] = {
        {1, 1, BallType::Key, 2, BallCoverType::None},
        {0, 4, BallType::BaseColor, 1, BallCoverType::Lock2},
        {1, 3, BallType::DragonBaby, 0, BallCoverType::None},
        {1, 5, BallType::Pockets, 0, BallCoverType::None},
        {1, 7, BallType::Pot, 0, BallCoverType::None},
        {2, 0, BallType::DoubleColor, 10, BallCoverType::None},
        {2, 2, BallType::DoubleColor2, 103, BallCoverType::None},
        {2, 4, BallType::ChangeColor, 0, BallCoverType::None},
        {2, 6, BallType::ColorBottle, 4, BallCoverType::None},
        {2, 8, BallType::MagicBottle, 0, BallCoverType::None},
        {3, 1, BallType::Question, 2, BallCoverType::None},
        {3, 3, BallType::RandomSkill, 0, BallCoverType::None},
        {3, 5, BallType::Thunderbolt, 0, BallCoverType::None},
        {3, 7, BallType::Stone, 0, BallCoverType::None},
        {4, 0, BallType::Add, 0, BallCoverType::None},
        {4, 2, BallType::Sub, 0, BallCoverType::None},
        {4, 4, BallType::AddOrSub, 2, BallCoverType::None},
        {4, 6, BallType::AddOrSub, 1, BallCoverType::None},
        {4, 8, BallType::ChangeAdd, 3, BallCoverType::None},
        {5, 1, BallType::ChangeAdd, 2, BallCoverType::None},
        {5, 3, BallType::ChangeAdd, 1, BallCoverType::None},
        {6, 2, BallType::Wood, 3, BallCoverType::None},
        {6, 4, BallType::Wood, 2, BallCoverType::None},
        {6, 6, BallType::Wood, 1, BallCoverType::None},
    };
    for (const auto& p : placed)
        level.TileRows[static_cast<std::size_t>(p.row)].Tiles[static_cast<std::size_t>(p.column)] = {p.kind, p.param,
                                                                                                     p.cover};
    StartLevel(900);
    Run(2.5f);
    // After 2.5 seconds each ball must still be of the kind it was placed as. The ASSERT ends the
    // test before a missing ball is dereferenced and names the kind.
    for (const auto& p : placed) {
        const BaseBall* ball = Board().GetBall(p.row, p.column);
        ASSERT_NE(ball, nullptr) << BallTypeName(p.kind);
        EXPECT_EQ(ball->ballType, p.kind);
    }
    // A wrong kind still gets drawn, since EXPECT goes on; a missing ball ends the test before
    // this line.
    Save(Render(), "bubble_fight_special_balls.png");
}

}  // namespace
}  // namespace game::testing
