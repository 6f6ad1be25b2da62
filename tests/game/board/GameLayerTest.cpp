// The board controller: the board build on the offset grid, rows added in play,
// the dressing and the one wall line, the tile look-ups, the animation counter,
// the level start, a restart in the middle of an attempt, and levels that
// cannot be played.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenShortcuts.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameLayerFixture.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Tolerance for positions in world units, far below the smallest grid step checked here (0.2448).
constexpr float kEps = 1e-4f;

// The count rises only if the coroutine is still alive after the wait, so a stopped one leaves it
// untouched. The counter is held by pointer and must outlive the wait.
engine::Coroutine WaitThenCount(float seconds, int* counter) {
    co_await engine::WaitForSeconds(seconds);
    ++*counter;
}

// Rows of 11, 10 and 11 give the 32 balls. The run of 2.5 s outlasts the entry move, which takes 2
// s at most, so the positions are final.
TEST_F(GameLayerTest, TheBoardStandsOnTheOffsetGridAndGrownRowsStayOnIt) {
    Picture(1, {"RRRRRRRRRRR", "YYYYYYYYYY", "GGGGGGGGGGG"}, 11);
    StartLevel(1);
    Run(2.5f);
    BoardState& board = Board();
    ASSERT_EQ(board.rows, 3);
    EXPECT_EQ(BallCount(board), 32);

    auto local = [](int r, int c) { return Board().GetTileNode(r, c)->localPosition(); };
    for (int r = 0; r < 3; ++r) {
        SCOPED_TRACE(r);
        // Even rows are long and odd rows one shorter; the tile just past the row's width must not
        // exist.
        const int width = r % 2 == 0 ? 11 : 10;
        EXPECT_EQ(Board().GetTileNode(r, width), nullptr);
        for (int c = 0; c < width; ++c) {
            BaseBall* ball = board.GetBall(r, c);
            ASSERT_NE(ball, nullptr);
            EXPECT_EQ(ball->row, r);
            EXPECT_EQ(ball->column, c);
            EXPECT_EQ(ball->transform()->parent(), board.GetTileNode(r, c));
            if (c > 0) {
                EXPECT_NEAR(local(r, c).x - local(r, c - 1).x, 0.51f, kEps);
            }
            // Rows are measured from row 0, so row 2 lies 2 * 0.4488 = 0.8976 lower and a drift
            // that adds up from row to row would show.
            EXPECT_NEAR(local(r, c).y, local(0, 0).y - r * 0.4488f, kEps);
        }
    }
    // Long rows are centred; short rows sit half a tile (the build's 0.2448) to the right.
    EXPECT_NEAR(local(0, 0).x, -local(0, 10).x, kEps);
    EXPECT_NEAR(local(1, 0).x - local(0, 0).x, 0.2448f, kEps);
    // After the entry move the board hangs where it was built.
    EXPECT_NEAR(layer->levelInfoNode->localPosition().y, 0, kEps);
    EXPECT_NEAR(NodePosition(0, 0).y, local(0, 0).y, kEps);

    // Rows added in play: empty, on the same grid, as wide as the board in slots.
    layer->AddBottomRow();
    layer->AddBottomRow();
    ASSERT_EQ(board.rows, 5);
    // Row 3 is a short row: it has 11 ball slots but only 10 tile nodes, so the slot count must
    // not be used as the number of usable tiles.
    EXPECT_EQ(board.allBallTiles[3].size(), 11u);
    EXPECT_EQ(board.GetTileNode(3, 10), nullptr);
    ASSERT_NE(board.GetTileNode(4, 10), nullptr);
    for (int c = 0; c < 10; ++c) {
        SCOPED_TRACE(c);
        // The offset follows the row's parity: row 3 lines up with row 1, and row 4 with row 0.
        EXPECT_NEAR(local(3, c).x, local(1, c).x, kEps);
        EXPECT_NEAR(local(4, c).x, local(0, c).x, kEps);
        EXPECT_NEAR(local(3, c).y, local(0, 0).y - 3 * 0.4488f, kEps);
        EXPECT_EQ(board.GetBall(3, c), nullptr);
    }
    ASSERT_EQ(board.tilePositions.size(), 5u);
    // The stored positions must grow along with the nodes, since code reads tiles from both.
    EXPECT_NEAR(board.tilePositions[4][10].x, local(4, 10).x, kEps);
}

TEST_F(GameLayerTest, BottomPivotHeightFollowsTheWidthAndTheMode) {
    struct Case {
        int columns;
        LevelMode mode;
        float pivot;
    };
    // Width sets the pivot between two flat ends: 5 and 11 columns share 0.49, 36 and 40 share
    // 0.35, and 12 has just begun to drop. GuideWayFinding overrides the width, giving 0.445 at
    // both 11 and 36.
    const Case cases[] = {{11, LevelMode::ClearAll, 0.49f},        {5, LevelMode::ClearAll, 0.49f},
                          {12, LevelMode::Collect, 0.484f},        {36, LevelMode::ClearAll, 0.35f},
                          {40, LevelMode::ClearAll, 0.35f},        {11, LevelMode::GuideWayFinding, 0.445f},
                          {36, LevelMode::GuideWayFinding, 0.445f}};
    int n = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(engine::Format("{0} columns, mode {1}", c.columns, static_cast<int>(c.mode)));
        Picture(n, {"R"}, c.columns, c.mode);
        StartLevel(n++);
        // No frame has run since StartLevel, so the pivot must be set while the RetryGame event is
        // handled.
        EXPECT_NEAR(layer->BottomPivotHeight, c.pivot, 1e-5f);
    }
}

TEST_F(GameLayerTest, TopLineWallsAndBackgroundKeepToTheBoard) {
    struct Case {
        int columns;
        LevelMode mode;
        const char* line;  // nothing: hidden
    };
    // One case for each look of the top line: the end line, the cloud line, and none at all. The
    // widths differ as well, so the scale and the walls are checked at 8, 11 and 12 columns.
    const Case cases[] = {{11, LevelMode::ClearAll, GameLayer::kEndLineSprite},
                          {8, LevelMode::GuideWayFinding, GameLayer::kCloudLineSprite},
                          {12, LevelMode::PolygonRotate, nullptr}};
    int n = 20;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.columns);
        Picture(n, {std::string(static_cast<std::size_t>(c.columns), 'B'), "R"}, c.columns, c.mode);
        StartLevel(n++);
        Run(2.5f);
        BoardState& board = Board();

        engine::GameObject* top = layer->topEndLine.get();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(top->activeSelf(), c.line != nullptr);
        if (c.line) {
            EXPECT_EQ(
                top->transform()->Find("Line")->gameObject()->GetComponent<engine::SpriteRenderer>()->spritePath(),
                c.line);
            // The line hangs a fixed 0.408 above the centres of row 0, whatever the board's width.
            EXPECT_NEAR(top->transform()->position().y - NodePosition(0, 0).y, 0.408f, kEps);
            // The sprite is scaled against an 11-column board: 11 columns give 1, 8 give about
            // 0.727.
            EXPECT_NEAR(top->transform()->localScale().x, c.columns / 11.0f, kEps);
            // On screen for the built-in width (the view is sized to the board's width).
            if (c.columns == 11) {
                EXPECT_LT(top->transform()->position().y, GameScreenLayout::GetTopLeftWorld(0).y);
            }
        }

        // One wall line: the outermost tile centres of a long row, the board's
        // margins, and the face that a ray (the aim trace) meets.
        const float line = NodePosition(0, c.columns - 1).x;
        EXPECT_NEAR(board.widthRightMargin, line, kEps);
        EXPECT_NEAR(board.widthLeftMargin, NodePosition(0, 0).x, kEps);
        for (float dir : {1.0f, -1.0f}) {
            // The ray starts in the middle below the two rows of balls, so the first thing it
            // meets on either side is the wall.
            auto hit = engine::Physics2D::Raycast({0, -3}, {dir, 0}, 100);
            ASSERT_TRUE(hit);
            EXPECT_EQ(hit.tag(), "Wall");
            EXPECT_NEAR(hit.point.x, dir > 0 ? board.widthRightMargin : board.widthLeftMargin, kEps);
        }
        auto* shot = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
        shot->Init(BallColorType::Red, false);
        // Compared exactly: Init must take over the board's own margins, so that a flying shot and
        // the aim trace turn at the same line.
        EXPECT_EQ(shot->rightMargin, board.widthRightMargin);
        EXPECT_EQ(shot->leftMargin, board.widthLeftMargin);
        shot->Recycle();

        // The background grows with the view so that it still covers it; an orthographic size of 5
        // would ask for a scale of 0.8.
        EXPECT_NEAR(layer->backgroundSpriteRenderer->transform()->localScale().x,
                    UILayers::GameFightCamera->orthographicSize() * 0.16f, kEps);
    }
    // Checked once after the loop, as the captured log spans all the cases.
    EXPECT_FALSE(LogHas("no balloon could be made")) << "the GuideWayFinding level has its balloon";
}

TEST_F(GameLayerTest, TileLookUpsTakeTheNearestFreeTileWithinHalfAUnit) {
    Picture(1, {"RRRRR", "....", "....."}, 5);
    StartLevel(1);
    Run(2.5f);
    const Vector3 a = NodePosition(1, 1), b = NodePosition(1, 2);
    // A point as far from (1, 1) as from (1, 2).
    Vector2 mid{(a.x + b.x) / 2, a.y};
    // Rounding can leave the computed midpoint a hair nearer to one tile. This moves x by one
    // representable float at a time, up to 8 steps, until both distances are equal; the assert
    // after it makes sure that the tie case really tests a tie.
    for (int i = 0; i < 8 && std::hypot(mid.x - a.x, 0.0f) != std::hypot(b.x - mid.x, 0.0f); ++i)
        mid.x = std::nextafter(mid.x, b.x);
    ASSERT_EQ(std::hypot(mid.x - a.x, 0.0f), std::hypot(b.x - mid.x, 0.0f));

    struct Case {
        const char* name;
        Vector2 point;
        int row, column;  // -1: none
    };
    // The look-up starts from tile (0, 2) and considers only its neighbours. That is why 0.51
    // below (1, 2) finds nothing, although the free tile (2, 2) is only about 0.25 away. On the
    // ball at (0, 3) the nearest tiles of row 1 are about 0.511 and 0.521 off, just over the
    // limit.
    const Case cases[] = {
        {"near (1, 2)", {b.x + 0.1f, b.y}, 1, 2},
        {"tie: the earlier candidate", mid, 1, 1},
        {"0.49 below (1, 2)", {b.x, b.y - 0.49f}, 1, 2},
        {"0.51 below (1, 2): none", {b.x, b.y - 0.51f}, -1, -1},
        {"on the ball at (0, 3): occupied, the rest too far", {NodePosition(0, 3).x, NodePosition(0, 3).y}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto tile = layer->GetTileInfo(c.point, 0, 2);
        // Row -1 stands for no result, so there is no tile to compare and the case ends here.
        if (c.row < 0) {
            EXPECT_FALSE(tile.has_value());
            continue;
        }
        ASSERT_TRUE(tile.has_value());
        EXPECT_EQ(tile->row, c.row);
        EXPECT_EQ(tile->column, c.column);
        engine::Transform* node = Board().GetTileNode(c.row, c.column);
        EXPECT_NEAR(tile->position.x, node->position().x, kEps);
        EXPECT_NEAR(tile->localPosition.y, node->localPosition().y, kEps);
    }

    // Next to the last row the board grows first.
    EXPECT_EQ(Board().rows, 3);
    // Row 2 is the last of three, so searching from it adds a fourth for the ball to land in. Only
    // this side effect is checked; the returned tile is ignored.
    layer->GetTileInfo({NodePosition(2, 0).x, NodePosition(2, 0).y}, 2, 0);
    EXPECT_EQ(Board().rows, 4);

    // The row-0 look-up: a tie takes the later tile.
    Picture(2, {".....", "RRRR"}, 5);
    StartLevel(2);
    Run(2.5f);
    const Vector3 p1 = NodePosition(0, 1), p2 = NodePosition(0, 2);
    // The point lies 0.3 above row 0 and midway between two tiles, about 0.39 from each and so
    // within reach. The height is written as 0.3 in the loop below as well; the two must stay
    // equal for the tie to hold.
    Vector2 between{(p1.x + p2.x) / 2, p1.y + 0.3f};
    for (int i = 0; i < 8 && std::hypot(between.x - p1.x, 0.3f) != std::hypot(p2.x - between.x, 0.3f); ++i)
        between.x = std::nextafter(between.x, p2.x);
    auto top = layer->GetTopLinEmptyTileInfo(between);
    ASSERT_TRUE(top.has_value());
    EXPECT_EQ(top->row, 0);
    // Column 2 wins here, while GetTileInfo gives its tie to the earlier tile; merging the two
    // searches would change where such shots land.
    EXPECT_EQ(top->column, 2);
}

TEST_F(GameLayerTest, TileNamesGiveTheirPosition) {
    // Builds the parent and child pair the parser reads: the row number from the parent's name and
    // the column number from the child's own.
    auto tile = [](const char* row, const char* column) {
        auto* r = engine::GameObject::Create(row);
        auto* c = engine::GameObject::Create(column);
        c->transform()->SetParent(r->transform(), false);
        return c->transform();
    };
    // The result is x = column and y = row, the reverse of the (row, column) order used elsewhere.
    EXPECT_EQ(GameLayer::GetTilePosByTransform(tile("row_3", "column_7")), (engine::Vector2Int{7, 3}));
    EXPECT_EQ(GameLayer::GetTilePosByTransform(nullptr), (engine::Vector2Int{-1, -1}));
    // A name without its underscore and number, on either level, gives (-1, -1), the same as a
    // null transform.
    EXPECT_EQ(GameLayer::GetTilePosByTransform(tile("row3", "column_7")), (engine::Vector2Int{-1, -1}));
    EXPECT_EQ(GameLayer::GetTilePosByTransform(tile("row_3", "column")), (engine::Vector2Int{-1, -1}));
}

TEST_F(GameLayerTest, TheCounterHoldsForTheFallCheckAndIsNeverLeftNegative) {
    Picture(1, {"RRR"}, 3);
    StartLevel(1);
    Run(2.5f);
    EXPECT_EQ(layer->AddAnmCount(), 1);
    EXPECT_EQ(layer->AddAnmCount(), 2);
    EXPECT_EQ(layer->SubAnmCount(), 1);
    // Going from 2 to 1 is an ordinary step; the fall check has not begun.
    EXPECT_TRUE(layer->canGenerateBomb);
    // From 1 the fall check starts and holds the counter.
    EXPECT_EQ(layer->SubAnmCount(), 1);
    EXPECT_FALSE(layer->canGenerateBomb);
    // After 0.06 s the check still holds its 1, and by 0.16 s it has let go. Code that waits for 0
    // therefore waits for the fall check too.
    Run(0.06f);
    EXPECT_EQ(layer->getAnmCount(), 1);
    Run(0.1f);
    EXPECT_EQ(layer->getAnmCount(), 0);

    // Written straight into the field, since the aim is the getter's repair: it returns 0, stores
    // 0 and logs the bad value. The log count of 1 shows that the bad value was reported once.
    layer->anmCount = -2;
    EXPECT_EQ(layer->getAnmCount(), 0);
    EXPECT_EQ(layer->anmCount, 0);
    EXPECT_EQ(LogCount("异常的anmCount:-2"), 1);
}

TEST_F(GameLayerTest, ALevelStartsInOrderWithTheBoardsEntryMove) {
    std::vector<std::string> rows;
    for (int r = 0; r < 10; ++r) rows.push_back(r % 2 == 0 ? "RRRRRRRRRRR" : "YYYYYYYYYY");
    Picture(1, rows, 11);
    std::vector<std::string> seen;
    // Each event is noted as its name plus its first int argument, if it has one, so the list
    // checks order and values together.
    for (const char* name : {GameEvents::SetEnergyRocket, GameEvents::RetryGameUIPanel, GameEvents::AddComboSkill})
        GameEventBus::Instance().AddListener(name, [&seen, name](EventArgs& args) {
            seen.push_back(std::string(name) + (args.empty() ? "" : " " + std::to_string(args.Get<int>(0))));
        });
    // Leftovers of an earlier attempt, so that the zero below proves the start cleared the count.
    layer->IsComboState = true;
    GameLayer::comboCount = 4;
    StartLevel(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"SetEnergyRocket 1", "RetryGameUIPanel", "AddComboSkill -1"}));
    EXPECT_EQ(GameLayer::comboCount, 0);
    EXPECT_TRUE(LogHas("statics:  reportEnterLevel :1"));

    // The board rises from below into place; the shooter waits at the bottom of the screen.
    const float start = layer->levelInfoNode->localPosition().y;
    // No frame has run yet, so this is the move's starting point, which sets its length below.
    EXPECT_LT(start, -1);
    EXPECT_NEAR(layer->playerController->transform()->position().y, GameScreenLayout::GetLeftWorldAtHeight(0).y, kEps);
    // The board travels 7 units a second, held between 0.5 and 2 s: a start at -7 takes 1 s, while
    // one at -2 would take 0.29 s and is raised to 0.5.
    const float duration = std::clamp(std::abs(start) / 7, 0.5f, 2.0f);
    const float bottom = GameScreenLayout::GetLeftWorldAtHeight(0).y;
    // This stops 0.05 s before the shooter begins to rise, so the shooter is still at the bottom
    // and the tip absent while the board is still moving.
    Run(duration - 0.35f);
    EXPECT_NEAR(layer->playerController->transform()->position().y, bottom, kEps);
    EXPECT_EQ(engine::GameObject::Find("LevelTargetTip"), nullptr);
    EXPECT_LT(layer->levelInfoNode->localPosition().y, -0.01f);
    Run(0.4f);  // 0.3 s before the end the shooter rises (in 0.3 s), then the target tip shows
    EXPECT_NEAR(layer->playerController->transform()->position().y, -2.295f, kEps);
    EXPECT_NE(engine::GameObject::Find("LevelTargetTip"), nullptr);
    EXPECT_NEAR(layer->levelInfoNode->localPosition().y, 0, kEps);

    // An auto-fall board ends three rows' worth higher; skipping the intros moves it at once.
    Picture(2, {"RRRRR"}, 5).AutoFall = true;
    GameController::Instance().skipAnimation = true;
    StartLevel(2);
    EXPECT_NEAR(layer->levelInfoNode->localPosition().y, 3.06f, kEps);
}

TEST_F(GameLayerTest, ARestartStopsEverythingOfTheOldAttempt) {
    Picture(1, {"RRRRRRRRRRR", "YYYYYYYYYY", "GGGGGGGGGGG"}, 11);
    StartLevel(1);
    Run(2.5f);
    const int balls = BallCount(Board());
    engine::Ref<BaseBall> victim = Board().GetBall(0, 0);
    // Each leftover callback below adds one, so a single value above 0 after the restart shows
    // that something of the old attempt survived.
    int happened = 0;

    // What the old attempt still has running when "RetryGame" arrives, built as
    // the turn, the win and the balls build it.
    layer->AddAnmCount();
    // Pairs the AddAnmCount above with a later SubAnmCount. If this ran after the restart, it
    // would lower the new attempt's counter, which the checks on the counter and its log line
    // would show.
    engine::Sequence elimination = engine::Tweens::NewSequence();
    elimination.AppendInterval(0.3f)
        .AppendCallback([victim, &happened] {
            ++happened;
            if (victim) victim->EliminateEffect(nullptr);
        })
        .AppendCallback([this] { layer->SubAnmCount(); });
    // The layer's own list holds the sequence, and a restart must leave that list empty.
    layer->eliminateSequences.push_back(elimination);
    layer->winAnimationSequence = engine::Tweens::NewSequence();
    layer->winAnimationSequence.AppendInterval(0.4f).AppendCallback([this, &happened] {
        ++happened;
        layer->ShowEliminateScore(500, 0, 0);
    });
    layer->DelayCall(0.3f, [&happened] { ++happened; });
    layer->CheckBallFall();
    layer->StartCoroutine(WaitThenCount(0.3f, &happened));
    // This tween is tied to a ball and not handed to the layer, so clearing the layer's lists
    // alone would not stop it.
    engine::DOLocalMove(victim->transform(), {0, 1, 0}, 0.3f).OnComplete([this, &happened] {
        ++happened;
        layer->SubAnmCount();
    });
    auto* shot = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<ColorBall>();
    shot->Init(BallColorType::Green, false);
    shot->transform()->SetPosition({NodePosition(2, 5).x, -3, 0});
    // The shot flies straight up at the ball in (2, 5), with its end point 0.45 below that ball,
    // and is still on its way when the restart comes.
    shot->Fire({0, 1, 0}, {NodePosition(2, 5).x, NodePosition(2, 5).y - 0.45f}, Board().GetBall(2, 5), nullptr);
    // One frame of 0.02 s gets everything started while the 0.3 and 0.4 s delays are still
    // pending.
    Frames(1);

    StartLevel(1);
    // Three seconds outlast the longest old delay as well as the new board's entry move, so a
    // survivor would have had time to act.
    Run(3);
    EXPECT_EQ(happened, 0);
    EXPECT_EQ(Board().score, 0);
    // An equal count means that no new ball was taken by the old elimination and the old shot did
    // not land on the new board.
    EXPECT_EQ(BallCount(Board()), balls);
    EXPECT_EQ(layer->getAnmCount(), 0);
    EXPECT_FALSE(LogHas("异常的anmCount"));
    EXPECT_FALSE(LogHas("GameLayer.FireUpdateBallPosition"));
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_TRUE(layer->eliminateSequences.empty());
    EXPECT_FALSE(layer->winAnimationSequence.IsActive());
}

TEST_F(GameLayerTest, ALevelThatCannotBePlayedGoesHome) {
    // The fixture creates only the layer, so the test supplies the PanelMgr itself.
    engine::GameObject::Create("GameUI")->AddComponent<PanelMgr>();
    // Level 2 has no rows and level 3 no columns. Level 404 has no picture, so Load returns null
    // unless a built-in file exists.
    Picture(2, {}, 11);
    Picture(3, {"R"}, 0);
    struct Case {
        int level;
        const char* line;
    };
    // Each case first starts a playable level, so the failing start has a live board to clear
    // away.
    for (const Case& c : {Case{404, "level 404 could not be loaded"}, Case{2, "level 2 has no rows or no columns"},
                          Case{3, "level 3 has no rows or no columns"}}) {
        SCOPED_TRACE(c.level);
        Picture(1, {"RRR"}, 3);
        // The case before ended with the layer switched off, and it must be active again to play
        // level 1.
        layer->gameObject()->SetActive(true);
        StartLevel(1);
        Frames(2);
        ASSERT_NE(BoardState::Current(), nullptr);

        StartLevel(c.level);
        EXPECT_TRUE(LogHas(c.line));
        // The old board is gone as soon as the event returns, while the layer stays active until
        // the following frames.
        EXPECT_EQ(BoardState::Current(), nullptr);
        EXPECT_TRUE(layer->gameObject()->activeSelf());  // home only after the entry
        Frames(2);
        EXPECT_FALSE(layer->gameObject()->activeSelf());
        EXPECT_EQ(layer->tileNode->childCount(), 0);
        EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Home);
    }
}

TEST_F(GameLayerTest, MissingChildrenAreNamedAndTheBoardStillBuilds) {
    // Removes the prefab's layer so that the bare one is the only one, then clears the log so that
    // the messages below come from it. From here on the fixture's layer pointer must not be used.
    engine::DestroyImmediate(layer->gameObject());
    engine::Log::ClearCaptured();
    auto* bare = engine::GameObject::Create("GameLayer")->AddComponent<GameLayer>();
    for (const char* path : {"LevelSceneInfo", "LevelSceneInfo/TopLine", "LeftWall", "ScoreLayer", "Player"})
        EXPECT_TRUE(LogHas(engine::Format("no \"{0}\"", path))) << path;
    Picture(1, {"RRR", "GG"}, 3);
    StartLevel(1);
    Run(2.5f);
    ASSERT_NE(BoardState::Current(), nullptr);
    EXPECT_EQ(BallCount(Board()), 5);
    // Tiles keep the usual nesting of tile, row and tile node even when the tile node was not
    // found in a prefab.
    EXPECT_EQ(Board().GetTileNode(1, 1)->parent()->parent(), bare->tileNode.get());
    // Three centred columns put the outer centres one tile step, 0.51, from the middle.
    EXPECT_NEAR(Board().widthRightMargin, 0.51f, kEps);
}

TEST_F(GameLayerTest, ScoresCombosAndTheStateOfPlay) {
    Picture(1, {"RRR"}, 3);
    StartLevel(1);
    Run(2.5f);

    // The score is added on a later frame: still 0 right after the call, 30 one frame on.
    layer->ShowEliminateScore(30, 0.5f, 1);
    EXPECT_EQ(Board().score, 0);
    Frames(1);
    EXPECT_EQ(Board().score, 30);
    ASSERT_GT(layer->ScoreLayer->childCount(), 0);

    layer->AddCombo();
    layer->ResetCombo();
    layer->AddCombo();
    layer->ResetCombo();
    // ResetCombo right after AddCombo keeps the count, so two combos read as 3. With IsComboState
    // false the same call drops it, and the count reads 1 again.
    EXPECT_EQ(GameLayer::GetComboCount(), 3);
    layer->IsComboState = false;
    layer->ResetCombo();
    EXPECT_EQ(GameLayer::GetComboCount(), 1);

    // Play time counts while in play; a win is taken once and a later state ignored.
    const float played = Board().duration;
    Run(0.5f);
    // The tolerance of 0.03 allows for a frame of 0.02 s more or less at either end.
    EXPECT_NEAR(Board().duration - played, 0.5f, 0.03f);
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
    EXPECT_TRUE(layer->winAnimationSequence.IsActive());
    GameEventBus::Instance().Send(GameEvents::UpdateGameState, static_cast<int>(GameState::Fail));
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
    const float won = Board().duration;
    Run(0.2f);
    // Compared exactly, since no play time at all may be added after the win.
    EXPECT_EQ(Board().duration, won);

    // A scroll waits for the counter.
    layer->needUpdateScroll = true;
    // No board has -5 rows, so finding the real row count here later proves that the scroll wrote
    // it.
    layer->oldRow = -5;
    layer->AddAnmCount();
    Frames(1);
    EXPECT_TRUE(layer->needUpdateScroll);
    // Set directly, because SubAnmCount from 1 would start a fall check that holds the counter for
    // several more frames.
    layer->anmCount = 0;
    Frames(1);
    EXPECT_FALSE(layer->needUpdateScroll);
    EXPECT_EQ(layer->oldRow, layer->GetRows()) << "the scroll ran";

    // The win that blocked later states belongs to the old attempt; a new start must put the state
    // back to Play.
    StartLevel(1);
    EXPECT_EQ(layer->GetGameState(), GameState::Play);
}

}  // namespace
}  // namespace game::testing
