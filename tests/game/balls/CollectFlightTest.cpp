// The collect flights of gems and dragon babies: they fly to the display's goal
// icon and check the goal on landing, only in the attempt that started them.

#include <gtest/gtest.h>

#include "game/balls/BaseBall.h"
#include "game/fight/FightUIFixture.h"

namespace game::testing {
namespace {

// Runs the collect flights on the full fight UI. A flight hangs under the goal icon as a named
// child, so counting those children tells whether it is still on its way.
class CollectFlightTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        GameController::Instance().skipAnimation = true;
    }
    static int Flights(engine::Transform* icon, const std::string& name) {
        int n = 0;
        for (engine::Transform* child : icon->children())
            if (child->gameObject()->name() == name) ++n;
        return n;
    }
};

TEST_F(CollectFlightTest, AFlightLeftFromBeforeARestartCountsAndWinsNothingInTheNewAttempt) {
    struct Case {
        const char* name;
        BallType kind;
        const char* flight;
    } cases[] = {
        {"gem", BallType::Gem, "GemFly"},
        {"dragon baby", BallType::DragonBaby, "DragonBabyFly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelInfo& collect = Picture(1, {"RYRYR", "....", "....."}, 5, LevelMode::Collect);
        // Swaps the middle R of the top row for the item to collect; this has to happen before
        // Enter builds the board from the level.
        collect.TileRows[0].Tiles[2] = {c.kind, 0, BallCoverType::None};
        // Three are wanted and only one is collected, so the first attempt cannot be won before
        // the switch.
        collect.Goals = {{c.kind, 3}};
        // A rotating level: any goal check on it wins.
        LevelInfo& rotating = Picture(2, {"..R..", "Y..Y", "G...G", "B..B", "..R.."}, 5, LevelMode::PolygonRotate);
        rotating.TileRows[2].Tiles[2] = {BallType::Gravity, 0, BallCoverType::None};

        GameUIPanel* panel = Enter(1);
        ASSERT_NE(panel, nullptr);
        engine::RectTransform* icon = panel->GetImgTargetCollectionIcon();
        ASSERT_NE(icon, nullptr);
        BaseBall* ball = Board().GetBall(0, 2);
        ASSERT_NE(ball, nullptr);
        ASSERT_EQ(ball->ballType, c.kind);
        ball->EliminateBall(nullptr);
        EXPECT_EQ(Board().collectAmount, 1) << "counted as it sets off";
        // Long enough for the flight to set off and short enough that it has not landed.
        Run(0.3f);
        ASSERT_EQ(Flights(icon, c.flight), 1) << "on its way to the goal icon";

        // Changes level with the flight still in the air, which is the situation under test.
        StartLevel(2);
        Run(0.1f);
        ASSERT_EQ(Board().levelMode, LevelMode::PolygonRotate);
        // Gives a flight left over from the first attempt time to land, so a late goal check would
        // show as a win.
        Run(2);
        EXPECT_EQ(layer->GetGameState(), GameState::Play) << "its landing checked no goal of the new attempt";
        // The item counted in the first attempt is neither carried over nor added again.
        EXPECT_EQ(Board().collectAmount, 0);
        EXPECT_EQ(Flights(icon, c.flight), 0) << "the flight is gone";
    }
}

}  // namespace
}  // namespace game::testing
