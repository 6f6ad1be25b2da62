// The energy gauge beside the shooter (its unlock lowered for the tests) and
// the energy rocket's launcher: filling, the picture, the hint, the press, the
// feed, the bomb flight, a restart mid-flight; the launcher's start values,
// its one launch per turn and when it stays hidden.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "game/board/GameLayerFixture.h"
#include "game/data/FeatureUnlockLevels.h"
#include "game/framework/JsonNode.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/RemoteConfigCache.h"
#include "game/shooter/EnergyRocketBallSkill.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"

namespace game::testing {
namespace {

using engine::Transform;

// `members` is the inside of the JSON object, without its braces: "AutoEnergyBall":false becomes
// {"appConfig":{"AutoEnergyBall":false}}. The value goes into the remote config cache first, and
// ConfigRegistry then loads its settings again.
void SetAppConfig(const std::string& members) {
    RemoteConfigCache::SetConfigValue("appConfig", JsonNode::Parse("{\"appConfig\":{" + members + "}}"));
    ConfigRegistry::LoadABTestConfig();
}

// The unlock level and the recorded presses live outside the fixture and outlast a test, so SetUp
// puts both into a known state before a level starts.
class EnergySkillTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        GameController::Instance().skipAnimation = true;
        FeatureUnlockLevels::energy_unLock = 1;
        SetAppConfig("\"AutoEnergyBall\":false");
        // TheThirdRecordedPressEndsTheFingerHint writes this key. A count left in the store would
        // hide the finger in tests that expect it.
        LocalSaveStore::Instance().DeleteKey(EnergySkill::kClickTimesKey);
    }
    void TearDown() override {
        // The unlock level is a static, so it is raised out of reach again for whatever test runs
        // next in the same process.
        FeatureUnlockLevels::energy_unLock = 9999999;
        GameLayerTest::TearDown();
    }
    // Tests that change the config, the unlock level or the press count do so before this call,
    // because the level start works with those values. The run of 0.8 s gives the shooter's queue
    // time to fill.
    void Begin(int n = 1) {
        Picture(n, {"RRGGBBR", "YYRBGG", "GRBBRYY"}, 7);
        StartLevel(n);
        Run(0.8f);
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    static EnergySkill& Gauge() { return *EnergySkill::Instance; }
    // A child that does not exist reads as not shown. The answer is the child's own active flag,
    // whatever the state of its parents.
    static bool Shown(const char* child) {
        Transform* t = Gauge().EnergyProgressImage->Find(child);
        return t && t->gameObject()->activeSelf();
    }
    static void Send(const char* name, int value) { GameEventBus::Instance().Send(name, value); }
};

TEST_F(EnergySkillTest, NinetyNineThousandFillsExactlyAndShowsTheFullPicture) {
    Begin();
    ASSERT_TRUE(EnergySkill::Instance);
    EXPECT_TRUE(Gauge().unLock);
    EXPECT_EQ(Gauge().maxExp, 40);
    EXPECT_FALSE(Shown("ring_1"));
    // 20 of 40 is exactly half, which puts the surface line on the circle's centre.
    Send(GameEvents::AddEnergySkill, 20);
    Transform* line = Gauge().lineController2->transform();
    EXPECT_NEAR(line->localPosition().y, 0.0f, 1e-5f) << "half full: the surface line at the centre";
    EXPECT_NEAR(line->localScale().x, 1.0f, 1e-5f) << "the chord of the centre is the diameter";
    // Only 20 are missing, so the rest of the 99999 is dropped and the energy stops at 40.
    Send(GameEvents::AddEnergySkill, 99999);
    EXPECT_EQ(Gauge().currentExp, 40);
    // From half to full the line climbs from 0 to 0.45. There, at the top of the circle, the chord
    // has shrunk to a point, hence the x scale of 0.
    EXPECT_NEAR(line->localPosition().y, 0.45f, 1e-5f);
    EXPECT_NEAR(line->localScale().x, 0.0f, 1e-3f);
    auto* fill = Gauge().lineController1->GetComponent<engine::SpriteRenderer>();
    EXPECT_NEAR(fill->material()->GetTextureOffset("_mask").y, -0.3f, 1e-5f);
    EXPECT_TRUE(Shown("Ef_SpecialObj_1"));
    EXPECT_TRUE(Shown("ring_1"));
    EXPECT_TRUE(Shown("finger"));
    EXPECT_TRUE(Gauge().guideSequence.IsActive()) << "the finger loops";
}

TEST_F(EnergySkillTest, EnergyWhileTheBombWaitsIsLost) {
    Begin();
    Send(GameEvents::AddEnergySkill, 10);
    // The flag is set by hand to stand for a waiting bomb without playing its flight. Of the 20
    // energy sent in this test, the first 10 count.
    Shooter().hasEnergyBall = true;
    Send(GameEvents::AddEnergySkill, 10);
    EXPECT_EQ(Gauge().currentExp, 10);
}

TEST_F(EnergySkillTest, AutoEnergyBallFiresAtOnceWithNoHintAndTheBombJoinsTheQueue) {
    SetAppConfig("\"AutoEnergyBall\":true");
    Begin();
    const int moves = Board().ActionNum;
    // No frame runs between this event and the checks below, so the launch happens inside the
    // event's handling. The energy is spent at the launch, not when the bomb lands.
    Send(GameEvents::AddEnergySkill, 99999);
    EXPECT_TRUE(Gauge().isPlayBallAnimation);
    EXPECT_TRUE(Shooter().hasEnergyBall);
    EXPECT_EQ(Gauge().currentExp, 0);
    EXPECT_FALSE(Shown("finger"));
    EXPECT_FALSE(Shooter().CheckInputState()) << "the flight holds the shooter";
    Run(1.6f);
    EXPECT_FALSE(Gauge().isPlayBallAnimation);
    EXPECT_EQ(Board().ActionNum, moves + 1) << "the bomb brings one move";
    // The bomb's place in the queue is left open: the loop looks at each slot and passes over
    // empty ones.
    bool bombQueued = false;
    for (const auto& b : Shooter().shooterBalls)
        if (b && b->skillType == SkillType::Bomb) bombQueued = true;
    EXPECT_TRUE(bombQueued);
    EXPECT_FALSE(Gauge().IsShown()) << "hidden while the bomb waits";
}

TEST_F(EnergySkillTest, TheThirdRecordedPressEndsTheFingerHint) {
    // Two presses on record make the next one the third. With two the finger still shows, as the
    // assertion after the fill confirms.
    LocalSaveStore::Instance().Set<int>(EnergySkill::kClickTimesKey, 2);
    Begin();
    Send(GameEvents::AddEnergySkill, 99999);
    ASSERT_TRUE(Shown("finger"));
    ASSERT_TRUE(Shooter().CheckInputState());
    Gauge().OnPress();
    // The press is saved at once, 2 + 1 = 3, before the bomb has landed.
    EXPECT_EQ(LocalSaveStore::Instance().Get<int>(EnergySkill::kClickTimesKey, 0), 3);
    Run(1.6f);
    Shooter().hasEnergyBall = false;          // the bomb was shot
    Send(GameEvents::AddEnergySkill, 99999);  // shows the gauge again
    Gauge().CheckEnergyExp();
    // The ring shows that the gauge is full again, so the missing finger comes from the press
    // count and not from a lack of energy.
    EXPECT_TRUE(Shown("ring_1"));
    EXPECT_FALSE(Shown("finger"));
}

// Below 40 a press feeds the current ball to the gauge instead of sending the bomb. The gap is 2,
// and the energy ends at 40. With AutoEnergyBall off the full gauge then waits for another press,
// so the 40 stays.
TEST_F(EnergySkillTest, FeedingTheCurrentBallAt38Of40FillsItAndCostsAMove) {
    Begin();
    Send(GameEvents::AddEnergySkill, 38);
    const int moves = Board().ActionNum;
    ASSERT_EQ(Shooter().currentBall()->skillType, SkillType::None);
    Gauge().OnPress();
    EXPECT_TRUE(Gauge().isPlayBallAnimation);
    Run(0.5f);
    EXPECT_EQ(Gauge().currentExp, 40);
    EXPECT_EQ(Board().ActionNum, moves - 1);
    EXPECT_FALSE(Gauge().isPlayBallAnimation);
}

TEST_F(EnergySkillTest, ARestartDuringAFeedOrTheBombFlightLeavesInputOpen) {
    struct Case {
        const char* name;
        int energy;  // 38: the press feeds; 40: the press sends the bomb
    } cases[] = {{"a feed", 38}, {"a bomb flight", 40}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Begin();
        Send(GameEvents::AddEnergySkill, c.energy);
        Gauge().OnPress();
        // Three frames put the restart in the middle of the animation. The assertion after them
        // makes sure there is something to interrupt.
        Frames(3);
        ASSERT_TRUE(Gauge().isPlayBallAnimation);
        StartLevel(1);
        Run(0.8f);
        EXPECT_FALSE(Gauge().isPlayBallAnimation);
        EXPECT_TRUE(Shooter().CheckInputState());
        Run(1.5f);  // nothing of the old attempt lands later
        // Both cases end alike: the 38 or 40 from before the restart is gone and no bomb is left
        // waiting.
        EXPECT_EQ(Gauge().currentExp, 0);
        EXPECT_FALSE(Shooter().hasEnergyBall);
    }
}

TEST_F(EnergySkillTest, BelowItsUnlockLevelTheGaugeStaysHiddenAndCollectsNothing) {
    // This replaces the 1 from SetUp, and does so before the start of level 3, which lies below
    // 50.
    FeatureUnlockLevels::energy_unLock = 50;
    Begin(3);
    EXPECT_FALSE(Gauge().unLock);
    EXPECT_FALSE(Gauge().IsShown());
    Send(GameEvents::AddEnergySkill, 99999);
    EXPECT_EQ(Gauge().currentExp, 0);
}

// --- the energy rocket ----------------------------------------------------------------------

TEST(EnergyRocketDraw, StartValuesFromTheBoard) {
    using C = BallColorType;
    // `r` is the random draw, passed in to fix the result. `colour` is the colour with the most
    // balls (0 Red, 1 Yellow, 3 Blue) or 5 for all colours, which comes from the low draw of 0.1
    // or from a board without balls. `start` drops the fraction before adding: 3.2 becomes 3, plus
    // 3 gives 6. With 5 the addition is 9: 14 + 9 = 23, and 0 + 9 = 9 on the empty board.
    struct Case {
        const char* name;
        std::vector<std::pair<C, int>> counts;
        float r;
        int colour;
        int start;
    } cases[] = {
        {"10 of the top colour: 3.2 truncated plus 3", {{C::Red, 4}, {C::Blue, 10}, {C::Green, 2}}, 0.5f, 3, 6},
        {"50 in all, all colours: 14 plus 9", {{C::Red, 20}, {C::Blue, 20}, {C::Green, 10}}, 0.1f, 5, 23},
        {"no balls of the level's colours", {{C::Red, 0}, {C::Blue, 0}}, 0.9f, 5, 9},
        {"a tie keeps the first", {{C::Yellow, 7}, {C::Blue, 7}}, 0.6f, 1, 5},
        {"never above 99", {{C::Red, 2000}}, 0.9f, 0, 99},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto d = EnergyRocketBallSkill::DrawLauncher(c.counts, c.r);
        EXPECT_EQ(d.colour, c.colour);
        EXPECT_EQ(d.start, c.start);
    }
}

class EnergyRocketTest : public EnergySkillTest {
protected:
    // Call this before Begin. The rank is written after LoadEnergyRocketData, into the data object
    // that the load provides. The open level of 0 keeps the level number from deciding, which
    // leaves rank and mode to do so.
    void Open(int rank, GameMode mode) {
        SetAppConfig("\"AutoEnergyBall\":false,\"EnergyRocketOpenLevel\":0");
        PlayerDataHub::LoadEnergyRocketData();
        PlayerDataHub::m_EnergyRocketData->RocketRank = rank;
        GameController::eGameMode = mode;
    }
    void TearDown() override {
        // The game mode is a static too and would carry over into the next test.
        GameController::eGameMode = GameMode::None;
        EnergySkillTest::TearDown();
    }
    static EnergyRocketBallSkill& Rocket() { return *EnergyRocketBallSkill::Instance; }
};

TEST_F(EnergyRocketTest, OneLaunchOfThreePerTurnAndTheFullCountShownAgain) {
    Open(PlayerDataHub::MaxRocketRank, GameMode::MainLine);
    Begin();
    ASSERT_TRUE(EnergyRocketBallSkill::Instance);
    EnergyRocketBallSkill& r = Rocket();
    ASSERT_TRUE(r.unLock);
    EXPECT_TRUE(r.huojian->activeSelf());
    EXPECT_GE(r.maxExp, 1);
    EXPECT_EQ(r.currentExp, r.maxExp);
    Transform* ball = Board().GetBall(0, 0)->transform();
    // The start value is not fixed here, so the test sends `maxExp` itself, which takes the
    // counter to exactly zero and launches three rocket balls.
    GameEventBus::Instance().Send(GameEvents::AddEnergyRocketBallSkill, r.maxExp, ball);
    EXPECT_EQ(layer->RocketBallGos.size(), 3u);
    EXPECT_EQ(r.currentExp, r.maxExp) << "the counter starts again";
    GameEventBus::Instance().Send(GameEvents::AddEnergyRocketBallSkill, r.maxExp, ball);
    EXPECT_EQ(layer->RocketBallGos.size(), 3u) << "a second zero in the same turn launches nothing";
    // The shown count is kept apart from `currentExp`. It is changed by hand so that the end of
    // the turn has something to restore.
    r.showCurrentExp = 2;
    layer->ShootingFinishUpdateBallStatus();
    EXPECT_TRUE(r.rocketFlag);
    EXPECT_EQ(r.showCurrentExp, r.maxExp);
    EXPECT_EQ(r.huojianText->text(), std::to_string(r.maxExp));
}

TEST_F(EnergyRocketTest, HiddenOffTheMainLineOrBelowTheTopRank) {
    // Each case breaks one condition and keeps the other: the top rank in the wrong mode, then the
    // right mode one rank too low.
    struct Case {
        const char* name;
        int rank;
        GameMode mode;
    } cases[] = {{"an event level", PlayerDataHub::MaxRocketRank, GameMode::Event},
                 {"rank 9 of 10", PlayerDataHub::MaxRocketRank - 1, GameMode::MainLine}};
    int n = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.rank, c.mode);
        Begin(n++);
        EXPECT_FALSE(Rocket().unLock);
        EXPECT_FALSE(Rocket().huojian->activeSelf());
        // A launcher starts with at most 99, so this amount would bring an open one to zero
        // whatever it had drawn.
        GameEventBus::Instance().Send(GameEvents::AddEnergyRocketBallSkill, 99, Board().GetBall(0, 0)->transform());
        EXPECT_TRUE(layer->RocketBallGos.empty());
    }
}

TEST_F(EnergyRocketTest, ACountDownWithoutABallNodeWaitsNothing) {
    Open(PlayerDataHub::MaxRocketRank, GameMode::MainLine);
    Begin();
    // A wait left at 5 lets the check below tell a reset to 0 from a value that was never touched.
    layer->rocketWaitTime = 5;
    // The event carries no ball transform here. The three rockets still launch, and the log
    // records the absence.
    GameEventBus::Instance().Send(GameEvents::AddEnergyRocketBallSkill, Rocket().maxExp);
    EXPECT_EQ(layer->rocketWaitTime, 0.0f);
    EXPECT_EQ(layer->RocketBallGos.size(), 3u);
    EXPECT_TRUE(LogHas("without a ball node"));
}

}  // namespace
}  // namespace game::testing
