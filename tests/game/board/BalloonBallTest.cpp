// The balloon of a GuideWayFinding level: where it starts, its climb through
// the free tiles, the scroll of a tall board, the win at row 0 and a restart
// in the middle of a climb.

#include "GameLayerFixture.h"
#include "game/balls/special/BalloonBall.h"

namespace game::testing {
namespace {

class BalloonBallTest : public GameLayerTest {
protected:
    // A board of `rows` rows 11 wide, the last one empty; `chimney` leaves column 5 open to row 0.
    void MakeBoard(int n, int rows, bool chimney) {
        std::vector<std::string> picture;
        for (int r = 0; r < rows - 1; ++r) {
            std::string line = r % 2 == 0 ? "RRYYBBRRYYB" : "RYYBBRRYYB";
            if (chimney) line[5] = '.';
            picture.push_back(line);
        }
        picture.push_back("...........");
        Picture(n, picture, 11, LevelMode::GuideWayFinding);
        StartLevel(n);
        Frames(3);
    }
    BalloonBall* Balloon() { return layer->Balloon(); }
    bool Climb() {
        moved.reset();
        return layer->GuideWayFinding([this](bool m) { moved = m; });
    }
    std::optional<bool> moved;
};

TEST_F(BalloonBallTest, TheBalloonStartsOnTileFiveOfTheLastRow) {
    MakeBoard(1, 6, false);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->row, 5);
    EXPECT_EQ(Balloon()->column, 5);
    EXPECT_EQ(Balloon()->currentMinRow, 5);
    EXPECT_NEAR(Balloon()->transform()->position().x, NodePosition(5, 5).x, 0.01f);
    EXPECT_EQ(Balloon()->transform()->parent(), layer->levelInfoNode.get());
}

TEST_F(BalloonBallTest, WithoutATileFiveTheBalloonStartsOnTheNearestTileOfThatRow) {
    Picture(1, {"RRYY", "RYY", "...."}, 4, LevelMode::GuideWayFinding);
    StartLevel(1);
    Frames(3);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->row, 2);
    EXPECT_EQ(Balloon()->column, 3);
    EXPECT_TRUE(LogHas("no tile (row 2, column 5) for the balloon; it starts on column 3"));
}

TEST_F(BalloonBallTest, ABalloonWithNoWayUpStaysAndReportsFalse) {
    MakeBoard(1, 6, false);
    EXPECT_FALSE(Climb());
    ASSERT_TRUE(moved.has_value());
    EXPECT_FALSE(*moved) << "reported at once";
    EXPECT_FALSE(Balloon()->IsMoving());
    EXPECT_EQ(Balloon()->row, 5);
}

TEST_F(BalloonBallTest, AClimbToRowZeroWinsAndAShortBoardDropsNoRow) {
    MakeBoard(1, 8, true);
    const int balls = BallCount(Board());
    EXPECT_TRUE(Climb());
    EXPECT_TRUE(Balloon()->IsMoving());
    EXPECT_TRUE(Balloon()->IsOnTile(0, 5)) << "its target is taken";
    EXPECT_FALSE(layer->IsBoardAtRest()) << "the turn waits for the climb";
    Run(0.9f);  // eight steps of 0.1 s; the win's drop of every ball follows 0.2 s after it
    EXPECT_EQ(Balloon()->row, 0);
    EXPECT_EQ(Balloon()->currentMinRow, 0);
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
    EXPECT_FALSE(moved.has_value()) << "a win ends the climb without the turn's callback";
    EXPECT_EQ(BallCount(Board()), balls) << "fewer than 11 rows: no row dropped";
}

TEST_F(BalloonBallTest, OnATallBoardTheClimbDropsTheLowestRowAndWinsAfterTheScroll) {
    MakeBoard(1, 13, true);
    const int lowest = 11;
    int inLowest = 0;
    for (const auto& slot : Board().allBallTiles[lowest])
        if (slot) ++inLowest;
    ASSERT_GT(inLowest, 0);
    const int balls = BallCount(Board());
    EXPECT_TRUE(Climb());
    // 13 steps of 0.1 s: at row 0, but the scroll of the dropped row is still running.
    Run(1.4f);
    EXPECT_EQ(Balloon()->row, 0);
    EXPECT_EQ(layer->GetGameState(), GameState::Play) << "the win waits for the scroll";
    EXPECT_LT(BallCount(Board()), balls) << "the lowest row dropped";
    Run(0.6f);
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
}

TEST_F(BalloonBallTest, ARestartInTheMiddleOfAClimbPostsNoWin) {
    MakeBoard(1, 8, true);
    EXPECT_TRUE(Climb());
    Run(0.3f);
    ASSERT_TRUE(Balloon()->IsMoving());
    StartLevel(1);
    Run(3);
    EXPECT_EQ(layer->GetGameState(), GameState::Play);
    ASSERT_NE(Balloon(), nullptr);
    EXPECT_EQ(Balloon()->row, 7) << "the new attempt's balloon is on its start";
    EXPECT_FALSE(Balloon()->IsMoving());
    EXPECT_FALSE(moved.has_value());
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// The end of a turn on the real board: an animal nothing holds any more is rescued and wins its level.
TEST_F(GameLayerTest, TheEndOfATurnRescuesAnAnimalNothingHolds) {
    LevelInfo& level = Picture(3, {"RRYYBBR", "RY..BR", "RG...RG", "B....R", "RG...RG", "YYBBRR", "......."}, 7,
                               LevelMode::SavingAnimals);
    level.TileRows[4].Tiles[3] = {BallType::Animal, 101, BallCoverType::None};
    StartLevel(3);
    Run(2.5f);
    ASSERT_NE(Board().GetBall(4, 3), nullptr);
    layer->isTurnEndState = false;
    layer->CheckBallFall();  // the turn's fall check, which ends the turn
    Run(1.0f);
    EXPECT_NE(Board().GetBall(4, 3), nullptr) << "held by the row below";
    EXPECT_EQ(Board().savingAnimalsAmount, 0);
    // The shelf under it goes.
    for (int c = 1; c <= 4; ++c)
        if (BaseBall* b = Board().GetBall(5, c)) {
            b->SetBallEliminate(false, false);
            b->Recycle();
        }
    layer->isTurnEndState = false;
    layer->CheckBallFall();  // the turn's fall check, which ends the turn
    Run(1.0f);
    EXPECT_EQ(Board().GetBall(4, 3), nullptr);
    EXPECT_EQ(Board().savingAnimalsAmount, 1);
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
}

}  // namespace
}  // namespace game::testing
