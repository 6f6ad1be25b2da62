// The level scene's effect object: which pool each operation takes from, what
// it shows and when the effect goes back; the boom cap, the add-ball flights,
// the highlights, the free-item queue and the spark tint; restarts and bad data.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/balls/BallLinks.h"
#include "game/balls/effects/EffectsFixture.h"
#include "game/balls/effects/curves/BezierCurve.h"
#include "game/balls/effects/texts/EliminateScore.h"

using namespace game;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;
using game::testing::EffectsTest;
using game::testing::FakeBoard;

namespace {

// False for a null object, for a missing child and for a child switched off, so a false result
// does not prove that the child exists. It reads the child's own flag, which stays meaningful
// while the effect around it is inactive.
bool ChildActive(GameObject* go, const std::string& name) {
    Transform* t = go ? go->transform()->Find(name) : nullptr;
    return t && t->gameObject()->activeSelf();
}

// Makes the board before the effects object, so that the board link is in place when the effects
// start. MakeEffects also steps one frame, so each test begins with bound and filled pools.
class EffectAnimationTest : public EffectsTest {
protected:
    void SetUp() override {
        EffectsTest::SetUp();
        Board();
        fx = MakeEffects();
        // A fatal failure in SetUp keeps the test body from running with a null fx.
        ASSERT_NE(fx, nullptr);
    }
    // Not owned: the component goes with its game object, which some tests destroy themselves.
    EffectAnimation* fx = nullptr;
};

// One row of the table below. The pool is a pointer to member, because the table names a field
// while the object that holds it is made anew for each test.
struct OpCase {
    const char* name;
    std::function<void(EffectAnimation&)> run;
    EffectAnimation::PoolRef EffectAnimation::*pool;
    const char* shown;  // a child that must be on, or nothing
    float returnAfter;  // seconds; below 0: kept by the caller
};

TEST_F(EffectAnimationTest, EachOperationTakesItsPoolShowsItsChildAndReturnsOnTime) {
    using E = EffectAnimation;
    // Each row plays at (1, 2), so the loop can check one position for all of them. The web row
    // names the ice pool on purpose: that operation draws from it.
    const std::vector<OpCase> cases = {
        {"colour burst", [](E& e) { e.ShowColorBallEliminateEffect(1, 2, BallColorType::Blue); },
         &E::ColorBallEliminateEffectPool, "fx1_ball_Blue", 1},
        {"white boom", [](E& e) { e.ShowWhiteBoomEffect(1, 2); }, &E::WhiteBoomEffectPool, nullptr, 1},
        {"cloud", [](E& e) { e.ShowCloudBallEffectPool(1, 2); }, &E::CloudBallEffectPool, nullptr, 1},
        {"spider web uses ice", [](E& e) { e.ShowSpiderWebCoverEffect(1, 2); }, &E::IecCoverEffectPool, nullptr, 1},
        {"arrows", [](E& e) { e.ShowArrowsBallEffect(1, 2, 30); }, &E::ArrowsBallEffectPool, nullptr, 1},
        {"energy ball scaled", [](E& e) { e.ShowEnergyBallEffectPool(1.0f, 2.0f, 0.75f); }, &E::EnergyBallEffectPool,
         nullptr, 1},
        {"net cover", [](E& e) { e.ShowNetCoverEffect(1, 2); }, &E::NetCoverEffectPool, nullptr, 2},
        {"add-or-subtract", [](E& e) { e.ShowSubBallBoomEffect(1, 2); }, &E::SubBallBoomEffectPool, nullptr, 2},
        {"thunderbolt", [](E& e) { e.PlayThunderboltEffect(1, 2); }, &E::ThunderboltEffectPool, nullptr, 2},
        {"rocket flash", [](E& e) { e.ShowRocketEffectPool(1, 2, -90); }, &E::RocketEffectPool, "Ef_dj_hj", 2},
        {"stone", [](E& e) { e.ShowStoneBallEffectPool(1, 2); }, &E::StoneBallEffectPool, nullptr, 4},
        {"air bubble", [](E& e) { e.ShowAirBubbleBallEffectPool(1, 2); }, &E::AirBubbleBallEffectPool, nullptr, 4},
        {"rainbow boom", [](E& e) { e.ShowRainbowBoomEffect(1, 2); }, &E::RainbowEffectPool, "boom", 5},
        {"pocket", [](E& e) { e.ShowPocketBallEffect(1, 2); }, &E::PocketBallEffectPool, nullptr, 0.8f},
        {"lava trail", [](E& e) { e.ShowLavaTrailEffect(1, 2); }, &E::LavaTrailEffectPool, nullptr, -1},
        {"elf", [](E& e) { e.ShowElfCoverEffect(1, 2); }, &E::ElfCoverEffectPool, nullptr, -1},
        {"energy rocket", [](E& e) { e.ShowEnergyRocketEffect(1, 2); }, &E::EnergyRocketEffectPool, nullptr, -1},
        {"ball select", [](E& e) { e.ShowBallSelectEffect(1, 2); }, &E::BallSelectEffectPool, nullptr, -1},
    };
    for (const OpCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*fx);
        const auto& pool = fx->*c.pool;
        // Read before a frame has passed: the effect must be out, active and in place as soon as
        // the call returns.
        GameObject* go = LastOut(pool);
        ASSERT_NE(go, nullptr);
        EXPECT_TRUE(go->activeSelf());
        EXPECT_EQ(go->transform()->position(), Vector3(1, 2, 0));
        if (c.shown) {
            EXPECT_TRUE(ChildActive(go, c.shown));
        }
        if (c.returnAfter < 0) {
            // Six seconds is longer than the longest timed return in the table, five.
            Run(6);
            EXPECT_TRUE(go->activeSelf()) << "kept effects stay with the caller";
            continue;
        }
        // The return is bracketed by three frames on each side. For a 1 s effect it must still be
        // on at 0.94 s and be off at 1.06 s.
        Run(c.returnAfter - 0.06f);
        EXPECT_TRUE(go->activeSelf()) << "too early";
        Run(0.12f);
        EXPECT_FALSE(go->activeSelf()) << "not back on time";
        // Holds for the rocket flash too, which hangs under the board while it plays and has to be
        // moved back.
        EXPECT_EQ(go->transform()->parent(), pool->transform());
    }
}

TEST_F(EffectAnimationTest, BallsReachTheLiveEffectsUntilTheyAreDestroyed) {
    // Goes through the link the balls use rather than through fx; finding the burst in fx's pool
    // shows that the link leads to this very object.
    game::BallLinks::Effects().ShowColorBallEliminateEffect(3, 4, BallColorType::Green);
    GameObject* burst = LastOut(fx->ColorBallEliminateEffectPool);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->transform()->position(), Vector3(3, 4, 0));
    EXPECT_TRUE(ChildActive(burst, "fx1_ball_Green"));

    bool arrived = false;
    game::BallLinks::Effects().ShowEnergyBallEffectPool({0, 0}, {1, 1}, [&] { arrived = true; });
    Run(3);
    EXPECT_TRUE(arrived);

    engine::Destroy(fx->gameObject());
    // Destruction takes effect as frames pass, so the link is tried only after a few of them.
    Run(0.1f);
    game::BallLinks::Effects().ShowChainCoverEffect(0, 0);  // the stand-in answers, nothing breaks
}

TEST_F(EffectAnimationTest, OperationsDressTheirEffects) {
    fx->ShowColorBallEliminateEffect(0, 0, BallColorType::Red);
    fx->ShowColorBallEliminateEffect(0, 0, BallColorType::Color6);
    GameObject* burst = LastOut(fx->ColorBallEliminateEffectPool);
    EXPECT_TRUE(ChildActive(burst, "fx1_ball_Color6"));
    // The red child must be off on a burst of another colour, or two bursts would show at once.
    EXPECT_FALSE(ChildActive(burst, "fx1_ball_Red"));

    fx->ShowEnergyBallEffectPool(0.0f, 0.0f, 0.5f);
    // The third argument becomes the scale of the effect.
    EXPECT_FLOAT_EQ(LastOut(fx->EnergyBallEffectPool)->transform()->localScale().x, 0.5f);

    fx->ShowArrowsBallEffect(0, 0, 45);
    EXPECT_NEAR(LastOut(fx->ArrowsBallEffectPool)->transform()->rotationZ(), 45, 1e-3);

    // The rocket flash hangs under the board and turns its flame the other way, in radians.
    fx->ShowRocketEffectPool(0, 0, -90);
    GameObject* rocket = LastOut(fx->RocketEffectPool);
    EXPECT_EQ(rocket->transform()->parent(), Board().LayerTransform());
    auto* flame = rocket->transform()->Find("Ef_dj_hj")->gameObject()->GetComponent<engine::ParticleSystem>();
    // An angle of -90 gives -270 degrees, about -4.71 radians. That is the same direction as +90,
    // but the raw value is compared, so +90 would not pass.
    EXPECT_NEAR(flame->main.startRotation.constant(), -270 * engine::Mathf::Deg2Rad, 1e-4);

    fx->ShowElfCoverEffect(0, 0);
    // The idle child starts hidden when the cover is shown.
    EXPECT_FALSE(ChildActive(LastOut(fx->ElfCoverEffectPool), "yhc_idle"));

    fx->ShowPocketBallEffect(0, 0);
    auto* pocket = LastOut(fx->PocketBallEffectPool)->GetComponent<engine::SkeletonAnimation>();
    // Checked first because the next line reads the name of the animation on track 0.
    ASSERT_NE(pocket->state().GetCurrent(0), nullptr);
    EXPECT_EQ(pocket->state().GetCurrent(0)->animationName(), "open");

    // The thunderbolt comes back under its pool wherever it was left.
    fx->PlayThunderboltEffect(0, 0);
    GameObject* bolt = LastOut(fx->ThunderboltEffectPool);
    // Moves the bolt away from its pool while it plays and keeps its world position.
    bolt->transform()->SetParent(Board().TempEffect(), true);
    // Past the bolt's 2 s, so it has gone back and can be handed out again.
    Run(2.1f);
    fx->PlayThunderboltEffect(3, 3);
    EXPECT_EQ(LastOut(fx->ThunderboltEffectPool)->transform()->parent(), fx->ThunderboltEffectPool->transform());

    // The rainbow boom is hidden again when it goes back.
    fx->ShowRainbowBoomEffect(0, 0);
    GameObject* rainbow = LastOut(fx->RainbowEffectPool);
    Run(5.1f);
    EXPECT_FALSE(rainbow->activeSelf());
    // The child's own flag must be off as well. The trail flight draws on the same pool, and a
    // boom left on would show as soon as the effect is activated again.
    EXPECT_FALSE(ChildActive(rainbow, "boom"));
}

TEST_F(EffectAnimationTest, StartFillsEveryPoolButTheWeb) {
    // BindOrder pairs each pool's child name with the field it is bound to, so this loop checks
    // the binding and the filling together.
    for (const auto& slot : EffectAnimation::BindOrder()) {
        SCOPED_TRACE(slot.name);
        const auto& pool = fx->*slot.field;
        ASSERT_TRUE(pool);
        EXPECT_EQ(pool->name(), slot.name);
        // The web pool is the exception: it is bound but holds no instances, and the web operation
        // takes its effects from the ice pool.
        const bool web = slot.field == &EffectAnimation::SpiderWebCoverEffectPool;
        EXPECT_EQ(static_cast<int>(pool->instances().size()), web ? 0 : pool->InitialSize);
    }
    // Pins the size of the table; adding or removing a pool means changing this number.
    EXPECT_EQ(EffectAnimation::BindOrder().size(), 46u);
    EXPECT_EQ(EffectAnimation::Instance.get(), fx);
    engine::Destroy(fx->gameObject());
    // Instance is cleared only once the destroyed object is really gone, hence the frame.
    Frame();
    EXPECT_FALSE(EffectAnimation::Instance);
}

// --- the energy boom cap -------------------------------------------------------------

TEST_F(EffectAnimationTest, SixBoomsPlayTheSeventhIsDroppedAndTheCapHoldsAcrossARestart) {
    int ended = 0;
    // Each call shares one counter, so ended shows how many booms played to their end, whichever
    // they were.
    auto boom = [&] { fx->ShowEnergyBallBoomEffectPool(0, 0, [&] { ++ended; }); };
    for (int i = 0; i < 7; ++i) boom();
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 6);
    Run(0.3f);
    boom();
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 6) << "still within the half second";
    // Only 0.3 s have passed since the burst. The next try comes at 0.6 s, beyond the half second.
    Run(0.3f);
    boom();
    // Seven, not one: the first six are still playing when the window opens, so the cap limits
    // starts within the window and not booms on screen.
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 7) << "the window has passed";
    Run(2.1f);
    // Nine were asked for, and two were dropped: the seventh of the burst and the one at 0.3 s.
    EXPECT_EQ(ended, 7) << "dropped booms never call back";

    // A restart in the middle of a burst: the cap starts afresh and the old
    // window's releases do not open it further.
    for (int i = 0; i < 6; ++i) boom();
    Run(0.2f);
    // The reset comes 0.2 s into the first window, whose releases would fall due 0.3 s from here.
    fx->ResetAllEffect();
    for (int i = 0; i < 7; ++i) boom();
    // Only the new six count; the reset has taken back those of the first burst.
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 6);
    Run(0.4f);  // past the first burst's window, inside the second's
    boom();
    // Now 0.6 s after the first burst but 0.4 s after the second. A release left over from the
    // first would have let this boom through.
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 6);
    Run(0.2f);
    boom();
    // At 0.6 s after the second burst its own window has passed, and one more may start.
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 7);
}

// --- add-ball flights ------------------------------------------------------------------

TEST_F(EffectAnimationTest, TwoAddBallFlightsShowOnePopupOnTheSecondLanding) {
    int popups = 0;
    std::vector<int> posted;
    // The listener refers to this test's locals. TearDown resets the bus, so it does not live on
    // into the next case.
    GameEventBus::Instance().AddListener(EffectAnimation::kScoreChangeEvent, [&](EventArgs& a) {
        ++popups;
        posted.push_back(a.Get<int>(0));
    });
    auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/Balls/ball_red");
    FakeBoard& board = Board();
    // AddBall counts the flights still to land, and AddBallTime holds the moves for the popup. The
    // landings bring AddBall from 2 to 1 and then to 0, and the popup belongs to the one that
    // reaches 0.
    board.AddBall = 2;
    board.AddBallTime = 2;
    fx->ShowAddBallEffectPool({-2, 3, 0}, {0, -4, 0}, sprite, 1);
    fx->ShowAddBallEffectPool({2, 3, 0}, {0, -4, 0}, sprite, 1);
    GameObject* flight = LastOut(fx->AddBallEffectPool);
    EXPECT_EQ(flight->GetComponent<engine::SpriteRenderer>()->sprite(), sprite);
    Run(0.2f);
    EXPECT_NEAR(flight->transform()->localScale().x, 0.6f, 0.05f) << "grown before it flies";
    Run(3);
    // Each landing hands over its own move, which gives two entries of 1 and not a single 2.
    EXPECT_EQ(board.movesAdded, (std::vector<int>{1, 1}));
    EXPECT_EQ(board.AddBall, 0);
    EXPECT_EQ(board.AddBallTime, 0);
    ASSERT_EQ(popups, 1);
    EXPECT_EQ(posted, std::vector<int>{0});
    EXPECT_EQ(ActiveOut(fx->AddBallEffectPool), 0);
}

TEST_F(EffectAnimationTest, AddBallPopupReadsPlusTheMovesOrTheBareNegativeNumber) {
    struct Case {
        int moves;
        const char* text;
    };
    for (Case c : {Case{2, "+2"}, Case{0, "+0"}, Case{-1, "-1"}}) {
        SCOPED_TRACE(c.text);
        // One flight outstanding, so its landing is the last one and shows the popup.
        Board().AddBall = 1;
        Board().AddBallTime = c.moves;
        // The null sprite is accepted: the flight lands and shows its popup without a picture.
        fx->ShowAddBallEffectPool({0, 3, 0}, {0, -4, 0}, nullptr, c.moves);
        Run(0.2f);
        EliminateScore* popup = nullptr;
        // Steps frame by frame, for 2 s at most, and stops on the frame the popup appears, so that
        // its position is read where it starts.
        for (int i = 0; i < 100 && !popup; ++i) {
            Frame();
            Transform* layer = Board().ScoreLayer();
            // The newest popup is the last child of the layer.
            if (layer->childCount() > 0)
                popup = layer->GetChild(layer->childCount() - 1)->gameObject()->GetComponent<EliminateScore>();
        }
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Txt_score->text(), c.text);
        // The popup starts 0.3 above the landing point: -4 + 0.3 = -3.7.
        EXPECT_NEAR(popup->transform()->position().y, -4 + 0.3f, 1e-4);
        // Gives the popup time to leave the layer, or the next case would find this one and read
        // its text.
        Run(1);
    }
}

TEST_F(EffectAnimationTest, ARestartEndsTheOldAttemptsFlightsWithoutLanding) {
    FakeBoard& board = Board();
    board.AddBall = 2;
    board.AddBallTime = 2;
    fx->ShowAddBallEffectPool({-2, 3, 0}, {0, -4, 0}, nullptr, 1);
    fx->ShowAddBallEffectPool({2, 3, 0}, {0, -4, 0}, nullptr, 1);
    int arrived = 0;
    fx->ShowRainbowBallTrail({0, 0, 0}, {3, 3, 0}, [&] { ++arrived; });
    fx->ShowEnergyBallEffectPool({0, 0, 0}, {3, 3, 0}, [&] { ++arrived; });
    // All four flights are under way and none has landed yet.
    Run(0.4f);
    fx->ResetAllEffect();
    // The reset clears the board's counters too. Left at 2, they would make the new attempt's only
    // flight look like the first of several, and its popup would not come.
    EXPECT_EQ(board.AddBall, 0);
    EXPECT_EQ(board.AddBallTime, 0);
    EXPECT_EQ(ActiveOut(fx->AddBallEffectPool), 0);
    EXPECT_EQ(ActiveOut(fx->RainbowEffectPool), 0);
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpEffectPool), 0);

    // The new attempt's own flight lands alone.
    board.AddBall = 1;
    board.AddBallTime = 1;
    fx->ShowAddBallEffectPool({0, 3, 0}, {0, -4, 0}, nullptr, 1);
    // Long enough for the old flights to have landed as well, had they survived the reset; a
    // single entry of 1 shows that they did not.
    Run(4);
    EXPECT_EQ(board.movesAdded, std::vector<int>{1});
    EXPECT_EQ(board.AddBall, 0);
    // The callbacks of the interrupted trail and energy flights are dropped, not run early by the
    // reset.
    EXPECT_EQ(arrived, 0);
    ASSERT_EQ(board.ScoreLayer()->childCount(), 0) << "the popup went back to its pool";

    // The rainbow effect used again starts clean.
    fx->ShowRainbowBallTrail({0, 0, 0}, {1, 0, 0}, {});
    GameObject* rainbow = LastOut(fx->RainbowEffectPool);
    // An effect cut off in mid-flight has to come back with its trail on and both bursts off.
    EXPECT_TRUE(ChildActive(rainbow, "trail"));
    EXPECT_FALSE(ChildActive(rainbow, "boom2"));
    EXPECT_FALSE(ChildActive(rainbow, "boom"));
}

// --- curve flights ------------------------------------------------------------------------

TEST_F(EffectAnimationTest, RainbowTrailFliesThenBurstsCallsBackAndGoesTwoSecondsLater) {
    int arrived = 0;
    fx->ShowRainbowBallTrail({0, 0, 0}, {4, 0, 0}, [&] { ++arrived; });
    GameObject* go = LastOut(fx->RainbowEffectPool);
    EXPECT_TRUE(ChildActive(go, "trail"));
    auto* curve = go->GetComponent<BezierCurve>();
    Run(0.16f);
    EXPECT_FALSE(curve->isAnimating) << "the flight waits 0.2 s";
    // At 0.22 s in all, just past the wait.
    Run(0.06f);
    ASSERT_TRUE(curve->isAnimating);
    EXPECT_NEAR(curve->duration, 4.0f / 3, 1e-4);
    // The flight plus two frames to spare; Run rounds this to 69 frames, or 1.38 s.
    Run(4.0f / 3 + 0.04f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(ChildActive(go, "trail"));
    EXPECT_TRUE(ChildActive(go, "boom2"));
    // The effect stays at the target, so the burst shows where the trail ended.
    EXPECT_EQ(go->transform()->position(), Vector3(4, 0, 0));
    Run(1.9f);
    EXPECT_TRUE(go->activeSelf());
    // Together with the 1.9 s above this passes the two seconds the burst is given.
    Run(0.2f);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_FALSE(ChildActive(go, "boom2"));
}

TEST_F(EffectAnimationTest, EnergyCollectFliesUnderTheBoardAndBurstsAtTheGauge) {
    int arrived = 0;
    fx->ShowEnergyBallEffectPool({0, 0, 0}, {3, 4, 0}, [&] { ++arrived; });
    GameObject* go = LastOut(fx->BallEliminateExpEffectPool);
    // The parent is the board's layer for passing effects and not the pool, so the flight is drawn
    // with the board.
    EXPECT_EQ(go->transform()->parent(), Board().TempEffect());
    Run(1.06f);  // five units at five a second, the callback a frame later
    EXPECT_EQ(ActiveOut(fx->BallEliminateExpBoomEffectPool), 1);
    EXPECT_EQ(LastOut(fx->BallEliminateExpBoomEffectPool)->transform()->position(), Vector3(3, 4, 0));
    // Landing starts the boom, but the caller is told a little later, within the next 0.3 s.
    EXPECT_EQ(arrived, 0);
    Run(0.3f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(EffectAnimationTest, EnergySparkIsTintedAndArrivesAlongItsArc) {
    int arrived = 0;
    fx->ShowEnergyRocketBallEffectPool(
        {0, 0, 0}, {0, 8, 0}, [&] { ++arrived; }, engine::Color(0, 0, 0, 0));
    GameObject* zero = LastOut(fx->EnergyRocketExpEffectPool);
    const engine::Color tint = zero->GetComponent<engine::ParticleSystem>()->main.startColor.color();
    // A colour of all zeros stands for no colour given, and the spark takes the default tint. A
    // given colour is used unchanged, as the second spark shows.
    EXPECT_EQ(tint, engine::Color(0, 167.0f / 255, 1, 1));
    const Vector3 start = zero->transform()->position();
    // The start is scattered by up to 0.2 on each axis, which is why the flight length and the
    // times below are ranges.
    EXPECT_LE(std::abs(start.x), 0.2f);
    EXPECT_LE(std::abs(start.y), 0.2f);

    fx->ShowEnergyRocketBallEffectPool({0, 0, 0}, {0, 8, 0}, {}, engine::Color(1, 0.5f, 0, 1));
    EXPECT_EQ(LastOut(fx->EnergyRocketExpEffectPool)->GetComponent<engine::ParticleSystem>()->main.startColor.color(),
              engine::Color(1, 0.5f, 0, 1));
    // 7.8 to 8.2 units at 0.125 s a unit after 0.2 s: there by 1.225 s; back
    // (and calling back) 0.2 s after arriving, between 1.375 s and 1.425 s.
    Run(1.3f);
    EXPECT_NEAR(zero->transform()->position().y, 8, 1e-3);
    EXPECT_EQ(arrived, 0);
    // Brings the clock to 1.46 s, past the latest return at 1.425 s.
    Run(0.16f);
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(zero->activeSelf());
}

TEST_F(EffectAnimationTest, JavelinMovesInItsTimeAndGoesOnArrival) {
    int arrived = 0;
    fx->ShowJavelinMoveEffect({0, 0, 0}, {2, 0, 0}, 0.5f, [&] { ++arrived; });
    GameObject* go = LastOut(fx->JavelinMoveEffectPool);
    // The bracket for a move of 0.5 s: not there at 0.46 s, arrived by 0.54 s.
    Run(0.46f);
    EXPECT_EQ(arrived, 0);
    Run(0.08f);
    EXPECT_EQ(arrived, 1);
    // The callback may come just before the effect goes back, so one more frame is allowed.
    Frame();
    EXPECT_FALSE(go->activeSelf());
}

// --- highlights and the free-item effect ----------------------------------------------

TEST_F(EffectAnimationTest, AimHighlightIsOneAtATimeAndSelectionsGoTogether) {
    fx->AimBallEffectSetPosition(0, 0, 0);
    // Showing a second highlight takes the first one back. The call returns the effect, and unlike
    // the operations in the table it keeps the z it is given.
    GameObject* second = fx->AimBallEffectSetPosition(1, 2, 3);
    EXPECT_EQ(ActiveOut(fx->AimBallEffectPool), 1);
    EXPECT_EQ(second->transform()->position(), Vector3(1, 2, 3));
    fx->CancelAimBallEffect();
    EXPECT_EQ(ActiveOut(fx->AimBallEffectPool), 0);

    fx->ShowBallSelectEffect(0, 0);
    fx->ShowBallSelectEffect(1, 0);
    // Selections add up, one for each call, until they are all hidden together.
    EXPECT_EQ(ActiveOut(fx->BallSelectEffectPool), 2);
    fx->HideAllBallSelectEffect();
    EXPECT_EQ(ActiveOut(fx->BallSelectEffectPool), 0);
}

TEST_F(EffectAnimationTest, FreeItemRequestsPlayInOrderAndTheItemOnShowIsNotReplayed) {
    fx->PlayShowPropFreeEffect(0, 0, 10001);
    GameObject* first = LastOut(fx->ShowPropFreeEffectPool);
    EXPECT_TRUE(ChildActive(first, "part"));
    // The item's child is found by its id written as text; "part" is shown for whichever item it
    // is.
    EXPECT_TRUE(ChildActive(first, "10001"));
    EXPECT_FALSE(ChildActive(first, "10002"));
    fx->PlayShowPropFreeEffect(0, 0, 10002);
    EXPECT_EQ(ActiveOut(fx->ShowPropFreeEffectPool), 1) << "a request while one plays only waits";
    Run(1.24f);  // the pop state's clip lasts 1.2 s
    EXPECT_FALSE(first->activeSelf());
    GameObject* second = LastOut(fx->ShowPropFreeEffectPool);
    ASSERT_TRUE(second && second->activeSelf());
    EXPECT_TRUE(ChildActive(second, "10002"));
    // The pool may hand out the same object again, so the child of the item before must have been
    // switched off.
    EXPECT_FALSE(ChildActive(second, "10001"));

    // Asked for the item on show while it plays: nothing follows it.
    fx->PlayShowPropFreeEffect(0, 0, 10003);
    // Item 10003 was already waiting, yet it does not play either: asking for the item on show
    // leaves nothing to follow.
    fx->PlayShowPropFreeEffect(0, 0, 10002);
    Run(1.3f);
    EXPECT_EQ(ActiveOut(fx->ShowPropFreeEffectPool), 0);
    // With the flag down, the next request plays at once and does not wait.
    EXPECT_FALSE(fx->isShowPropFreeAni);

    // A won level shows nothing and remembers nothing.
    Board().state = GameState::Win;
    fx->PlayShowPropFreeEffect(0, 0, 10004);
    EXPECT_EQ(ActiveOut(fx->ShowPropFreeEffectPool), 0);
    // The id is still that of the last item shown, so the refused request left no trace.
    EXPECT_EQ(fx->showPropFreeId, 10002);
}

// --- bad data ---------------------------------------------------------------------------------

TEST_F(EffectAnimationTest, AnItemWithoutAChildShowsThePartOnlyAndIsLoggedOnce) {
    fx->PlayShowPropFreeEffect(0, 0, 55555);
    GameObject* go = LastOut(fx->ShowPropFreeEffectPool);
    EXPECT_TRUE(ChildActive(go, "part"));
    EXPECT_FALSE(ChildActive(go, "10001"));
    // With no clip to wait for, the effect goes back within a few frames and does not hold up the
    // queue.
    Run(0.1f);
    EXPECT_FALSE(go->activeSelf()) << "no animation: back at once";
    // Asked for twice, so that the count below proves the message is not repeated.
    fx->PlayShowPropFreeEffect(0, 0, 55555);
    Run(0.1f);
    EXPECT_EQ(LogCount("\"ShowPropFreeEffectPool\" effect has no \"55555\""), 1);

    // A colour without a burst child: logged once, back on time.
    fx->ShowColorBallEliminateEffect(0, 0, static_cast<BallColorType>(9));
    fx->ShowColorBallEliminateEffect(0, 0, static_cast<BallColorType>(9));
    GameObject* burst = LastOut(fx->ColorBallEliminateEffectPool);
    // The value 9 has no colour name, so the child looked for carries the number.
    EXPECT_EQ(LogCount("fx1_ball_9"), 1);
    Run(1.06f);
    EXPECT_FALSE(burst->activeSelf());
}

// Uses the plain fixture, because the damage must be done before the effects object has its first
// frame; EffectAnimationTest would already have started it.
class BrokenEffectsTest : public EffectsTest {};

TEST_F(BrokenEffectsTest, AMissingPoolChildOrAssetIsLoggedOnceAndItsEffectsStillKeepTime) {
    Board();
    GameObject* go = engine::Resources::Instantiate("Prefabs/Effect/EffectAnimation");
    ASSERT_NE(go, nullptr);
    // Removed at once: a deferred destroy would leave the child to be found when the pools are
    // bound.
    engine::DestroyImmediate(go->transform()->Find("WhiteBoomEffectPool")->gameObject());
    go->transform()->Find("RainbowEffectPool")->gameObject()->GetComponent<ObjectPool>()->PrefabPath =
        "Prefabs/Effect/NoSuchRainbow";
    // The first frame binds and fills the pools, and so writes both messages.
    Frame();
    auto* fx = go->GetComponent<EffectAnimation>();
    EXPECT_EQ(LogCount("no pool child \"WhiteBoomEffectPool\""), 1);
    EXPECT_EQ(LogCount("\"RainbowEffectPool\" has no effect asset \"Prefabs/Effect/NoSuchRainbow\""), 1);

    fx->ShowWhiteBoomEffect(1, 1);
    GameObject* white = LastOut(fx->WhiteBoomEffectPool);
    ASSERT_NE(white, nullptr);
    int arrived = 0;
    for (int i = 0; i < 6; ++i) fx->ShowRainbowBallTrail({0, 0, 0}, {3, 0, 0}, [&] { ++arrived; });
    Run(0.96f);
    EXPECT_TRUE(white->activeSelf());
    Run(0.1f);
    EXPECT_FALSE(white->activeSelf());
    Run(1.2f);  // 0.2 s wait and a one-second flight
    EXPECT_EQ(arrived, 6);
    // Covers the two seconds each trail effect stays after its landing.
    Run(2.1f);
    EXPECT_EQ(ActiveOut(fx->RainbowEffectPool), 0);
    // The message from the start is the only one, however often the pool was used since.
    EXPECT_EQ(LogCount("RainbowEffectPool"), 1) << "the stand-ins say nothing more";
    EXPECT_EQ(LogCount("WhiteBoomEffectPool"), 1);
}

// Board() is not called here, so no controller is installed and the effects have to cope without
// one.
TEST_F(EffectsTest, WithoutABoardControllerTheBoardCallsDoNothingAndLogOnce) {
    EffectAnimation* fx = MakeEffects();
    fx->ShowRocketEffectPool(0, 0, 0);
    fx->ShowEnergyBallEffectPool({0, 0, 0}, {1, 0, 0}, {});
    fx->ShowAddBallEffectPool({0, 0, 0}, {0, -1, 0}, nullptr, 1);
    Run(1.5f);
    // The reset needs the board as well. Together with the three calls above it must still leave a
    // single line in the log.
    fx->ResetAllEffect();
    EXPECT_EQ(LogCount("no board controller"), 1);
}

}  // namespace
