/*
 * Checks the in-level display without a fight layer, by feeding it a hand-built level and the
 * events that play would send. OpenOn puts the level into the shared LevelManager and then shows
 * the panel, and the tests send score, move and skill events through the GameEventBus and read the
 * panel's fields and widgets back. Changes that take time, such as a bar filling or a tip closing,
 * need Frames or Run before they are read. The level and the panel manager are shared between
 * tests, so TearDown clears the level again.
 */
#include "game/fight/GameUIPanel.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Image.h"
#include "game/board/BoardState.h"
#include "game/board/LevelManager.h"
#include "game/framework/GameEventBus.h"
#include "game/shop/ShopPanelFixture.h"

namespace {

using game::GameUIPanel;

class GameUIPanelTest : public ShopPanelTest {
protected:
    // LevelManager outlives the test, so a level left in it would be found by the next one.
    void TearDown() override {
        game::LevelManager::Instance().level.reset();
        game::LevelManager::Instance().currentLevel = 0;
        ShopPanelTest::TearDown();
    }
    // Level `number` with these star scores, and the display opened on it.
    GameUIPanel* OpenOn(int number, int star1, int star2, int star3, int moves = 20) {
        auto info = std::make_shared<game::LevelInfo>();
        info->Star1Score = star1;
        info->Star2Score = star2;
        info->Star3Score = star3;
        info->ActionNumber = moves;
        auto pair = std::make_shared<game::LevelDataPair>();
        pair->levelInfo = info;
        // The board shares the LevelInfo with the pair, and its remaining moves are set by hand on
        // the next line to match the level's allowance.
        pair->levelData = std::make_shared<game::BoardState>(info);
        pair->levelData->ActionNum = moves;
        game::LevelManager::Instance().level = pair;
        game::LevelManager::Instance().currentLevel = number;
        // The level has to be in place by now, since the panel takes its star scores from it when
        // it opens.
        auto* panel = game::PanelMgr::Instance().ShowPanel<GameUIPanel>(game::UILayers::s_bgPanel2.get());
        Frames(2);
        return panel;
    }
    // Both pictures are checked, so a marker showing the two at once, or neither, does not count
    // as lit.
    static bool Lit(engine::Transform* marker) {
        return marker->Find("star_right")->gameObject()->activeSelf() &&
               !marker->Find("star_dark")->gameObject()->activeSelf();
    }
    // Valid only while the level opened by OpenOn is set.
    static game::BoardState& Board() { return *game::LevelManager::Instance().level->levelData; }
    static void Send(const char* name, int value) { game::GameEventBus::Instance().Send(name, value); }
};

// The event carries points to add, not a total: 2500 passes 1000 and 2000 in one step, and 600
// more makes 3100, which passes 3000.
TEST_F(GameUIPanelTest, OneScoreChangeLightsEveryStarItPassesOnce) {
    GameUIPanel* p = OpenOn(4, 1000, 2000, 3000);
    ASSERT_TRUE(p);
    EXPECT_FALSE(Lit(p->Img_line_1.get()));
    Send("FightSceneScoreChange", 2500);
    EXPECT_TRUE(Lit(p->Img_line_1.get()));
    EXPECT_TRUE(Lit(p->Img_line_2.get()));
    EXPECT_FALSE(Lit(p->Img_line_3.get()));
    EXPECT_TRUE(p->star1State && p->star2State && !p->star3State);
    EXPECT_EQ(TextOf(p->transform(), "Panel/Top/Img_TopBg/Obj_Head_Node/Img_ScoreBackground/Txt_Score"), "2500");
    Send("FightSceneScoreChange", 600);
    EXPECT_TRUE(Lit(p->Img_line_3.get()));
    // The bar moves towards its value over several frames; 3100 of 3000 must then stop at a full
    // bar.
    Frames(30);
    EXPECT_FLOAT_EQ(p->Img_ProgressBar->fillAmount(), 1.0f);
    // Markers sit at their share of the 270-wide bar; the third at its end.
    EXPECT_FLOAT_EQ(p->Img_line_1->gameObject()->rectTransform()->anchoredPosition().x, 90.0f);
    // The star's score over the third star's, times 270: 1000 / 3000 gives 90 and 2000 / 3000
    // gives 180.
    EXPECT_FLOAT_EQ(p->Img_line_2->gameObject()->rectTransform()->anchoredPosition().x, 180.0f);
    // A restart darkens them all again.
    game::GameEventBus::Instance().Dispatch("RetryGameUIPanel");
    EXPECT_EQ(p->currentScore, 0);
    EXPECT_FALSE(Lit(p->Img_line_1.get()));
}

// The count of rendered frames must stand still while frames go on running, so anything the panel
// marks as changed on every frame fails here. The first 120 frames let the opening settle.
TEST_F(GameUIPanelTest, ALevelScreenAtRestDrawsNoFrames) {
    GameUIPanel* p = OpenOn(4, 1000, 2000, 3000);
    ASSERT_TRUE(p);
    Frames(120);
    const int64_t drawn = engine::RenderSystem::Get().renderedFrame();
    Frames(30);
    EXPECT_EQ(engine::RenderSystem::Get().renderedFrame(), drawn) << "the top bar stays where it is";
    // It still follows what moves under it.
    engine::Transform* top = p->transform()->Find("Panel/Top/Img_TopBg");
    ASSERT_TRUE(top);
    const float y = top->position().y;
    // Moved from outside by 50; a single frame must bring it back, so the placement is still
    // checked on each frame although nothing is drawn at rest.
    top->SetPosition({top->position().x, y + 50, 0});
    Frames(1);
    EXPECT_FLOAT_EQ(top->position().y, y);
}

// A third star of 0 would be a division by zero, so the share counts as full: markers go to 270,
// and a score of 0 already reaches all three stars without any event.
TEST_F(GameUIPanelTest, AThirdStarOfZeroGivesAFullBarWithTheMarkersAtItsEnd) {
    GameUIPanel* p = OpenOn(4, 0, 0, 0);
    ASSERT_TRUE(p);
    Frames(30);
    EXPECT_FLOAT_EQ(p->Img_ProgressBar->fillAmount(), 1.0f);
    for (engine::Transform* m : {p->Img_line_1.get(), p->Img_line_2.get(), p->Img_line_3.get()}) {
        EXPECT_FLOAT_EQ(m->gameObject()->rectTransform()->anchoredPosition().x, 270.0f);
        EXPECT_TRUE(Lit(m));
    }
    EXPECT_FLOAT_EQ(GameUIPanel::ProgressOf(50, 0), 1.0f);
    // Clamped at the lower end, where the plain share would be -0.05.
    EXPECT_FLOAT_EQ(GameUIPanel::ProgressOf(-5, 100), 0.0f);
}

// From 6 moves a change of -1 leaves 5 and raises the tip. From 4 a change of +1 also makes 5, but
// a gained move must not raise it.
TEST_F(GameUIPanelTest, TheFewMovesTipShowsOnlyWhenASpentMoveLeavesFive) {
    GameUIPanel* p = OpenOn(4, 100, 200, 300, 6);
    ASSERT_TRUE(p);
    engine::Transform* tips = p->Obj_Tips.get();
    game::GameEventBus::Instance().Send("UpdatePlayerActionnumText", -1, false);
    EXPECT_TRUE(tips->gameObject()->activeSelf());
    EXPECT_EQ(TextOf(p->transform(), "Panel/Obj_Tips/Ball_Num"), "5");
    // Nothing closes the tip here; it has to go away by itself within this time.
    Run(3.2f);
    EXPECT_FALSE(tips->gameObject()->activeSelf());

    Board().ActionNum = 4;
    game::GameEventBus::Instance().Send("UpdatePlayerActionnumText", 1, false);
    EXPECT_FALSE(tips->gameObject()->activeSelf());
}

TEST_F(GameUIPanelTest, TheComboMeterFollowsItsSteps) {
    struct Case {
        const char* what;
        std::vector<int> steps;
        int expected;
    };
    const Case cases[] = {
        {"two combo turns", {1, 1}, 2},
        {"a broken combo empties a meter not full", {1, 1, -1}, 0},
        {"a full meter stays full when the combo breaks", {1, 1, 1, 1, 1, 1, 1, -1}, 7},
        {"a full meter stays full on more combos", {1, 1, 1, 1, 1, 1, 1, 1, 1}, 7},
        {"step 0 empties a full meter", {1, 1, 1, 1, 1, 1, 1, 0}, 0},
    };
    GameUIPanel* p = OpenOn(30, 100, 200, 300);
    ASSERT_TRUE(p);
    for (const Case& c : cases) {
        // The cases share one panel, and step 0 is the one that empties the meter in any state; -1
        // would leave a full meter from the case before.
        Send("AddComboSkill", 0);
        for (int s : c.steps) Send("AddComboSkill", s);
        EXPECT_EQ(p->CombcurrentExp, c.expected) << c.what;
        // The meter is full at 7, and only then does the item count as ready.
        EXPECT_EQ(p->CheckExpSkill(GameUIPanel::kComboItem), c.expected == 7) << c.what;
    }
    // Spending the rocket through a full meter empties it.
    for (int i = 0; i < 7; ++i) Send("AddComboSkill", 1);
    p->UsedSkill(game::SkillType::Rocket);
    EXPECT_EQ(p->CombcurrentExp, 0);
}

// 29 is the last level on which combo turns are ignored.
TEST_F(GameUIPanelTest, TheComboMeterSleepsBeforeLevelThirty) {
    GameUIPanel* p = OpenOn(29, 100, 200, 300);
    ASSERT_TRUE(p);
    Send("AddComboSkill", 1);
    EXPECT_EQ(p->CombcurrentExp, 0);
}

TEST_F(GameUIPanelTest, TheBombMeterCountsFromLevelTwelve) {
    GameUIPanel* p = OpenOn(11, 100, 200, 300);
    ASSERT_TRUE(p);
    Send("AddBombSkill", 1);
    EXPECT_EQ(p->BombcurrentExp, 0);
    // Destroyed so that the next OpenOn builds a new panel for level 12; the old pointer must not
    // be used after this.
    game::PanelMgr::Instance().DestoryPanel("GameUIPanel");
    Frames(2);

    p = OpenOn(12, 100, 200, 300);
    ASSERT_TRUE(p);
    Send("AddBombSkill", 1);
    Send("AddBombSkill", 1);
    EXPECT_EQ(p->BombcurrentExp, 2);
    // Far more than the meter holds: 2 + 99999 must stop at BombmaxExp.
    Send("AddBombSkill", 99999);
    EXPECT_EQ(p->BombcurrentExp, p->BombmaxExp);
    EXPECT_TRUE(p->CheckExpSkill(GameUIPanel::kBombItem));
    // The fill and the ring follow the count with a delay, so the picture is read later than the
    // number.
    Run(1.5f);
    engine::Transform* button = p->GetSkillButByID(GameUIPanel::kBombItem);
    EXPECT_FLOAT_EQ(button->Find("ImgMask")->gameObject()->GetComponent<engine::Image>()->fillAmount(), 1.0f);
    EXPECT_TRUE(button->Find("PartRing")->gameObject()->activeSelf());
}

// Empty and full are exact, and what lies between is 0.05 + 0.9 times the share: 3 of 30 gives
// 0.05 + 0.09 = 0.14, and 15 of 30 stays at 0.5. A maximum of 0 gives 0 instead of dividing.
TEST_F(GameUIPanelTest, MeterFillKeepsTheEndsAndSqueezesTheInside) {
    EXPECT_FLOAT_EQ(GameUIPanel::MeterFill(0, 30), 0.0f);
    EXPECT_FLOAT_EQ(GameUIPanel::MeterFill(30, 30), 1.0f);
    EXPECT_FLOAT_EQ(GameUIPanel::MeterFill(15, 30), 0.5f);
    EXPECT_FLOAT_EQ(GameUIPanel::MeterFill(3, 30), 0.05f + 0.09f);
    EXPECT_FLOAT_EQ(GameUIPanel::MeterFill(3, 0), 0.0f);
}

TEST_F(GameUIPanelTest, AMissingWidgetIsLoggedAndADuplicateSkillButtonKeepsTheFirst) {
    // Replaces the prefab before the panel is opened: most widgets are absent, two buttons share
    // the id 10001 at -100 and 100, and one has no number in its name.
    WriteAsset("Prefabs/Panel/GameUIPanel.prefab.json", R"({ "name": "GameUIPanel", "rect": true,
        "transform": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] },
        "components": [ { "type": "GameUIPanel" } ],
        "children": [ { "name": "Panel", "rect": true, "children": [ { "name": "Obj_Bottom", "rect": true,
            "children": [ { "name": "SkillArea", "rect": true, "children": [
                { "name": "ExBtn_Skill_10001", "rect": true, "transform": { "anchoredPosition": [-100, 0] } },
                { "name": "ExBtn_Skill_10001", "rect": true, "transform": { "anchoredPosition": [100, 0] } },
                { "name": "ExBtn_Skill_x", "rect": true } ] } ] } ] } ] })");
    GameUIPanel* p = OpenOn(4, 100, 200, 300);
    ASSERT_TRUE(p);
    EXPECT_EQ(LogCount("no widget \"Panel/Top/Img_TopBg/Obj_Head_Node/TargetType/Img_Icon\""), 1);
    EXPECT_EQ(LogCount("two skill buttons of id 10001"), 1);
    ASSERT_TRUE(p->GetSkillButByID(10001));
    // -100 is the first of the two, so the later duplicate did not replace it.
    EXPECT_FLOAT_EQ(p->GetSkillButByID(10001)->gameObject()->rectTransform()->anchoredPosition().x, -100.0f);
    EXPECT_TRUE(p->GetSkillButByID(0));  // a name that does not parse keys as 0
    EXPECT_EQ(p->GetImgTargetCollectionIcon(), nullptr);
    Send("FightSceneScoreChange", 500);  // the missing bar and markers are skipped
    EXPECT_EQ(p->currentScore, 500);
}

TEST_F(GameUIPanelTest, TheGemFlightGoesToTheGoalIcon) {
    GameUIPanel* p = OpenOn(4, 100, 200, 300);
    ASSERT_TRUE(p);
    game::GameUIPanelLink* link = game::GameUIPanelLink::Find();
    // The lookup must return this very panel, seen through its link interface.
    ASSERT_EQ(link, static_cast<game::GameUIPanelLink*>(p));
    EXPECT_EQ(link->GetImgTargetCollectionIcon(), p->Img_Icon->gameObject()->rectTransform());
    // The skip control stays hidden at the call and appears once the menu's move has run;
    // SkipPanelEnable below takes effect at once, with no frame between.
    link->PlayDownMenuAnimation();
    EXPECT_FALSE(p->Obj_Skip->gameObject()->activeSelf());
    Run(0.6f);
    EXPECT_TRUE(p->Obj_Skip->gameObject()->activeSelf());
    link->SkipPanelEnable(false);
    EXPECT_FALSE(p->Obj_Skip->gameObject()->activeSelf());
}

}  // namespace
