// Pictures at 720 x 1280 of level 4 in play (its gems on the board) and of its
// win run with the bursts of the flying balls. Written to BUBBLE_FIGHT_SHOTS_OUT
// when set (to look at), else to the temp folder.

#include <gtest/gtest.h>

#include "game/board/FightScreenFixture.h"

namespace game::testing {
namespace {

class WinShowTest : public FightScreenTest {};

TEST_F(WinShowTest, Level4InPlayAndItsWinRun) {
    StartLevel(4);
    Run(4);
    int gems = 0;
    for (const auto& row : Board().allBallTiles)
        for (const auto& slot : row)
            if (slot && slot->ballType == BallType::Gem) ++gems;
    EXPECT_EQ(gems, 3);
    Save(Render(), "bubble_level_4_in_play.png");

    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    Run(1.3f);
    EXPECT_TRUE(layer->speedUpWinAnimation);
    Save(Render(), "bubble_level_4_win_run.png");
    Run(3);
    EXPECT_TRUE(layer->IsWinFinished());
}

}  // namespace
}  // namespace game::testing
