// The in-level debug panel on the real fight layer: its visibility kept
// across levels, the level buttons (clamped at 1, refused past a level that
// does not load), the colour buttons, win, and fail during a shot ending the
// level once. Then the frame-rate display's arithmetic and its label.

#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ImmediateGui.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/balls/BaseBall.h"
#include "game/balls/ColorBall.h"
#include "game/board/GameLayerFixture.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/debug/FPS.h"
#include "game/debug/FightDebugPannel.h"
#include "game/framework/DebugLog.h"
#include "game/framework/GameState.h"
#include "game/framework/PrefsStore.h"
#include "game/shooter/PlayerController.h"
#include "game/startup/GameController.h"
#include "game/startup/RevivePanelOpener.h"

namespace game::testing {
namespace {

// Clicks the panel's own buttons against a running level and reads the result from the layer, the
// stored preferences and the event bus. SetUp opens the debug gate and builds the levels. A test
// then starts a level, lets it run, makes the panel and runs frames before it clicks. The panel
// creates its two button columns itself, so the tests reach those buttons by position through
// ColumnButton. The skip flag and the kept visibility live outside the panel and outlast it, which
// is why several tests destroy the panel and look at them again.
class FightDebugTest : public GameLayerTest {
protected:
    void SetUp() override {
        GameLayerTest::SetUp();
        DebugLog::SetDebugGate(true, true);
        PlayerDataHub::SetDebugFlag(true);
        GameController::Instance().skipAnimation = true;
        for (int n : {1, 2, 3, 61}) Picture(n, {"RRYYBBGGRRY", "YYBBGGRRYYB"}, 11);
    }
    void TearDown() override {
        DebugLog::SetDebugGate(false, false);
        GameLayerTest::TearDown();
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    // The panel as the level screen's asset holds it: under a parent, with its children.
    static FightDebugPannel* MakePanel() {
        // The parent is needed because the toggle column sits beside the panel, and destroying the
        // parent later removes both. The component is added last, when the children it refers to
        // by name already exist.
        engine::GameObject* parent = engine::GameObject::CreateUI("Panel");
        engine::GameObject* panel = engine::GameObject::CreateUI("FightDebugPannel");
        panel->transform()->SetParent(parent->transform(), false);
        auto child = [](engine::Transform* under, const std::string& name) {
            engine::GameObject* go = engine::GameObject::CreateUI(name);
            go->transform()->SetParent(under, false);
            return go;
        };
        engine::Transform* balls = child(panel->transform(), "TestBall")->transform();
        for (const char* name : {"Btn_Blue", "Btn_Red", "Btn_Yellow", "Btn_Green", "Btn_Purple"})
            child(balls, name)->AddComponent<engine::Button>();
        child(child(panel->transform(), "DebugButtons")->transform(), "Txt_currentLevel")->AddComponent<engine::Text>();
        return panel->AddComponent<FightDebugPannel>();
    }
    // The i-th button of a created column.
    static engine::Button* ColumnButton(engine::GameObject* column, int i) {
        // The position is the button's meaning: in the button column 1 wins, 2 fails, 3 to 5
        // change or retry the level. A reordered column would make these tests press the wrong
        // button.
        return column->transform()->GetChild(i)->gameObject()->GetComponent<engine::Button>();
    }

public:
    // Public because the test bodies are derived classes, and C++ does not let them form
    // &FightDebugTest::OnRetry from a protected member. An event without a number is recorded as
    // -1, which matches no expected level.
    void OnRetry(EventArgs& a) { retried.push_back(a.GetOr<int32_t>(0, -1)); }
    std::vector<int> retried;
};

TEST_F(FightDebugTest, HiddenStaysHiddenIntoTheNextLevelAndTheToggleStays) {
    StartLevel(2);
    Run(0.5f);
    FightDebugPannel* panel = MakePanel();
    Frames(2);
    ASSERT_TRUE(panel->gameObject()->activeSelf()) << "shown by default";
    ASSERT_NE(panel->toggleColumn(), nullptr);
    ColumnButton(panel->toggleColumn(), 0)->onClick().Invoke();
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    EXPECT_TRUE(panel->toggleColumn()->activeInHierarchy()) << "the toggle is beside the panel, not in it";
    // The fallback is true, so reading false proves that the click stored a value.
    EXPECT_FALSE(PrefsStore::Instance().Get<bool>(FightDebugPannel::kVisibleKey, true));

    // Another level screen: a new panel reads the kept visibility.
    engine::Destroy(panel->transform()->parent()->gameObject());
    StartLevel(3);
    Run(0.5f);
    FightDebugPannel* next = MakePanel();
    Frames(2);
    EXPECT_FALSE(next->gameObject()->activeSelf());
    // The new panel starts hidden, yet its toggle must exist and work, otherwise a hidden panel
    // could not be brought back.
    ColumnButton(next->toggleColumn(), 0)->onClick().Invoke();
    EXPECT_TRUE(next->gameObject()->activeSelf());
}

TEST_F(FightDebugTest, LevelButtonsClampAtOneAndRefuseALevelThatDoesNotLoad) {
    struct Case {
        int level;
        int button;  // 3 previous, 4 next, 5 retry
        int sent;    // 0: nothing sent
    };
    const int last = PlayerDataHub::GetMaxLevel();  // the last built-in level
    // At level 1 "previous" sends nothing, while at 2 it sends 1. At the last level "next" sends
    // nothing, but "retry" still sends that same level.
    const Case cases[] = {{1, 3, 0}, {2, 3, 1}, {2, 4, 3}, {last, 4, 0}, {last, 5, last}, {1, 5, 1}};
    FightDebugPannel* panel = MakePanel();
    // The cast makes the object's type agree with the class named in the method pointer, since
    // inside a test body "this" has the derived type. The same pair is passed again for the
    // removal below.
    GameEventBus::Instance().AddListener(
        GameEvents::RetryGame, GameEventHandler::Bind(static_cast<FightDebugTest*>(this), &FightDebugTest::OnRetry));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " button " << c.button);
        StartLevel(c.level);
        Run(0.5f);
        // Cleared before each click, so a true value afterwards can only come from this click, and
        // a refused click has to leave it false.
        GameController::Instance().skipAnimation = false;
        retried.clear();
        ColumnButton(panel->buttonColumn(), c.button)->onClick().Invoke();
        EXPECT_EQ(retried.size(), c.sent ? 1u : 0u);
        if (c.sent) {
            EXPECT_EQ(retried.front(), c.sent);
        }
        EXPECT_EQ(GameController::Instance().skipAnimation, c.sent != 0);
    }
    GameEventBus::Instance().RemoveListener(
        GameEvents::RetryGame, GameEventHandler::Bind(static_cast<FightDebugTest*>(this), &FightDebugTest::OnRetry));
    // One table row leads to each message: "previous" at level 1 and "next" at the last level.
    EXPECT_EQ(LogCount("no level before 1"), 1);
    EXPECT_EQ(LogCount("level " + std::to_string(last + 1) + " does not load"), 1);
    Run(1.1f);
    EXPECT_EQ(panel->Txt_currentLevel->text(), "Level: " + std::to_string(LevelManager::Instance().currentLevel));
    // The last row was an accepted retry and left the skip flag true, so the false below shows
    // that destroying the panel clears it. The frame lets the destruction take place first.
    engine::Destroy(panel->transform()->parent()->gameObject());
    Frames(1);
    EXPECT_FALSE(GameController::Instance().skipAnimation) << "cleared with the panel";
}

TEST_F(FightDebugTest, ColoursOnlyRecolourColourBallsAndWinIsSent) {
    StartLevel(1);
    Run(0.8f);
    FightDebugPannel* panel = MakePanel();
    Frames(2);
    ASSERT_TRUE(panel->playerController);
    BaseBall* ball = Shooter().currentBall();
    // The colour buttons act on colour balls only, so any other ball here would make the checks
    // below meaningless.
    ASSERT_NE(dynamic_cast<ColorBall*>(ball), nullptr);
    panel->Btn_Purple->onClick().Invoke();
    EXPECT_EQ(Shooter().currentBall()->ballColorType, BallColorType::Purple);
    // A second colour rules out luck: the ball was just seen to be purple, so it must really
    // change to become green. The ball is fetched again after each click instead of trusting the
    // old pointer.
    panel->Btn_Green->onClick().Invoke();
    EXPECT_EQ(Shooter().currentBall()->ballColorType, BallColorType::Green);

    ColumnButton(panel->buttonColumn(), 1)->onClick().Invoke();
    EXPECT_EQ(layer->GetGameState(), GameState::Win);
}

TEST_F(FightDebugTest, FailDuringAShotEndsTheLevelOnce) {
    for (bool inFlight : {false, true}) {
        SCOPED_TRACE(inFlight ? "during a shot" : "at rest");
        // The offer count is shared between rounds. Without this reset the second round would find
        // 2 offers even when each level ended once.
        RevivePanelOpener::ResetForTests();
        StartLevel(1);
        Run(0.8f);
        FightDebugPannel* panel = MakePanel();
        Frames(2);
        if (inFlight) {
            PlayerController& s = Shooter();
            const engine::Vector3 at = s.currentBall()->transform()->position();
            // The aim point is 3 units above the ball and only 0.2 to the side, so the shot goes
            // almost straight up.
            s.GuideAim({at.x + 0.2f, at.y + 3, 0});
            s.FireCurrentBall();
            Frames(2);
            ASSERT_FALSE(layer->isTurnEndState) << "the shot is on its way";
        }
        ColumnButton(panel->buttonColumn(), 2)->onClick().Invoke();
        EXPECT_EQ(Board().ActionNum, 0);
        // Long enough for the shot to finish as well, so an ending caused by the landing ball
        // would show as a second offer.
        Run(4);
        EXPECT_EQ(RevivePanelOpener::Offers(), 1);
        engine::Destroy(panel->transform()->parent()->gameObject());
        Frames(1);
    }
}

TEST(FpsDisplay, RoundsHalvesToEvenAndShowsNothingBeforeTheFirstInterval) {
    struct Case {
        int frames;
        float seconds;
        const char* text;
    };
    // Frames divided by seconds is rounded to a whole number and then printed with two decimals.
    // 121 / 2 = 60.5 goes down to the even 60, while 123 / 2 = 61.5 goes up to the even 62.
    const Case cases[] = {{121, 2.0f, "60.00 FPS"},
                          {123, 2.0f, "62.00 FPS"},
                          {30, 0.5f, "60.00 FPS"},
                          {1, 0.5f, "2.00 FPS"},
                          {61, 0.5f, "122.00 FPS"}};
    for (const Case& c : cases) {
        std::string out;
        FPS::Format(c.frames, c.seconds, out);
        EXPECT_EQ(out, c.text) << c.frames << " / " << c.seconds;
    }
    engine::GameObject* go = engine::GameObject::Create("FPS");
    FPS* fps = go->AddComponent<FPS>();
    // Four ticks make 0.4 seconds, short of the interval. The fifth reaches 0.5, so 5 frames / 0.5
    // s gives 10, and the frame count starts again at 0.
    for (int i = 0; i < 4; ++i) fps->Tick(0.1f);
    EXPECT_EQ(fps->strFPSValue, "") << "empty before the first half second";
    fps->Tick(0.1f);
    EXPECT_EQ(fps->strFPSValue, "10.00 FPS");
    EXPECT_EQ(fps->frames, 0);
    EXPECT_EQ(FPS::GetOrAdd(go), fps);
    engine::DestroyImmediate(go);
}

}  // namespace
}  // namespace game::testing
