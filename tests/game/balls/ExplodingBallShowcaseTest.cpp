// Pictures of the exploding and ray kinds drawn by the software renderer at
// 720 x 1280: the timed bomb at each count, the firework, the arrows ball in
// each of its four directions, the bangalore, the thunderbolt, the candle and
// the lamp on and off, loose and on a board. Written to BUBBLE_SPECIAL_BALLS_OUT
// (a folder) when set, else to the temp folder.

#include <gtest/gtest.h>

#include "game/balls/special/TimedBombBall.h"
#include "game/support/BallPictureFixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

class ExplodingBallShowcaseTest : public BallPictureTest {};

struct Shown {
    BallType kind;
    int param;
    const char* label;
    int count = -1;  // a timed bomb's count to show
};

const Shown kShown[] = {
    {BallType::TimedBomb, 0, "Bomb 3", 3},
    {BallType::TimedBomb, 0, "Bomb 2", 2},
    {BallType::TimedBomb, 0, "Bomb 1", 1},
    {BallType::TimedBomb, 0, "Bomb 0", 0},
    {BallType::Firework, 0, "Firework"},
    {BallType::Bangalore, 0, "Bangalore"},
    {BallType::Arrows, 0, "Arrows Left"},
    {BallType::Arrows, 1, "Arrows Right"},
    {BallType::Arrows, 2, "Arrows LeftUp"},
    {BallType::Arrows, 3, "Arrows RightUp"},
    {BallType::Thunderbolt, 0, "Thunderbolt"},
    {BallType::Candle, 0, "Candle"},
    {BallType::Lamp, 2, "Lamp on"},
    {BallType::Lamp, 1, "Lamp off"},
};

engine::GameObject* Make(const Shown& s) {
    TileInfo tile(s.kind, s.param, BallCoverType::None);
    engine::GameObject* go = BallFactory::CreateBall(tile);
    if (go && s.count >= 0) {
        auto* bomb = go->GetComponent<TimedBombBall>();
        bomb->Type = s.count;
        bomb->RefreshUi();
    }
    return go;
}

TEST_F(ExplodingBallShowcaseTest, EveryKindAndStateReadsApart) {
    Play({"......"}, 6, true, true);
    Label("exploding and ray balls", {0, 4.9f, 0}, 22);
    std::vector<std::pair<std::string, Vector3>> spots;
    int i = 0;
    for (const Shown& s : kShown) {
        const Vector3 at{-2.45f + (i % 6) * 0.98f, 4.2f - (i / 6) * 1.1f, 0};
        engine::GameObject* go = Make(s);
        ASSERT_NE(go, nullptr) << s.label;
        go->transform()->SetPosition(at);
        go->transform()->SetLocalScale({1.6f, 1.6f, 1});
        Label(s.label, {at.x, at.y - 0.55f, 0});
        spots.emplace_back(s.label, at);
        ++i;
    }
    Frames(20, 1.0f / 60);  // the candle's flame and the lamp's smoke under way
    const engine::PixelImage img = Render("bubble_exploding_balls.png");
    ExpectSpotsApart(img, spots, 0.04f);
}

TEST_F(ExplodingBallShowcaseTest, TheKindsOnABoard) {
    Play({"RYGBRYGBR", "GBRYGBRY", "RYGBRYGBR", "YGBRYGBR", "RYGBRYGBR", "GBRYGBRY", "........."}, 9);
    const struct {
        int row, column;
        BallType kind;
        int param;
    } placed[] = {
        {2, 1, BallType::Arrows, 0},   {2, 3, BallType::Arrows, 1},    {2, 5, BallType::Arrows, 2},
        {2, 7, BallType::Arrows, 3},   {0, 4, BallType::Candle, 0},    {4, 1, BallType::TimedBomb, 0},
        {4, 3, BallType::Firework, 0}, {4, 5, BallType::Bangalore, 0}, {4, 7, BallType::Thunderbolt, 0},
        {1, 1, BallType::Lamp, 2},     {1, 5, BallType::Lamp, 1},
    };
    for (const auto& p : placed) {
        if (BaseBall* old = At(p.row, p.column)) old->Recycle();
        ASSERT_NE(Place(p.row, p.column, p.kind, p.param), nullptr);
    }
    Label("four arrows (row 3): Left, Right, LeftUp, RightUp", {0, 4.75f, 0}, 16);
    Frames(20, 1.0f / 60);
    Render("bubble_exploding_board.png");
}

}  // namespace
}  // namespace game::testing
