// Pictures of the collectable, colour-changing and counter kinds drawn by the
// software renderer at 720 x 1280: every kind and state (wood at 3, 2 and 1,
// each counter), and a key caught mid-flight to its lock. Written to
// BUBBLE_SPECIAL_BALLS_OUT (a folder) when set, else to the temp folder.

#include <gtest/gtest.h>

#include "game/balls/special/KeyBall.h"
#include "game/support/BallPictureFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class SpecialBallShowcaseTest : public BallPictureTest {};

TEST_F(SpecialBallShowcaseTest, EveryKindAndStateReadsApart) {
    struct Shown {
        BallType kind;
        int param;
        const char* label;
    };
    const Shown shown[] = {
        {BallType::BaseColor, 0, "plain"},
        {BallType::Key, 1, "Key 1"},
        {BallType::Key, 2, "Key 2"},
        {BallType::DragonBaby, 0, "Dragon red"},
        {BallType::DragonBaby, 3, "Dragon blue"},
        {BallType::Pockets, 0, "Pockets"},
        {BallType::Pot, 0, "Pot"},
        {BallType::DoubleColor, 1, "Double R/Y"},
        {BallType::DoubleColor2, 304, "Double2 B/P"},
        {BallType::ChangeColor, 0, "ChangeColor"},
        {BallType::ColorBottle, 2, "Bottle green"},
        {BallType::MagicBottle, 0, "MagicBottle"},
        {BallType::Question, 1, "Question"},
        {BallType::RandomSkill, 0, "RandomSkill"},
        {BallType::Add, 0, "Add"},
        {BallType::Sub, 0, "Sub"},
        {BallType::AddOrSub, 2, "AddOrSub +"},
        {BallType::AddOrSub, 1, "AddOrSub -"},
        {BallType::ChangeAdd, 3, "ChangeAdd 3"},
        {BallType::ChangeAdd, 2, "ChangeAdd 2"},
        {BallType::ChangeAdd, 1, "ChangeAdd 1"},
        {BallType::Wood, 3, "Wood 3"},
        {BallType::Wood, 2, "Wood 2"},
        {BallType::Wood, 1, "Wood 1"},
        {BallType::Stone, 0, "Stone"},
        {BallType::Thunderbolt, 0, "Thunderbolt"},
    };
    Play({"......"}, 6, true, true);
    Label("special balls", {0, 4.9f, 0}, 22);
    std::vector<std::pair<std::string, Vector3>> spots;
    int i = 0;
    for (const Shown& s : shown) {
        const Vector3 at{-2.45f + (i % 6) * 0.98f, 4.3f - (i / 6) * 1.0f, 0};
        TileInfo tile(s.kind, s.param, BallCoverType::None);
        tile.row = -1;
        tile.column = -1;
        engine::GameObject* go = BallFactory::CreateBall(tile);
        ASSERT_NE(go, nullptr) << s.label;
        go->transform()->SetPosition(at);
        Label(s.label, {at.x, at.y - 0.4f, 0});
        spots.emplace_back(s.label, at);
        ++i;
    }
    Frames(3, 1.0f / 60);
    const engine::PixelImage img = Render("bubble_special_balls.png");
    // Every kind or state looks apart; a fine grid: some states differ only by the number they show.
    ExpectSpotsApart(img, spots, 0.03f);
}

TEST_F(SpecialBallShowcaseTest, AKeyMidFlightToItsLock) {
    Play({"RGBYRG", "YBRGB", "......"}, 6);
    At(0, 1)->SetBallCover(BallCoverType::Lock2);
    At(1, 3)->SetBallCover(BallCoverType::Lock2);
    At(0, 4)->SetBallCover(BallCoverType::Lock1);
    auto* key = static_cast<KeyBall*>(Place(2, 2, BallType::Key, 2));
    Label("key 2 flying to both Lock2 (Lock1 stays)", {0, 2.3f, 0}, 18);
    key->EliminateEffect(nullptr);
    Frames(30, 1.0f / 60);  // half of the 1 s flight
    int flights = 0;
    for (engine::Transform* child : Board().GetTileNode(2, 2)->children())
        if (child->gameObject()->name() == "KeyFlight") ++flights;
    EXPECT_EQ(flights, 2);
    Render("bubble_key_flight.png");
}

}  // namespace
}  // namespace game::testing
