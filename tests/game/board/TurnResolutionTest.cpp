// A turn: a landed shot's match, the hits on its neighbours and the fall of what
// no longer hangs, the timing of elimination runs and fall checks, scores and
// combos, the row scroll and the auto-fall slide, the once-per-turn cover steps,
// the energy rocket's flight, and the watchdog that ends a stalled turn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/board/ScoreConstants.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/RevivePanelOpener.h"

namespace game::testing {
namespace {

using engine::Transform;
using engine::Vector3;

// The tests drive the layer directly instead of through input: Picture draws the board, Begin
// enters it, Land or a direct call starts a turn, and Settle or Run lets frames pass before
// anything is checked.
class TurnResolutionTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        // Set after the base SetUp, so nothing done there can overwrite it.
        GameController::Instance().skipAnimation = true;
    }
    // Looked up through the layer on each call, so it needs a started level and follows whichever
    // layer is current.
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    void Begin(int n) {
        StartLevel(n);
        Run(0.8f);
    }
    // The shooter's current ball, coloured, put into (row, column) as a landed shot.
    ColorBall* Land(int row, int column, BallColorType colour) {
        // The cast is unchecked: the shooter's current ball has to be a ColorBall.
        auto* shot = static_cast<ColorBall*>(Shooter().currentBall());
        shot->UpdateColor(colour);
        // Parenting without keeping the world position, then zeroing the local one, puts the ball
        // exactly on the tile's node wherever the board has scrolled to.
        shot->transform()->SetParent(Board().GetTileNode(row, column), false);
        shot->transform()->SetLocalPosition({0, 0, 0});
        shot->SetRowColumn(row, column);
        // Reopens the turn. With the flag still true from before, Settle could return at once and
        // the checks would read a board on which nothing has happened yet.
        layer->isTurnEndState = false;
        layer->IsComboState = false;
        return shot;
    }
    // Runs until the turn has ended and the board is at rest.
    void Settle(float most = 6) {
        // Gives up silently after `most` seconds, so a test that depends on the turn's end has to
        // check isTurnEndState itself.
        for (float t = 0; t < most && !(layer->isTurnEndState && layer->IsBoardAtRest()); t += kDt) Frames(1);
    }
    // Returns the counter's index, which is what Count takes; every call adds a new listener and a
    // new counter.
    int Listen(const char* name) {
        auto* n = new int(0);  // lives with the test process
        // The lambda copies the pointer and does not capture the fixture, so an event sent after
        // the fixture is gone still writes to live memory.
        GameEventBus::Instance().AddListener(name, [n](EventArgs&) { ++*n; });
        m_counts.push_back(n);
        return static_cast<int>(m_counts.size()) - 1;
    }
    int Count(int listener) const { return *m_counts[static_cast<std::size_t>(listener)]; }

private:
    std::vector<int*> m_counts;
};

// With RRGGG the landed red joins (0,0) and (0,1) into a group of three, and (2,0) loses its only
// support: 3 x 10 + 2 x 10 = 50. With RYGGG the red group is only two, so nothing goes and the
// score stays 0.
TEST_F(TurnResolutionTest, AGroupOfThreeGoesTwoStayAndWhatHungFromItFalls) {
    struct Case {
        const char* name;
        const char* row0;
        bool eliminated;
        int score;  // 3 x 10 for the group, 2 x 10 for the falling ball
    } cases[] = {
        {"three of the landed colour", "RRGGG", true, 50},
        {"two of the landed colour", "RYGGG", false, 0},
    };
    // Picture and Begin must name the same level, so n moves on only in Begin; each case then
    // plays on a level of its own.
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shot lands at (1,0) under (0,0) and (0,1); (2,0) hangs from (1,0) only.
        Picture(n, {c.row0, ".B..", "Y...."}, 5);
        Begin(n++);
        ColorBall* shot = Land(1, 0, BallColorType::Red);
        layer->ResolveLandedBall(shot);
        Settle();
        EXPECT_TRUE(layer->isTurnEndState);
        EXPECT_EQ(Board().GetBall(0, 0) == nullptr, c.eliminated);
        EXPECT_EQ(Board().GetBall(1, 0) == nullptr, c.eliminated);
        EXPECT_EQ(Board().GetBall(2, 0) == nullptr, c.eliminated) << "the ball under the group falls";
        EXPECT_NE(Board().GetBall(1, 1), nullptr) << "a hit plain neighbour stays";
        Run(3);  // the falling ball lands and scores
        EXPECT_EQ(Board().score, c.score);
        // The count reads 1 when no eliminating shot has been made and rises by one with each shot
        // that eliminates.
        EXPECT_EQ(GameLayer::GetComboCount(), c.eliminated ? 2 : 1);
        EXPECT_TRUE(Shooter().inputLockStatus);
    }
}

TEST_F(TurnResolutionTest, OnTheThirdEliminatingShotAFallingBallScoresSixTimes) {
    Picture(1, {"RRGGG", ".B..", "Y...."}, 5);
    Begin(1);
    // Two eliminating shots already made: GetComboCount reads 3 for this one, which multiplies
    // every score below, and 4 once it has eliminated too.
    GameLayer::comboCount = 2;
    ColorBall* shot = Land(1, 0, BallColorType::Red);
    layer->ResolveLandedBall(shot);
    Settle();
    Run(3);
    // The group gives 90 and the falling ball 60. That is six times its base 10: double for
    // falling, times three for the combo.
    EXPECT_EQ(Board().score, 3 * 10 * 3 + 2 * 10 * 3);
    EXPECT_EQ(GameLayer::GetComboCount(), 4);
}

TEST_F(TurnResolutionTest, BallScoresByKind) {
    struct Case {
        BallType kind;
        int score;
    } cases[] = {
        {BallType::Wood, 30}, {BallType::Key, 20}, {BallType::Sub, 20}, {BallType::Gem, 10}, {BallType::BaseColor, 10}};
    // The base score of 10 for a plain ball is what the turn scores in the tests above are
    // multiplied from.
    for (const Case& c : cases) EXPECT_EQ(ScoreConstants::GetBallScore(c.kind), c.score);
}

TEST_F(TurnResolutionTest, AShotWhoseTargetFilledLandsBesideIt) {
    Picture(1, {"GGBGG", "B...", "....."}, 5);
    Begin(1);
    PlayerController& s = Shooter();
    // The target is taken while (1,1) is still empty; the asserts below make sure it really is the
    // tile that gets filled next, or the test would prove nothing.
    s.SetTargetTileInfo(layer->GetTileInfo({NodePosition(1, 1).x, NodePosition(1, 1).y}, 0, 1));
    ASSERT_TRUE(s.targetTileInfo);
    ASSERT_EQ(s.targetTileInfo->row, 1);
    ASSERT_EQ(s.targetTileInfo->column, 1);
    // Something else takes the tile while the shot flies.
    auto* other = BallFactory::CreateBall(BallType::BaseColor)->GetComponent<BaseBall>();
    other->UpdateColor(BallColorType::Blue);
    other->transform()->SetParent(Board().GetTileNode(1, 1), false);
    other->SetRowColumn(1, 1);
    auto* shot = static_cast<ColorBall*>(s.currentBall());
    // Yellow matches none of the green and blue balls, so no group forms and the shot is still on
    // the board when its place is checked.
    shot->UpdateColor(BallColorType::Yellow);
    shot->transform()->SetPosition(NodePosition(1, 1));
    layer->isTurnEndState = false;
    layer->FireUpdateBallPosition(shot, 0, 1);
    EXPECT_EQ(Board().GetBall(1, 1), other);
    // Row and column packed into one number: 11 is (1,1), and with five columns no other tile
    // gives the same value.
    EXPECT_NE(shot->row * 10 + shot->column, 11);
    // The board's slot and the ball's own row and column have to agree after the move to another
    // tile.
    EXPECT_EQ(Board().GetBall(shot->row, shot->column), shot);
    Settle();
    EXPECT_TRUE(layer->isTurnEndState);
}

TEST_F(TurnResolutionTest, ARecycledBallIsNotHitInItsNewUse) {
    Picture(1, {"RRRRR"}, 5);
    Begin(1);
    BaseBall* a = Board().GetBall(0, 0);
    BaseBall* b = Board().GetBall(0, 4);
    // The run holds both pointers, but b's turn comes only after a's step of 0.2 s, which leaves
    // time to reuse it.
    layer->PlayEliminateBallAnimation({a, b}, nullptr, 0.2f);
    // b goes back to its pool and comes out again elsewhere before its turn in the run.
    b->Recycle();
    // The same object at the same address and in the same slot is now a different ball, so the run
    // cannot tell by the pointer alone that its target is gone.
    b->gameObject()->SetActive(true);
    b->Init();
    b->SetRowColumn(0, 4);
    Run(1);
    EXPECT_EQ(Board().GetBall(0, 0), nullptr);
    EXPECT_EQ(Board().GetBall(0, 4), b);
    EXPECT_FALSE(b->isEliminate);
}

TEST_F(TurnResolutionTest, EliminationRunsAndFallChecksKeepTheirTimes) {
    Picture(1,
            {std::string(12, 'R'), std::string(11, 'R'), std::string(12, 'R'), std::string(11, 'R'),
             std::string(12, 'R'), std::string(11, 'R')},
            12);
    Begin(1);
    std::vector<BaseBall*> sixty;
    // The first five rows hold 12 + 11 + 12 + 11 + 12 = 58 balls, so the inner test stops the
    // collecting after two balls of the sixth row.
    for (int r = 0; r < 6 && sixty.size() < 60; ++r)
        for (const auto& slot : Board().GetRowBalls(r))
            if (slot && sixty.size() < 60) sixty.push_back(slot.get());
    ASSERT_EQ(sixty.size(), 60u);
    layer->PlayEliminateBallAnimation(sixty, nullptr, 0.03f);  // 60 x 0.03 > 1.5: step 0.025
    // At 0.025 s a step the sixtieth ball is due at about 1.5 s: 1.46 s is too early and 1.52 s
    // late enough. An uncapped step of 0.03 s would reach it only near 1.8 s.
    Run(1.46f);
    EXPECT_FALSE(sixty.back()->isEliminate);
    Run(0.06f);
    EXPECT_TRUE(sixty.back()->isEliminate);
    EXPECT_EQ(layer->getAnmCount(), 1) << "the last wait of one step";
    Run(0.04f);
    EXPECT_FALSE(layer->canGenerateBomb) << "the fall check started";

    // Step 0 still ends in the fall check; a check that drops nothing skips the 0.5 s.
    Picture(2, {"RRGGG"}, 5);
    Begin(2);
    // Registered after Begin, so events sent while the level is entered are not counted.
    const int scrolled = Listen(GameEvents::ScrollMoveComplete);
    layer->PlayEliminateBallAnimation({Board().GetBall(0, 0)}, nullptr, 0);
    Frames(2);
    EXPECT_FALSE(layer->canGenerateBomb);
    EXPECT_EQ(layer->getAnmCount(), 1);
    // Far shorter than the 0.5 s wait: had the check waited although nothing fell, the counter
    // would still be held here.
    Run(0.16f);
    EXPECT_EQ(Count(scrolled), 1) << "an unchanged row count still posts the scroll's end";
    EXPECT_EQ(layer->getAnmCount(), 0);
}

TEST_F(TurnResolutionTest, TheThirdRingShakesAfterTheNearest) {
    Picture(1, {"GGGGGGG", "GGGGGG", "GGGGGGG", "GGGGGG", "......."}, 7);
    Begin(1);
    ColorBall* shot = Land(4, 3, BallColorType::Red);
    // The tile nodes are measured, not the balls: one row above the shot against three rows above
    // it.
    Transform* near = Board().GetTileNode(3, 3);
    Transform* far = Board().GetTileNode(1, 3);
    const Vector3 nearAt = near->localPosition(), farAt = far->localPosition();
    layer->ShakeAroundLanded(shot, {0, 1, 0});
    // After 0.1 s only the near node has moved; by 0.16 s the far one has as well, which shows the
    // delay between the rings.
    Run(0.1f);
    EXPECT_GT((near->localPosition() - nearAt).magnitude(), 1e-3f);
    EXPECT_LT((far->localPosition() - farAt).magnitude(), 1e-5f);
    Run(0.06f);
    EXPECT_GT((far->localPosition() - farAt).magnitude(), 1e-3f);
    Run(0.5f);
    EXPECT_LT((near->localPosition() - nearAt).magnitude(), 1e-4f) << "back where it was";
    EXPECT_LT((far->localPosition() - farAt).magnitude(), 1e-4f);
}

TEST_F(TurnResolutionTest, SnowBecomesIceThenNothingOverTwoTurns) {
    Picture(1, {"GYGYG", "YGYG"}, 5);
    Begin(1);
    BaseBall* ball = Board().GetBall(1, 1);
    ball->SetBallCover(BallCoverType::Snow);
    for (BallCoverType expected : {BallCoverType::Ice, BallCoverType::None}) {
        // Each pass is one turn without a shot. The flag has to be cleared again, because the pass
        // before left it true; one turn must move the cover one step only, never from Snow
        // straight to None.
        layer->isTurnEndState = false;
        layer->CheckBallFall();
        Settle();
        EXPECT_EQ(ball->ballCoverType, expected);
    }
}

TEST_F(TurnResolutionTest, RowScrollAndAutoFallSpeed) {
    Picture(1, {"GYGYG", "YGYG"}, 5);
    Begin(1);
    layer->maxShowLine = 9;
    EXPECT_EQ(layer->GetRows(), 5) << "two rows scroll as five";
    // The scroll covers the change in rows: 5 now against 3 before is two row pitches, measured
    // below from where the node stood.
    layer->oldRow = 3;
    const float y = layer->levelInfoNode->localPosition().y;
    // The returned value is the scroll's length in seconds, so the 0.6 s run sees it finished.
    EXPECT_FLOAT_EQ(layer->UpdateScroll(), 0.5f);
    Run(0.6f);
    EXPECT_NEAR(layer->levelInfoNode->localPosition().y - y, 2 * GameLayer::kRowPitch, 1e-4f);

    struct Case {
        float given, used;
    } speeds[] = {{0, 0.01f}, {500, 100}, {2, 2}, {-3, 0.01f}};
    // The speed is held between 0.01 and 100: zero and negative values rise to the lower bound,
    // 500 drops to the upper, and 2 passes unchanged.
    for (const Case& c : speeds) EXPECT_FLOAT_EQ(GameLayer::AutoFallSpeed(c.given), c.used) << c.given;
}

TEST_F(TurnResolutionTest, TheAutoFallWatchWarnsThenOffersTheRevive) {
    // A reference into the stored level, so the changes have to be made before Begin starts it.
    LevelInfo& info = Picture(1, {"GYGYG", "YGYG"}, 5);
    info.AutoFall = true;
    // The slowest speed there is, so the slide hardly moves the board between placing it and
    // checking it.
    info.FallSpeed = 0.01f;
    Begin(1);
    ASSERT_TRUE(layer->ScrollTweenFlag);
    Transform* warn = layer->playerController->transform()->Find("DownWarn");
    ASSERT_NE(warn, nullptr);
    const float w = warn->position().y;
    auto putLowestRowAt = [this](float above) {
        // Works out where the lowest row is from the top line and moves the whole level node by
        // the difference. With the row at 3, a goal of 1 and the node at 5, the node goes to 3.
        const float lowest = layer->topEndLine->transform()->position().y - 2 * GameLayer::kRowPitch;
        const float dy = layer->levelInfoNode->position().y;
        // The running slide would otherwise go on writing its own position over the one set here.
        engine::Tweens::Kill(layer->levelInfoNode.get());
        layer->levelInfoNode->SetPosition({0, dy + above - lowest, 0});
    };
    standin::ResetForTests();
    putLowestRowAt(w + 1.5f * GameLayer::kRowPitch);
    Run(0.25f);
    EXPECT_TRUE(warn->gameObject()->activeSelf()) << "between one and two rows above the line";
    EXPECT_TRUE(layer->warnAni);
    EXPECT_EQ(RevivePanelOpener::Offers(), 0);
    putLowestRowAt(w - 1.2f * GameLayer::kRowPitch);  // past one row below the line
    Run(0.25f);
    EXPECT_TRUE(layer->ScrollTweenFail);
    EXPECT_EQ(RevivePanelOpener::Offers(), 1);
}

// An energy rocket flies its arc nose first: at each waypoint it turns (0.1 s)
// to face the next one, so its heading follows the curve; then it blasts and
// releases the turn's counter.
TEST_F(TurnResolutionTest, AnEnergyRocketTurnsToFaceAlongItsArc) {
    Picture(1, {"..Y..", "....", "....."}, 5);
    Begin(1);
    layer->CreateRocketEffectBall({0, -3, 0});
    ASSERT_EQ(layer->RocketBallGos.size(), 1u);
    engine::GameObject* rocket = layer->RocketBallGos[0].get();
    // The raw pointer was taken first, since the list's hold on the rocket ends here, yet the
    // rocket is read until the last line.
    layer->RocketBallGos.clear();
    layer->LaunchEnergyRocket(rocket, 2);
    Vector3 last = rocket->transform()->position();
    float flying = 0, lowest = 180, highest = -180;
    std::vector<float> recent;  // the headings of the last frames
    int checked = 0;
    // The flight is over when the counter is released; the frame limit turns a counter that never
    // is into a failed check below instead of an endless loop.
    for (int i = 0; i < 400 && layer->getAnmCount() > 0; ++i) {
        Frames(1);
        const Vector3 at = rocket->transform()->position();
        const Vector3 step = at - last;
        last = at;
        // A hidden or nearly still rocket has no usable direction. `last` is already updated, so
        // the next step again spans a single frame.
        if (!rocket->activeSelf() || step.magnitude() < 1e-3f) continue;
        flying += kDt;
        // Rotation 0 points the nose up, while atan2 measures from the right: a step straight up
        // gives 90 - 90 = 0, a step to the right -90.
        const float heading = std::atan2(step.y, step.x) * engine::Mathf::Rad2Deg - 90;
        lowest = std::min(lowest, heading);
        highest = std::max(highest, heading);
        recent.push_back(heading);
        if (recent.size() > 8) recent.erase(recent.begin());
        if (flying < 0.25f) continue;  // the first turn, at the first waypoint, takes 0.1 s
        // It faces where it was heading at most a few turns (of 0.1 s) ago.
        float nearest = 180;
        // DeltaAngle compares across the wrap, so 350 and -10 degrees count as the same heading.
        for (float h : recent)
            nearest = std::min(nearest, std::abs(engine::Mathf::DeltaAngle(rocket->transform()->rotationZ(), h)));
        EXPECT_LT(nearest, 15.0f) << "after " << flying << " s";
        ++checked;
    }
    // Guards against a loop that skipped nearly every frame and so passed without checking
    // anything.
    EXPECT_GT(checked, 10);
    EXPECT_GT(highest - lowest, 25.0f) << "the arc bends";
    EXPECT_EQ(layer->getAnmCount(), 0);
    EXPECT_FALSE(rocket->activeSelf()) << "back in its pool";
}

// In each case something the turn waits for never finishes, and only the time limit can end the
// turn. The log line has to name what was held.
TEST_F(TurnResolutionTest, TheWatchdogEndsAStalledTurn) {
    struct Case {
        const char* name;
        const char* held;
        bool leakCounter;
        bool loseFlight;
    } cases[] = {{"a leaked counter", "the counter (1)", true, false},
                 {"a lost add-ball flight", "AddBall (1)", false, true}};
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture(n, {"GYGYG", "YGYG"}, 5);
        Begin(n++);
        engine::Log::ClearCaptured();
        layer->isTurnEndState = false;
        // Raised with no matching release, so the counter can never return to zero by itself.
        if (c.leakCounter) layer->AddAnmCount();
        if (c.loseFlight) {
            layer->AddBall = 1;
            layer->AddBallAimSwitch = true;
        }
        layer->CheckBallFall();
        // Stops one second before the limit, then runs to one second past it, which pins the limit
        // from both sides.
        Run(GameLayer::kWatchdogSeconds - 1);
        EXPECT_FALSE(layer->isTurnEndState);
        Run(2);
        EXPECT_TRUE(layer->isTurnEndState);
        // Exactly one line: the watchdog reports once per stalled turn and not on every frame
        // after it.
        EXPECT_EQ(LogCount("made no progress"), 1);
        EXPECT_TRUE(LogHas(c.held));
        EXPECT_TRUE(Shooter().inputLockStatus);
    }

    // A long legitimate turn (a 60-ball group, its fall and a scroll) never trips it.
    Picture(n,
            {std::string(12, 'R'), std::string(11, 'R'), std::string(12, 'R'), std::string(11, 'R'),
             std::string(12, 'R'), "RGGGGGGGGGG", ".BBBBBBBBBBB", "BBBBBBBBBBB"},
            12);
    Begin(n);
    engine::Log::ClearCaptured();
    // Rows 0 to 4 hold 58 reds and (5,0) one more, so this shot makes the group 60. All the other
    // balls hang below the reds and fall once these are gone.
    ColorBall* shot = Land(6, 0, BallColorType::Red);
    layer->ResolveLandedBall(shot);
    Settle(10);
    EXPECT_TRUE(layer->isTurnEndState);
    EXPECT_EQ(LogCount("made no progress"), 0);
}

}  // namespace
}  // namespace game::testing
