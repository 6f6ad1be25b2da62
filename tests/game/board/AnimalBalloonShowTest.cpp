// The fight screen with the animals and the balloon, drawn by the software
// renderer at 720 x 1280: a caged pig and a free rabbit on their shelf, the
// rabbit running off after its rescue, and the balloon in the middle of its
// climb (see FightScreenFixture.h for where the pictures go).

#include <gtest/gtest.h>

#include "engine/render/PixelImage.h"
#include "game/balls/special/AnimalBall.h"
#include "game/balls/special/BalloonBall.h"
#include "game/board/FightScreenFixture.h"

namespace game::testing {
namespace {

class AnimalBalloonShowTest : public FightScreenTest {};

TEST_F(AnimalBalloonShowTest, ACagedAnimalAndARescuedOneRunningOff) {
    LevelInfo& level = Picture(901,
                               {"RRYYBBRRYYB", "RYYB..BRYY", "RYBB...RRYB", "RYB....RYB", "YYBB...RYBB", "YRYBBRRYRY",
                                "YRBB....RYB", "R.........", "R.........."},
                               11, LevelMode::SavingAnimals);
    level.TileRows[4].Tiles[5] = {BallType::Animal, 101, BallCoverType::None};
    level.TileRows[7].Tiles[5] = {BallType::Animal, 212, BallCoverType::None};
    StartLevel(901);
    Run(2.5f);
    auto* rabbit = dynamic_cast<AnimalBall*>(Board().GetBall(4, 5));
    auto* pig = dynamic_cast<AnimalBall*>(Board().GetBall(7, 5));
    ASSERT_NE(rabbit, nullptr);
    ASSERT_NE(pig, nullptr);
    EXPECT_TRUE(pig->cage->gameObject()->activeSelf());
    Save(Render(), "bubble_fight_animals.png");

    pig->Fall(false);
    Run(1.6f);
    ASSERT_TRUE(pig->lastRunner) << "mid-run";
    Save(Render(), "bubble_fight_animal_run.png");
}

TEST_F(AnimalBalloonShowTest, TheTwelveAnimalsInTheirCages) {
    LevelInfo& level = Picture(903, std::vector<std::string>(12, "..........."), 11, LevelMode::SavingAnimals);
    int kind = 201;
    for (int row : {1, 4, 7, 10})
        for (int column : {1, 5, 8})
            level.TileRows[static_cast<std::size_t>(row)].Tiles[static_cast<std::size_t>(column)] = {
                BallType::Animal, kind++, BallCoverType::None};
    StartLevel(903);
    Run(2.5f);
    for (int row : {1, 4, 7, 10})
        for (int column : {1, 5, 8}) EXPECT_NE(dynamic_cast<AnimalBall*>(Board().GetBall(row, column)), nullptr);
    Save(Render(), "bubble_fight_animal_kinds.png");
}

TEST_F(AnimalBalloonShowTest, TheBalloonInTheMiddleOfItsClimb) {
    std::vector<std::string> picture;
    for (int r = 0; r < 8; ++r) {
        std::string line = r % 2 == 0 ? "RRYYBBRRYYB" : "RYYBBRRYYB";
        line[5] = '.';
        if (r % 2 == 1) line[4] = '.';
        picture.push_back(line);
    }
    picture.push_back("...........");
    Picture(902, picture, 11, LevelMode::GuideWayFinding);
    StartLevel(902);
    Run(2.5f);
    ASSERT_NE(layer->Balloon(), nullptr);
    EXPECT_TRUE(layer->GuideWayFinding(nullptr));
    Run(0.45f);
    EXPECT_TRUE(layer->Balloon()->IsMoving());
    Save(Render(), "bubble_fight_balloon_climb.png");
}

}  // namespace
}  // namespace game::testing
