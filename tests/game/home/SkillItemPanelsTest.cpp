// The self-closing item popups and the energy rocket's rank popup: the skill
// item's jump (hand-over at 0.6 s, close at 1.1 s, at once with the display
// closed or no item), the pass keys (e x f keys, one credit after the last,
// none closes at once, no pass button still credits, keys without an
// animation end at once), and the rank texts and buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/SkillItemAnimPanel.h"
#include "game/home/AddFightItemAnimaPanel.h"
#include "game/home/EnergyRocketPanel.h"
#include "game/shop/ShopPanelFixture.h"

namespace {

using game::AddFightItemAnimaPanel;
using game::BasePanel;
using game::EnergyRocketPanel;
using game::PanelMgr;
using game::SkillItemAnimPanel;
using game::SkillType;

// Shows each popup with a callback that counts its calls, steps the frames, and compares the
// counts with whether the popup is still open. Pass replaces the services the key popup asks about
// experience and the pass button, and must come before ShowKeys. Those services and the rocket
// panel's play action are static and hold references into the running test, so TearDown resets
// them. Log capture is on for the whole test, which lets LogHas look for warnings.
class SkillItemPanelsTest : public ShopPanelTest {
protected:
    void SetUp() override {
        ShopPanelTest::SetUp();
        engine::Log::SetCapture(true);
        engine::Log::ClearCaptured();
    }
    void TearDown() override {
        engine::Log::SetCapture(false);
        // The services set by Pass capture this fixture, so they must not outlive it.
        AddFightItemAnimaPanel::ResetForTests();
        // The play action refers to a local counter of the test that set it.
        EnergyRocketPanel::ResetForTests();
        // Drops the level that OpenDisplay put in place, so the next test does not inherit it.
        game::LevelManager::Instance().level.reset();
        ShopPanelTest::TearDown();
    }
    static bool Open(const char* name) { return PanelMgr::Instance().GetPanelById(name) != nullptr; }
    // Puts a level with 20 actions in place first and only then shows the in-level display. The
    // level info is shared between the pair and the board state. Tests that leave this call out
    // run with the display closed.
    void OpenDisplay() {
        auto info = std::make_shared<game::LevelInfo>();
        info->ActionNumber = 20;
        auto pair = std::make_shared<game::LevelDataPair>();
        pair->levelInfo = info;
        pair->levelData = std::make_shared<game::BoardState>(info);
        game::LevelManager::Instance().level = pair;
        game::LevelManager::Instance().currentLevel = 12;
        ASSERT_TRUE(PanelMgr::Instance().ShowPanel<game::GameUIPanel>(game::UILayers::s_bgPanel2.get()));
        Frames(2);
    }
    // A pass that earned e at factor f, its button (or none), and the credits counted.
    void Pass(int e, int f, bool gain, engine::Transform* button) {
        // A reference to the shared services, so the assignments below reach the popup. The
        // numbers and the button are captured by value and outlive this call; only the credit
        // counter goes through the fixture.
        auto& s = AddFightItemAnimaPanel::services();
        s.canGainPassExp = [gain] { return gain; };
        s.fightAddExp = [e] { return e; };
        s.fightAddExpFactor = [f] { return f; };
        s.applyFightPassExp = [this] { ++credits; };
        s.passButton = [button] { return button; };
    }
    engine::Transform* PassButton() {
        engine::GameObject* b = engine::GameObject::CreateUI("ExBtn_PassCheck");
        b->transform()->SetParent(game::UILayers::s_bgPanel2.get(), false);
        return b->transform();
    }
    AddFightItemAnimaPanel* ShowKeys() {
        // Starts the count afresh for each popup. The credits are not reset here, so a test that
        // shows several popups does that itself.
        next = 0;
        return PanelMgr::Instance().ShowPop<AddFightItemAnimaPanel>({std::function<void()>([this] { ++next; })});
    }
    static bool LogHas(const std::string& part) {
        for (const auto& line : engine::Log::Captured())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    int credits = 0;
    int next = 0;
};

TEST_F(SkillItemPanelsTest, AClosedDisplayHandsTheSkillOverAtOnce) {
    int given = 0;
    PanelMgr::Instance().ShowPop<SkillItemAnimPanel>({SkillType::Javelin, std::function<void()>([&] { ++given; })});
    // OpenDisplay was not called, so there is nothing to jump to: two frames are enough for both
    // the hand-over and the close.
    Frames(2);
    EXPECT_EQ(given, 1);
    EXPECT_FALSE(Open("SkillItemAnimPanel"));
}

TEST_F(SkillItemPanelsTest, TheItemJumpsHandsOverAtItsLandingAndClosesAfter) {
    OpenDisplay();
    int given = 0;
    auto* p =
        PanelMgr::Instance().ShowPop<SkillItemAnimPanel>({SkillType::Rocket, std::function<void()>([&] { ++given; })});
    ASSERT_TRUE(p);
    // A frame is 0.02 s. The checks below fall after 2 + 20 = 22 frames (0.44 s), 34 frames (0.68
    // s) and 62 frames (1.24 s), on either side of the hand-over at 0.6 s and after the close at
    // 1.1 s.
    Frames(2);
    ASSERT_TRUE(p->m_TranSkelItem);
    EXPECT_EQ(p->m_TranSkelItem->name(), "Rocket");
    EXPECT_TRUE(p->m_TranSkelItem->gameObject()->activeSelf());
    Frames(20);  // 0.4 s
    EXPECT_EQ(given, 0);
    EXPECT_LT(p->m_TranSkelItem->localScale().x, 1.0f) << "it shrinks on the way";
    Frames(12);  // past 0.6 s
    // At the landing the skill is given and the item hidden, but the popup itself stays until its
    // own closing time.
    EXPECT_EQ(given, 1);
    EXPECT_FALSE(p->m_TranSkelItem->gameObject()->activeSelf());
    EXPECT_TRUE(Open("SkillItemAnimPanel"));
    Frames(28);  // past 1.1 s
    EXPECT_FALSE(Open("SkillItemAnimPanel"));
    // Still one: closing must not hand the skill over a second time.
    EXPECT_EQ(given, 1);

    // A skill with no item skeleton: handed over, closed.
    given = 0;
    // The display is still open from above, so the immediate close here comes from the missing
    // item and not from a closed display.
    PanelMgr::Instance().ShowPop<SkillItemAnimPanel>({SkillType::Bomb, std::function<void()>([&] { ++given; })});
    Frames(2);
    EXPECT_EQ(given, 1);
    EXPECT_FALSE(Open("SkillItemAnimPanel"));
}

TEST_F(SkillItemPanelsTest, ThreeExpAtFactorTwoFliesSixKeysAndCreditsOnceAfterTheLast) {
    engine::Transform* button = PassButton();
    // 3 experience at factor 2 asks for 3 x 2 = 6 keys.
    Pass(3, 2, true, button);
    AddFightItemAnimaPanel* p = ShowKeys();
    ASSERT_TRUE(p);
    Frames(2);
    int most = 0;
    // The limit of 600 frames, 12 s, turns a popup that never closes into failed checks instead of
    // an endless loop. The open check also comes before each use of the panel pointer, which must
    // not be followed once the popup is gone.
    for (int i = 0; i < 600 && Open("AddFightItemAnimaPanel"); ++i) {
        most = std::max(most, p->KeysInFlight());
        // With the final count of one, this shows that the credit waits for the last key and is
        // not given per key.
        if (p->KeysInFlight() > 0) {
            EXPECT_EQ(credits, 0) << "no credit while a key flies";
        }
        Frames(1);
    }
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(next, 1) << "the next home popup follows";
    EXPECT_GE(most, 2) << "keys 0.1 s apart overlap";
}

TEST_F(SkillItemPanelsTest, NoExpClosesAtOnceAndNoPassButtonStillCredits) {
    // Each case ends without a flight, but only the last one credits: there the experience is
    // earned and can be gained, and just the target for the keys is missing. The follow-up
    // callback runs in all three, so the chain of home popups never stalls.
    struct Case {
        const char* name;
        int exp;
        bool gain;
        bool button;
        int credits;
    } cases[] = {{"no pass experience", 0, true, true, 0},
                 {"a pass that cannot gain more", 3, false, true, 0},
                 {"no pass button", 3, true, false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter lives in the fixture and would otherwise carry over from the case before.
        credits = 0;
        Pass(c.exp, 1, c.gain, c.button ? PassButton() : nullptr);
        ShowKeys();
        Frames(2);
        EXPECT_FALSE(Open("AddFightItemAnimaPanel"));
        EXPECT_EQ(next, 1);
        EXPECT_EQ(credits, c.credits);
    }
}

TEST_F(SkillItemPanelsTest, KeysWithoutAnAnimationEndAtOnceSoThePanelStillCloses) {
    Pass(2, 1, true, PassButton());
    auto* p = ShowKeys();
    ASSERT_TRUE(p);
    // The template's key has no skeleton (so no "animation") under its name.
    engine::Transform* key = p->m_ChildItem->Find("PassCheckItem/SpineAni");
    ASSERT_TRUE(key);
    // Renamed before the first frame runs, so the template is already changed when the keys are
    // taken from it.
    key->gameObject()->SetName("Broken");
    Frames(2);
    for (int i = 0; i < 200 && Open("AddFightItemAnimaPanel"); ++i) Frames(1);
    EXPECT_FALSE(Open("AddFightItemAnimaPanel"));
    EXPECT_EQ(credits, 1);
    EXPECT_EQ(next, 1);
    EXPECT_TRUE(LogHas("has no \"animation\""));
}

TEST_F(SkillItemPanelsTest, TheRocketPanelShowsTheRankAndItsButtonsCloseOrPlay) {
    // The rank is a count out of ten: 7 fills the bar to 0.7 and leaves 3 wins to go, while 10
    // fills it and switches to the ready text.
    struct Case {
        int rank;
        const char* step;
        const char* line;
    } cases[] = {{7, "7/10", "Win 3 more levels to get the rocket!"},
                 {10, "10/10", "The rocket is ready! It launches in every level."}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Loaded first so that there is a record to write to; the rank is then overwritten before
        // the popup is shown and reads it.
        game::PlayerDataHub::LoadEnergyRocketData();
        game::PlayerDataHub::m_EnergyRocketData->RocketRank = c.rank;
        int closed = 0;
        auto* p = PanelMgr::Instance().ShowPop<EnergyRocketPanel>({std::function<void()>([&] { ++closed; })});
        ASSERT_TRUE(p);
        Frames(2);
        EXPECT_FLOAT_EQ(p->Image->fillAmount(), c.rank / 10.0f);
        EXPECT_EQ(TextOf(p->transform(), "Frame/TextStep"), c.step);
        EXPECT_EQ(TextOf(p->transform(), "Frame/ImgBg/Txt_Loading"), c.line);
        EXPECT_FALSE(p->TipsNode->gameObject()->activeSelf());
        p->OnTipsClick();
        EXPECT_TRUE(p->TipsNode->gameObject()->activeSelf());
        p->OnCloseClick();
        Frames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(Open("EnergyRocketPanel"));
    }
    int played = 0;
    // Replaces the static action that the play button runs.
    EnergyRocketPanel::PlayAction() = [&] { ++played; };
    // Shown without a closing callback, so the popup also has to close when it was given none.
    auto* p = PanelMgr::Instance().ShowPop<EnergyRocketPanel>({});
    Frames(2);
    p->OnPlayClick();
    Frames(2);
    EXPECT_EQ(played, 1);
    EXPECT_FALSE(Open("EnergyRocketPanel"));
}

}  // namespace
