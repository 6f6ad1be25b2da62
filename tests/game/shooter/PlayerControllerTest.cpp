// The shooter: the launch direction through the walls, aiming by pointer and
// the swap by tap, the trace's limits, the queue's cases, the aim line's
// variants, and random shots fired through the real shooter that arrive where
// the trace said.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/render/TextRenderer.h"
#include "game/balls/ColorBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/board/GameLayerFixture.h"
#include "game/shooter/AimLineController.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/RevivePanelOpener.h"

namespace game::testing {
namespace {

using engine::Vector2;
using engine::Vector3;

// Where an unfolded x lands between the wall lines L and R, and how many lines it crossed.
std::pair<float, int> Fold(float x, float L, float R) {
    const float w = R - L;
    const float t = x - L;
    const int k = static_cast<int>(std::floor(t / w));
    const float r = t - static_cast<float>(k) * w;
    return {k % 2 == 0 ? L + r : R - r, std::abs(k)};
}

class PlayerControllerTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        GameController::Instance().skipAnimation = true;  // no entry moves, no target tip
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    void Begin(int n) {
        StartLevel(n);
        Run(0.8f);  // the queue fills
    }
    static Vector2 ScreenOf(Vector3 world) {
        const Vector3 p = UILayers::GameFightCamera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    static void Mouse(engine::InputEvent::Kind kind, Vector2 at) {
        engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        engine::Input::QueueEvent(e);
        Frames(1);
    }
    Vector3 BallAt() { return Shooter().currentBall()->transform()->position(); }

    // The centres of every two touching board balls.
    static std::vector<std::pair<Vector3, Vector3>> TouchingPairs() {
        std::vector<Vector3> centres;
        for (const auto& row : Board().allBallTiles)
            for (const auto& slot : row)
                if (slot) centres.push_back(slot->transform()->position());
        std::vector<std::pair<Vector3, Vector3>> pairs;
        for (std::size_t i = 0; i < centres.size(); ++i)
            for (std::size_t j = i + 1; j < centres.size(); ++j)
                if ((centres[i] - centres[j]).magnitude() < 0.52f) pairs.emplace_back(centres[i], centres[j]);
        return pairs;
    }
    // Whether segment pq properly crosses segment ab.
    static bool Crosses(Vector3 p, Vector3 q, Vector3 a, Vector3 b) {
        auto side = [](Vector3 o, Vector3 u, Vector3 v) {
            return (u.x - o.x) * (v.y - o.y) - (u.y - o.y) * (v.x - o.x);
        };
        const float d1 = side(a, b, p), d2 = side(a, b, q), d3 = side(p, q, a), d4 = side(p, q, b);
        return d1 * d2 < 0 && d3 * d4 < 0;
    }
};

TEST(LaunchVector, UnfoldsTheWallsOnceForEachBounce) {
    const float L = -2.55f, R = 2.55f;
    const Vector3 start{0.3f, -2.3f, 0};
    struct Case {
        int n;
        bool leftFirst;
        float targetX;
    };
    for (const Case& c : {Case{0, false, 1.2f}, Case{1, true, 1.2f}, Case{1, false, -0.7f}, Case{2, true, 2.0f},
                          Case{2, false, -2.1f}, Case{5, true, 0.0f}}) {
        SCOPED_TRACE(::testing::Message() << c.n << (c.leftFirst ? " left" : " right") << " " << c.targetX);
        const Vector3 target{c.targetX, 3.0f, 0};
        const Vector3 d = PlayerController::CalculateLaunchVector(c.n, c.leftFirst, start, target, L, R);
        EXPECT_NEAR(d.magnitude(), 1, 1e-5f);
        EXPECT_EQ(d.x<0, c.n> 0 && c.leftFirst) << "first wall";
        // Straight on through the unfolded walls: back between them it ends on the target after n bounces.
        const float unfoldedX = start.x + d.x / d.y * (target.y - start.y);
        const auto [x, crossings] = Fold(unfoldedX, L, R);
        EXPECT_NEAR(x, c.targetX, 1e-3f);
        EXPECT_EQ(crossings, c.n);
    }
    EXPECT_NEAR(PlayerController::CalculateLaunchVector(1, true, {0, 0, 0}, {1, 1, 0}, L, R).x,
                (2 * L - 1) / std::hypot(2 * L - 1, 1.0f), 1e-5f);
    EXPECT_EQ(PlayerController::CalculateLaunchVector(0, false, start, start, L, R), Vector3::zero());
}

TEST_F(PlayerControllerTest, InputOpensOnceTheShooterHasRisenAndTheTargetTipHasGone) {
    GameController::Instance().skipAnimation = false;
    Picture(1, {"RRRRRRRRRRR", "YYYYYYYYYY"}, 11);
    StartLevel(1);
    PlayerController& s = Shooter();
    EXPECT_FALSE(s.initFlag);
    ASSERT_EQ(s.shooterBalls.size(), 2u);
    float waited = 0;
    while (engine::GameObject::Find("LevelTargetTip") == nullptr && waited < 3) {
        EXPECT_FALSE(s.CheckInputState());
        Frames(1);
        waited += kDt;
    }
    ASSERT_NE(engine::GameObject::Find("LevelTargetTip"), nullptr);
    EXPECT_TRUE(s.initFlag);
    EXPECT_FALSE(s.inputLockStatus) << "closed while the tip shows";
    Run(1.6f);
    EXPECT_EQ(engine::GameObject::Find("LevelTargetTip"), nullptr);
    EXPECT_TRUE(s.CheckInputState());
    // The queue rests on p0 and p11.
    EXPECT_EQ(s.shooterBalls[0]->transform()->localPosition(), s.ballMovePoints[0]->localPosition());
    EXPECT_EQ(s.shooterBalls[1]->transform()->localPosition(), s.ballMovePoints[11]->localPosition());
}

TEST_F(PlayerControllerTest, PointerAimsAboveTheCancelLineAndATapOnTheShooterSwaps) {
    Picture(1, {"RRRRRRRRRRR", "YYYYYYYYYY"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    ASSERT_TRUE(s.CheckInputState());
    ASSERT_EQ(s.shooterBalls.size(), 2u);
    const Vector3 ball = BallAt();
    struct Case {
        float above;
        bool aims;
    };
    for (const Case& c : {Case{0.4f - 1e-4f, false}, Case{0.41f, true}, Case{-1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.above);
        Mouse(engine::InputEvent::Kind::MouseDown, ScreenOf({ball.x + 0.5f, ball.y + c.above, 0}));
        EXPECT_EQ(s.playerState == PlayerState::aim, c.aims);
        EXPECT_EQ(s.aimFlag, c.aims);
        s.CancelAim();
        Mouse(engine::InputEvent::Kind::MouseMove, ScreenOf({ball.x + 0.5f, ball.y - 2, 0}));
        Mouse(engine::InputEvent::Kind::MouseUp, ScreenOf({ball.x + 0.5f, ball.y - 2, 0}));
    }

    // A tap on the shooter: 29 px of drag swaps, 30 px does not.
    for (float drag : {29.0f, 30.0f}) {
        SCOPED_TRACE(drag);
        Run(0.4f);
        ASSERT_TRUE(s.CheckInputState());
        BaseBall* first = s.currentBall();
        const Vector2 press = ScreenOf(ball);
        Mouse(engine::InputEvent::Kind::MouseDown, press);
        Mouse(engine::InputEvent::Kind::MouseUp, {press.x + drag, press.y});
        EXPECT_EQ(s.currentBall() != first, drag < 30) << "swapped";
        EXPECT_EQ(Board().ActionNum, 20 + 0) << "no shot";
    }
}

// A swap brings the second ball's colour to the front and sends the current one back, by tap or by call.
TEST_F(PlayerControllerTest, ASwapBringsTheSecondColourToTheFront) {
    Picture(1, {"RRRRRBBBBBB", "RRRRRBBBBB"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    ASSERT_EQ(s.shooterBalls.size(), 2u);
    for (bool byTap : {true, false, true}) {
        SCOPED_TRACE(byTap);
        Run(0.4f);
        ASSERT_TRUE(s.CheckInputState());
        const BallColorType first = s.currentBall()->ballColorType, second = s.GetSecondBall()->ballColorType;
        ASSERT_NE(first, second);
        // Aimed at the board first, then let go of the aim.
        s.GuideAim({BallAt().x + 0.2f, BallAt().y + 3, 0});
        s.CancelAim();
        if (byTap) {
            const Vector2 press = ScreenOf(BallAt());
            Mouse(engine::InputEvent::Kind::MouseDown, press);
            Mouse(engine::InputEvent::Kind::MouseUp, press);
        } else {
            s.ExchangeBall();
        }
        Run(0.4f);
        EXPECT_EQ(s.currentBall()->ballColorType, second);
        EXPECT_EQ(s.GetSecondBall()->ballColorType, first);
        EXPECT_EQ(Board().ActionNum, 20) << "no shot";
    }

    // The advance after a turn holds input from its start: a swap in its wait would be rotated away.
    s.GetNextBall();
    EXPECT_TRUE(s.isExchangeBallAnimation);
    EXPECT_FALSE(s.CheckInputState());
    Run(0.7f);
    EXPECT_FALSE(s.isExchangeBallAnimation);
    EXPECT_TRUE(s.CheckInputState());
}
TEST_F(PlayerControllerTest, TheTraceStopsAtTenRaysAndARocketCastsOne) {
    Picture(1, {"RRRRRRRRRRR"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    const Vector3 ball = BallAt();
    // Nearly level: ten bounces between the walls never reach the board.
    s.GuideAim({ball.x + 100, ball.y + 1, 0});
    EXPECT_EQ(s._renderPoints.size(), 11u);
    EXPECT_FALSE(s.targetTileInfo.has_value());
    for (std::size_t i = 1; i < s._renderPoints.size(); ++i)
        EXPECT_NEAR(std::abs(s._renderPoints[i].x), Board().widthRightMargin, 1e-3f) << i;

    s.currentBall()->SetSkill(SkillType::Rocket);
    s.GuideAim({ball.x + 100, ball.y + 1, 0});
    EXPECT_EQ(s._renderPoints.size(), 2u);
    EXPECT_EQ(s.maxReflectTimes, 1);

    // Straight up at the board: the tile under the hit ball.
    s.currentBall()->SetSkill(SkillType::None);
    const Vector3 above = NodePosition(0, 5);
    s.GuideAim({ball.x, above.y, 0});
    ASSERT_TRUE(s.targetTileInfo.has_value());
    EXPECT_EQ(s.targetTileInfo->row, 1);
    EXPECT_EQ(Board().GetBall(s.targetTileInfo->row, s.targetTileInfo->column), s.currentBall());
    s.CancelAim();
}

TEST_F(PlayerControllerTest, TheQueueRefusesAFifthKeepsColoursOnTheBoardAndChargesPlainShots) {
    Picture(1, {"RRRRRBBBBBB", "RRRRRBBBBB"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    ASSERT_EQ(s.shooterBalls.size(), 2u);
    EXPECT_NE(s.AddShooterBall(false), nullptr);
    EXPECT_NE(s.AddShooterBall(false), nullptr);
    EXPECT_EQ(s.shooterBalls.size(), 4u);
    EXPECT_EQ(s.AddShooterBall(false), nullptr);
    EXPECT_EQ(s.shooterBalls.size(), 4u);

    // Red, red, red on a red and blue board: the second turns blue, the third takes a board colour.
    for (auto& ball : s.shooterBalls) ball->UpdateColor(BallColorType::Red);
    s.RefreshQueueColors();
    EXPECT_EQ(s.shooterBalls[0]->ballColorType, BallColorType::Red);
    EXPECT_EQ(s.shooterBalls[1]->ballColorType, BallColorType::Blue);
    for (std::size_t i = 2; i < 4; ++i) {
        const BallColorType c = s.shooterBalls[i]->ballColorType;
        EXPECT_TRUE(c == BallColorType::Red || c == BallColorType::Blue) << i;
    }

    // Plain and bomb shots cost a move, the other skills none.
    struct Case {
        SkillType skill;
        int cost;
    };
    for (const Case& c : {Case{SkillType::None, 1}, Case{SkillType::Rainbow, 0}, Case{SkillType::Thunderbolt, 0},
                          Case{SkillType::Javelin, 0}, Case{SkillType::Rocket, 0}, Case{SkillType::Bomb, 1}}) {
        SCOPED_TRACE(static_cast<int>(c.skill));
        Run(0.4f);
        ASSERT_FALSE(s.shooterBalls.empty());
        s.currentBall()->SetSkill(c.skill);
        const int before = Board().ActionNum;
        const Vector3 ball = BallAt();
        s.GuideAim({ball.x + 0.2f, ball.y + 3, 0});
        s.FireCurrentBall();
        EXPECT_EQ(Board().ActionNum, before - c.cost);
        EXPECT_FALSE(s.inputLockStatus);
        s.inputLockStatus = true;
    }
}

TEST_F(PlayerControllerTest, TheAimLineDrawsEachSegmentInTheBallsVariant) {
    Picture(1, {"RRRRRRRRRRR"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    AimLineController& line = *s.aimLineController;
    BaseBall* ball = s.currentBall();
    auto shown = [](engine::Transform* parent) {
        std::string names;
        for (engine::Transform* c : parent->children())
            if (c->gameObject()->activeSelf()) names += c->gameObject()->name() + " ";
        return names;
    };

    std::vector<Vector3> one{{0, 0, 0}};
    line.ShowAimLine(ball, one, one[0]);
    for (engine::Transform* seg : line.trans_AimLine->children()) EXPECT_FALSE(seg->gameObject()->activeSelf());
    for (engine::Transform* marker : line.trans_Particle->children()) EXPECT_EQ(marker->position().x, 1000);

    ball->UpdateColor(BallColorType::Blue);
    std::vector<Vector3> path{{0, -2, 0}, {2.5f, 0, 0}, {0, 2, 0}};
    line.ShowAimLine(ball, path, path[0]);
    ASSERT_GE(line.trans_AimLine->childCount(), 2);
    engine::Transform* seg = line.trans_AimLine->GetChild(1);
    EXPECT_EQ(shown(seg), "fx2_line_Blue ");
    EXPECT_EQ(shown(line.trans_Particle->GetChild(0)->Find(AimParticle::kRoot)), "fx_fuzhuX_Blue ");
    EXPECT_NEAR(seg->localScale().y * line.lineSize, std::hypot(2.5f, 2.0f), 1e-4f);
    EXPECT_EQ(line.trans_Particle->GetChild(1)->position(), (Vector3{0, 2, 0}));

    ball->SetSkill(SkillType::Bomb);
    line.ShowAimLine(ball, path, path[0]);
    EXPECT_EQ(shown(line.trans_AimLine->GetChild(0)), "fx2_line ");
    EXPECT_EQ(shown(line.trans_Particle->GetChild(0)->Find(AimParticle::kRoot)), "fx_fuzhuX ");

    // A Rocket's one segment: four times the ray, twice as wide, the point moved with it.
    ball->SetSkill(SkillType::Rocket);
    std::vector<Vector3> rocket{{0, -2, 0}, {0, -1, 0}};
    line.ShowAimLine(ball, rocket, rocket[0]);
    EXPECT_EQ(rocket[1], (Vector3{0, 2, 0}));
    EXPECT_NEAR(line.trans_AimLine->GetChild(0)->localScale().y * line.lineSize, 4, 1e-4f);
    EXPECT_EQ(line.trans_AimLine->GetChild(0)->localScale().x, 2);
    EXPECT_EQ(shown(line.trans_AimLine->GetChild(0)), "Ef_dj_hj_line ");
}

TEST_F(PlayerControllerTest, AimingPreviewsTheGroupLiftsAnInvisibleBallAndOpensHelmets) {
    auto markers = [] {
        int n = 0;
        for (const auto& go : EffectAnimation::Instance->BallSelectEffectPool->generatedPrefabs())
            if (go && go->activeSelf()) ++n;
        return n;
    };
    // The target (1, 0) under row 0: two red neighbours preview, one does not.
    struct Case {
        const char* row0;
        int shown;
    };
    int n = 1;
    for (const Case& c : {Case{"RRYYYYYYYYY", 2}, Case{"RYYYYYYYYYY", 0}}) {
        SCOPED_TRACE(c.row0);
        Picture(n, {c.row0, "..........", "..........."}, 11);
        Begin(n++);
        PlayerController& s = Shooter();
        s.currentBall()->UpdateColor(BallColorType::Red);
        const Vector3 tile = NodePosition(1, 0);
        s.GuideAim({tile.x, tile.y + 0.1f, 0});
        ASSERT_TRUE(s.targetTileInfo.has_value());
        ASSERT_EQ(s.targetTileInfo->row, 1);
        ASSERT_EQ(s.targetTileInfo->column, 0);
        EXPECT_EQ(markers(), c.shown);
        s.CancelAim();
    }

    // An invisible-open ball in the target cell is lifted out and put back; a helmet next to it opens and closes.
    Picture(n, {"RRYYYYYYYYY", "B.........", "..........."}, 11);
    Begin(n);
    PlayerController& s = Shooter();
    BaseBall* hidden = Board().GetBall(1, 0);
    hidden->ballCoverType = BallCoverType::InvisibilityOpen;
    hidden->CloseCircleCollider();
    BaseBall* helmet = Board().GetBall(0, 1);
    helmet->SetBallCover(BallCoverType::HelmetClose);
    const Vector3 tile = NodePosition(1, 0);
    s.GuideAim({tile.x, tile.y + 0.1f, 0});
    ASSERT_TRUE(s.targetTileInfo.has_value());
    EXPECT_EQ(s.targetTileInfo->column, 0);
    EXPECT_EQ(s.temporaryBall.get(), hidden);
    EXPECT_EQ(Board().GetBall(1, 0), s.currentBall());
    EXPECT_EQ(helmet->ballCoverType, BallCoverType::HelmetOpen);
    const Vector3 far = NodePosition(0, 9);
    s.GuideAim({far.x, far.y - 0.3f, 0});
    ASSERT_TRUE(s.targetTileInfo.has_value());
    EXPECT_EQ(s.targetTileInfo->row, 1);
    EXPECT_GE(s.targetTileInfo->column, 8);
    EXPECT_EQ(s.temporaryBall.get(), nullptr);
    EXPECT_EQ(Board().GetBall(1, 0), hidden);
    EXPECT_EQ(hidden->row, 1);
    EXPECT_EQ(helmet->ballCoverType, BallCoverType::HelmetClose);
    s.CancelAim();
}

TEST_F(PlayerControllerTest, ATraceHitOnABallsChildColliderCountsAsThatBall) {
    Picture(1, {"RRRRRRRRRRR"}, 11);
    Begin(1);
    PlayerController& s = Shooter();
    BaseBall* big = Board().GetBall(0, 5);
    // A large ball's extra collider, reaching down under its own tile.
    auto* extra = engine::GameObject::Create("ExpandCollider");
    extra->transform()->SetParent(big->transform(), false);
    extra->transform()->SetLocalPosition({0, -0.6f, 0});
    extra->AddComponent<engine::CircleCollider2D>()->SetRadius(0.27f);
    Frames(1);
    const Vector3 at = big->transform()->position();
    s.GuideAim({at.x, at.y, 0});
    EXPECT_EQ(s.targetBall.get(), big);
    ASSERT_TRUE(s.targetTileInfo.has_value()) << "a target, not ten passes on the same ray";
    EXPECT_EQ(s._renderPoints.size(), 2u);
    s.CancelAim();
}

TEST_F(PlayerControllerTest, TheQueueAdvancesAfterEachTurnAndOffersTheReviveOnlyWithoutAWin) {
    auto fire = [this] {
        PlayerController& s = Shooter();
        const Vector3 ball = BallAt();
        s.GuideAim({ball.x + 0.3f, ball.y + 3, 0});
        s.FireCurrentBall();
    };
    struct Case {
        const char* name;
        int moves;  // before the shot
        bool won;
        std::size_t queue;  // after the advance
        int offers;
    };
    int n = 1;
    for (const Case& c : {Case{"moves left", 5, false, 2, 0}, Case{"one move left", 2, false, 1, 0},
                          Case{"no move left", 1, false, 1, 1}, Case{"no move left, won", 1, true, 2, 0}}) {
        SCOPED_TRACE(c.name);
        Picture(n, {"RRRRRBBBBBB"}, 11).ActionNumber = c.moves;
        Begin(n++);
        standin::ResetForTests();
        PlayerController& s = Shooter();
        BaseBall* second = s.GetSecondBall();
        fire();
        EXPECT_EQ(Board().ActionNum, c.moves - 1);
        if (c.won) GameEventBus::Instance().Send(GameEvents::UpdateGameState, GameState::Win);
        Run(1.6f);  // the shot lands, the turn ends and the queue advances
        EXPECT_EQ(s.shooterBalls.size(), c.queue);
        if (!c.won) {
            EXPECT_EQ(s.currentBall(), second) << "the next ball moved up";
            EXPECT_EQ(s.currentBall()->transform()->localPosition(), s.ballMovePoints[0]->localPosition());
        }
        EXPECT_EQ(RevivePanelOpener::Offers(), c.offers);
        if (c.offers > 0) {
            EXPECT_FALSE(s.inputLockStatus);
        }
    }

    // A bomb leaves the front of the queue; the advance after it does not rotate.
    Picture(n, {"RRRRRBBBBBB"}, 11);
    Begin(n++);
    PlayerController& s = Shooter();
    BaseBall* second = s.GetSecondBall();
    const BallColorType kept = second->ballColorType;
    s.currentBall()->SetSkill(SkillType::Bomb);
    fire();
    EXPECT_TRUE(Board().lastFireIsBomb);
    ASSERT_EQ(s.shooterBalls.size(), 1u);
    EXPECT_EQ(s.currentBall(), second);
    Run(1.6f);  // the turn ends
    EXPECT_EQ(s.currentBall(), second);
    EXPECT_EQ(second->ballColorType, kept);

    // While a skill waits in the shooter the counter shows one more; cancelling shows the moves again.
    const int moves = Board().ActionNum;
    GameEventBus::Instance().Send(GameEvents::UseSkill, SkillType::Rainbow);
    EXPECT_EQ(s.playerActionNumText->text(), std::to_string(moves + 1));
    EXPECT_EQ(s.currentBall()->skillType, SkillType::Rainbow);
    GameEventBus::Instance().Send(GameEvents::CancelUseSkill);
    EXPECT_EQ(s.playerActionNumText->text(), std::to_string(moves));
    EXPECT_EQ(s.currentBall()->skillType, SkillType::None);

    // A revive of five moves with one ball in a two-ball queue adds one ball and five moves.
    // Its trail flies to the shooter and bursts there.
    GameEventBus::Instance().Send(GameEvents::ReviveAddBall, 5, SkillType::None);
    EXPECT_TRUE(s.isReviveAnimation);
    EXPECT_NE(engine::GameObject::Find("Ef_fuHuo_trail"), nullptr);
    Run(1);
    EXPECT_EQ(engine::GameObject::Find("Ef_fuHuo_trail"), nullptr);
    engine::GameObject* boom = engine::GameObject::Find("Ef_fuHuo_boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_NEAR((boom->transform()->position() - s.transform()->position()).magnitude(), 0, 1e-4f);
    Run(2);
    EXPECT_EQ(engine::GameObject::Find("Ef_fuHuo_boom"), nullptr);
    EXPECT_FALSE(s.isReviveAnimation);
    EXPECT_EQ(Board().ActionNum, moves + 5);
    EXPECT_EQ(s.shooterBalls.size(), 2u);
}

// A PolygonRotate level is won only after the gravity ball's collect run, which starts
// when at most one ball is left to clear: out of moves then is no lost level.
TEST_F(PlayerControllerTest, OutOfMovesInAPolygonRotateLevelOffersNoReviveWhileItsWinIsOnItsWay) {
    struct Case {
        const char* row0;
        int offers;
    };
    int n = 1;
    for (const Case& c : {Case{"R..........", 0}, Case{"RB.........", 1}}) {
        SCOPED_TRACE(c.row0);
        Picture(n, {c.row0}, 11, LevelMode::PolygonRotate);
        Begin(n++);
        standin::ResetForTests();
        PlayerController& s = Shooter();
        Board().ActionNum = 0;
        s.GetNextBall();
        Run(0.8f);
        EXPECT_EQ(RevivePanelOpener::Offers(), c.offers);
        EXPECT_EQ(s.inputLockStatus, c.offers == 0);
    }
}

TEST_F(PlayerControllerTest, ARestartEndsTheOldAttemptsAdvanceAndRevive) {
    Picture(1, {"RRRRRBBBBBB"}, 11).ActionNumber = 1;
    Begin(1);
    standin::ResetForTests();
    PlayerController& s = Shooter();
    const Vector3 ball = BallAt();
    s.GuideAim({ball.x + 0.3f, ball.y + 3, 0});
    s.FireCurrentBall();
    s.GetNextBall();                        // would offer the revive at 0 moves
    s.OnReviveAddBall(5, SkillType::None);  // would add five moves
    Frames(1);
    StartLevel(1);
    BaseBall* current = s.currentBall();
    Run(2);
    EXPECT_EQ(RevivePanelOpener::Offers(), 0);
    EXPECT_EQ(Board().ActionNum, 1);
    EXPECT_EQ(s.currentBall(), current);
    EXPECT_FALSE(s.isReviveAnimation);
    EXPECT_TRUE(s.CheckInputState());
}

TEST_F(PlayerControllerTest, AShortTrackOrNoCameraIsLoggedAndTheShooterCarriesOn) {
    Picture(1, {"RRRRRRRRRRR"}, 11);
    PlayerController& s = Shooter();
    s.ballMovePoints.resize(9);
    Begin(1);
    EXPECT_EQ(LogCount("the track has 9 of 16 points; the queue rests at p0"), 1);
    for (const auto& ball : s.shooterBalls)
        EXPECT_EQ(ball->transform()->localPosition(), s.ballMovePoints[0]->localPosition());

    const Vector3 ball = BallAt();
    s.GuideAim({ball.x + 1, ball.y + 3, 0});
    const Vector3 dir = s.shooterDir;
    UILayers::GameFightCamera.reset();
    Mouse(engine::InputEvent::Kind::MouseDown, {10, 10});
    Mouse(engine::InputEvent::Kind::MouseMove, {700, 20});
    EXPECT_EQ(s.shooterDir, dir);
    EXPECT_EQ(LogCount("no fight camera"), 1);
}

TEST_F(PlayerControllerTest, NoBallsNodeIsLoggedAndTheQueueRestsAtP0UnderTheShooter) {
    Picture(1, {"RRRRRRRRRRR"}, 11);
    PlayerController& s = Shooter();
    engine::DestroyImmediate(s.transform()->Find("Balls")->gameObject());
    Begin(1);
    StartLevel(1);
    Run(0.8f);
    EXPECT_EQ(LogCount("the track has 16 of 16 points and no \"Balls\"; the queue rests at p0"), 1);
    ASSERT_EQ(s.shooterBalls.size(), 2u);
    for (const auto& ball : s.shooterBalls) {
        EXPECT_EQ(ball->transform()->parent(), s.transform());
        EXPECT_EQ(ball->transform()->localPosition(), s.ballMovePoints[0]->localPosition());
    }
    EXPECT_TRUE(s.CheckInputState());
}

// Random aims on random boards, each fired through the shooter by pointer and
// each turn played out (matches, falls, scrolls), so later aims meet a board
// changed by real turns: the shot arrives on the tile the trace chose and is
// placed there, never slips between two touching balls and never passes the
// wall line. A failure names the seed, the round, the board and the aim to
// replay it.
TEST_F(PlayerControllerTest, RandomShotsArriveWhereTheTraceSaid) {
    constexpr uint32_t kSeed = 20261230;
    constexpr int kBoards = 200, kAimsPerBoard = 10;
    engine::RandomStream rng(kSeed);
    int arrived = 0;
    for (int round = 0; round < kBoards; ++round) {
        const int columns = rng.Range(8, 13);
        const int rows = rng.Range(2, 8);
        std::vector<std::string> picture;
        std::string board;
        for (int r = 0; r < rows; ++r) {
            std::string row;
            for (int c = 0; c < (r % 2 == 0 ? columns : columns - 1); ++c)
                row += rng.value() < 0.2f ? '.' : "RYGB"[rng.Range(0, 4)];
            picture.push_back(row);
            board += "\n  " + row;
        }
        Picture(100 + round, picture, columns);
        Begin(100 + round);
        PlayerController& s = Shooter();
        for (int shotNo = 0; shotNo < kAimsPerBoard; ++shotNo) {
            if (layer->GetGameState() != GameState::Play || BallCount(Board()) == 0) break;
            ASSERT_TRUE(s.CheckInputState());
            const auto pairs = TouchingPairs();
            const Vector3 ball = BallAt();
            const float angle = rng.Range(12.0f, 168.0f) * 3.14159265f / 180;
            const Vector3 aim{ball.x + std::cos(angle) * 3, ball.y + std::sin(angle) * 3, 0};
            SCOPED_TRACE(::testing::Message()
                         << "seed " << kSeed << ", round " << round << ", shot " << shotNo << ", aim (" << aim.x << ", "
                         << aim.y << "), " << columns << " columns:" << board);
            Mouse(engine::InputEvent::Kind::MouseDown, ScreenOf(aim));
            const std::optional<TilePosition> tile = s.targetTileInfo;
            Mouse(engine::InputEvent::Kind::MouseUp, ScreenOf(aim));
            ColorBall* shot =
                Board().lastFireBall ? Board().lastFireBall->gameObject()->GetComponent<ColorBall>() : nullptr;
            ASSERT_NE(shot, nullptr);
            for (int i = 0; i < 200 && shot->move; ++i) {
                const Vector3 before = shot->transform()->position();
                const float dirX = shot->sendDirection.x;
                Frames(1);
                const Vector3 after = shot->transform()->position();
                ASSERT_LE(std::abs(after.x), Board().widthRightMargin + 1e-3f);
                if (shot->sendDirection.x != dirX) continue;  // folded at a wall within the frame
                for (const auto& [a, b] : pairs)
                    ASSERT_FALSE(Crosses(before, after, a, b))
                        << "slipped between (" << a.x << ", " << a.y << ") and (" << b.x << ", " << b.y << ") from ("
                        << before.x << ", " << before.y << ") to (" << after.x << ", " << after.y << "), target "
                        << (tile ? tile->row : -1) << ", " << (tile ? tile->column : -1);
            }
            if (tile) {
                ++arrived;
                EXPECT_FALSE(shot->move);
                ASSERT_TRUE(shot->gameObject()->activeSelf()) << "lost off the top";
                EXPECT_NEAR(shot->transform()->position().x, tile->position.x, 1e-4f);
                EXPECT_NEAR(shot->transform()->position().y, tile->position.y, 1e-4f);
                // Placed in that tile, alone.
                EXPECT_EQ(shot->row, tile->row);
                EXPECT_EQ(shot->column, tile->column);
                EXPECT_EQ(Board().GetBall(tile->row, tile->column), shot);
            }
            // The turn plays out and ends by itself (the queue advances); input reopens.
            for (int i = 0; i < 600 && !(layer->isTurnEndState && layer->IsBoardAtRest()); ++i) Frames(1);
            ASSERT_TRUE(layer->isTurnEndState) << "the turn ended";
            Run(0.7f);
        }
    }
    EXPECT_GT(arrived, kBoards * kAimsPerBoard / 2);
}

}  // namespace
}  // namespace game::testing
