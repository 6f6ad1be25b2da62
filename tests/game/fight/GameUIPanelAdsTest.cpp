// The in-level display on the fight layer: the three rewarded advertisements,
// the placement of the top bar and the left column, the head fade's sideways
// moves and the meters' effects.

#include <gtest/gtest.h>

#include "engine/animator/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/balls/BaseBall.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/FightUIFixture.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/shooter/SkillItemIds.h"

namespace game::testing {
namespace {

// Listeners put each post into one shared list, so comparing the list checks the order across
// event names as well as the arguments. RecordPosts belongs after Enter, so that what is posted
// while the level opens stays out of the list.
class GameUIPanelAdsTest : public FightUITest {
protected:
    // Every post of the events the advertisements raise, as "name:args".
    void RecordPosts() {
        for (const char* name : {"AddBombSkill", "UseSkill", "AddEnergySkill", "CheckEnergyExp"}) {
            // Captured by value, because the listener runs long after this loop has ended.
            std::string event = name;
            GameEventBus::Instance().AddListener(name, [this, event](EventArgs& args) {
                std::string line = event + ":";
                // The first argument's type picks the text: an int32_t 99999 gives
                // "AddBombSkill:99999", a bool gives "CheckEnergyExp:true", a SkillType gives its
                // number. With none of these the line stays "name:".
                if (args.Is<int32_t>(0)) line += std::to_string(args.Get<int32_t>(0));
                else if (args.Is<bool>(0)) line += args.Get<bool>(0) ? "true" : "false";
                else if (args.Is<SkillType>(0)) line += std::to_string(static_cast<int>(args.Get<SkillType>(0)));
                posts.push_back(line);
            });
        }
    }
    // Null when the layer's shooter is not a PlayerController.
    PlayerController* Shooter() const { return dynamic_cast<PlayerController*>(&layer->Shooter()); }
    static engine::Vector3 Pos(engine::Transform* t) { return t->position(); }

    std::vector<std::string> posts;
};

// The button is a pointer to member, so the table can be built before a panel exists; the test
// resolves it with p->*c.button on the panel it opened.
struct AdCase {
    const char* what;
    engine::Ref<engine::Transform> GameUIPanel::*button;
    bool watched;
    const char* placement;
    std::vector<std::string> posts;
    // The two counters are totals expected after the click, while movesAdded is the difference
    // from the moves held just before it.
    int addBallTimes, energyTimes, movesAdded;
};

class RewardedAdTest : public GameUIPanelAdsTest, public ::testing::WithParamInterface<AdCase> {};

// The same click is made with a video watched to its end and with one cut short. The placement is
// recorded in both cases, so only the posts, counters and moves tell a rewarded view from an
// unrewarded one.
TEST_P(RewardedAdTest, RewardsOnlyAWatchedView) {
    const AdCase& c = GetParam();
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    RecordPosts();
    FakeAds(c.watched);
    // Cleared first, so that finding it true afterwards can only come from the click; the energy
    // reward is the one case that expects it.
    layer->canGenerateBomb = false;
    const int moves = Board().ActionNum;
    Click((p->*c.button).get());
    // The added moves arrive with the trail, not with the click, so the check has to wait out the
    // flight.
    Run(1);
    EXPECT_EQ(placements, std::vector<std::string>{c.placement});
    EXPECT_EQ(posts, c.posts);
    EXPECT_EQ(layer->adAddBallTimes, c.addBallTimes);
    EXPECT_EQ(layer->adAddEnergyBallTimes, c.energyTimes);
    EXPECT_EQ(layer->canGenerateBomb, c.energyTimes > 0);
    EXPECT_EQ(Board().ActionNum, moves + c.movesAdded);
}

// Built from the item's own skill mapping in the format RecordPosts writes, so the expected text
// follows the mapping if its number changes.
const std::string kUseJavelin =
    "UseSkill:" + std::to_string(static_cast<int>(SkillItemIds::GetSkillTypeByItemId(GameUIPanel::kBombItem)));

// The last argument names each case after its "what", which must therefore be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ThreeAds, RewardedAdTest,
    ::testing::Values(
        AdCase{"AddBallsWatched", &GameUIPanel::ExBtn_AddAd, true, "AddBall3", {}, 1, 0, 3},
        AdCase{"AddBallsCutShort", &GameUIPanel::ExBtn_AddAd, false, "AddBall3", {}, 0, 0, 0},
        AdCase{"BombWatched",
               &GameUIPanel::ExBtn_BombAd,
               true,
               "FightLookAdGetBombBall",
               {"AddBombSkill:99999", kUseJavelin},
               0,
               0,
               0},
        AdCase{"BombCutShort", &GameUIPanel::ExBtn_BombAd, false, "FightLookAdGetBombBall", {}, 0, 0, 0},
        AdCase{"EnergyWatched",
               &GameUIPanel::ExBtn_EnergyAd,
               true,
               "FightLookAdGetEnergyBall",
               {"AddEnergySkill:99999", "CheckEnergyExp:true"},
               0,
               1,
               0},
        AdCase{"EnergyCutShort", &GameUIPanel::ExBtn_EnergyAd, false, "FightLookAdGetEnergyBall", {}, 0, 0, 0}),
    [](const ::testing::TestParamInfo<AdCase>& info) { return std::string(info.param.what); });

// The ball's skill is read at the moment of the click. Once it is cleared the same bomb button
// works, and the count of exactly one shows that the refused clicks were dropped, not kept for
// later.
TEST_F(GameUIPanelAdsTest, BombAndEnergyAdsWaitWhileTheBallCarriesASkill) {
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    FakeAds(true);
    BaseBall* ball = Shooter()->currentBall();
    ASSERT_TRUE(ball);
    ball->skillType = SkillType::Bomb;
    Click(p->ExBtn_BombAd.get());
    Click(p->ExBtn_EnergyAd.get());
    EXPECT_TRUE(placements.empty());
    ball->skillType = SkillType::None;
    Click(p->ExBtn_BombAd.get());
    EXPECT_EQ(placements.size(), 1u);
}

TEST_F(GameUIPanelAdsTest, TheAddBallsTrailFliesToTheShooterAndBringsMovesAndBallsOnArrival) {
    FakeAds(true);
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    PlayerDataHub::m_PassedLevelDataList = std::vector<PassedLevelRecord>{{40, 3, 1000}};
    engine::Transform* button = p->ExBtn_AddAd.get();
    Board().ActionNum = 4;
    // The cap on loaded balls: three more arrive, but the shooter never holds over 4, hence the
    // min below.
    Board().playerMaxBallCount = 4;
    Board().AddActionNum(-1, false);  // 3 left: the button grows in at the left edge
    EXPECT_TRUE(Active(button));
    Run(0.4f);
    EXPECT_NEAR(Pos(button).x, p->LeftEdgeX(false), 0.01f);
    // Grown in, then its animator pulses it again.
    EXPECT_GE(button->localScale().x, 0.99f);
    EXPECT_TRUE(button->gameObject()->GetComponent<engine::Animator>()->enabled());
    const int balls = Shooter()->ShooterBallCount();

    Click(button);
    // The trail hangs under the shooter while it flies, so finding it there marks the flight as
    // still under way.
    Run(0.35f);  // mid-flight: nothing given yet
    EXPECT_EQ(Board().ActionNum, 3);
    EXPECT_TRUE(Shooter()->transform()->Find("Ef_fuHuo_trail"));
    Run(0.6f);
    EXPECT_EQ(Board().ActionNum, 6);
    // With 3 balls loaded, 3 + 3 would be 6 and the cap gives 4; the moves have no such cap here
    // and go from 3 to 6.
    EXPECT_EQ(Shooter()->ShooterBallCount(), std::min(balls + 3, 4));
    EXPECT_FALSE(Shooter()->transform()->Find("Ef_fuHuo_trail"));
    EXPECT_FALSE(Active(button));
    // Used once: with few moves again it stays away for the rest of the level.
    Board().ActionNum = 3;
    // This leaves 2 moves, few enough to bring the button in had it not been used.
    Board().AddActionNum(-1, false);
    Run(0.4f);
    EXPECT_FALSE(Active(button));
}

// The banner height is changed while the panel is open, and one frame must be enough to follow it:
// a banner of 100 puts the bar at 1180 and makes the strip 100 high. The final 0 checks the way
// back and leaves the shared height at zero for later tests.
TEST_F(GameUIPanelAdsTest, TheTopBarSitsBelowTheBannerWithTheStripFillingAbove) {
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    engine::RectTransform* bar = p->Img_TopBg->gameObject()->rectTransform();
    engine::RectTransform* strip = p->transform()->Find("Panel/Top/ADBanner")->gameObject()->rectTransform();
    for (float banner : {0.0f, 100.0f, 0.0f}) {
        GameScreenLayout::bannerHeight = banner;
        Frames(1);
        EXPECT_NEAR(bar->position().y, 1280 - banner, 0.5f) << banner;
        EXPECT_NEAR(strip->sizeDelta().y, banner, 0.5f) << banner;
    }
}

TEST_F(GameUIPanelAdsTest, TheLeftColumnRisesToTheGaugeOnceTheShooterHasRisen) {
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    ASSERT_TRUE(EnergySkill::Instance && EnergySkill::Instance->EnergyProgressImage);
    const engine::Vector3 gauge = EnergySkill::Instance->EnergyProgressImage->position();
    // The gauge lives in the fight world and the column on the overlay canvas, so the point 2
    // world units above the gauge goes through the fight camera before the heights can be
    // compared.
    const engine::Vector3 screen = UILayers::GameFightCamera->WorldToScreenPoint({gauge.x, gauge.y + 2, 0});
    EXPECT_NEAR(p->Obj_Left->position().y, screen.y, 0.5f);
}

// The head only dims to the alpha sent, but the left column goes to 0 with it and the buttons move
// out; an alpha of 1 restores all three.
TEST_F(GameUIPanelAdsTest, AimingSlidesTheAdButtonsOutAndBack) {
    FakeAds(true);
    GameUIPanel* p = Enter(4);
    ASSERT_TRUE(p);
    PlayerDataHub::m_PassedLevelDataList = std::vector<PassedLevelRecord>{{40, 3, 1000}};
    Board().ActionNum = 4;
    Board().AddActionNum(-1, false);
    Run(0.4f);
    ASSERT_TRUE(Active(p->ExBtn_AddAd.get()));
    struct Step {
        float alpha;
        float headAlpha, leftAlpha;
        bool movedOut;
    };
    for (const Step& s : {Step{0.3f, 0.3f, 0.0f, true}, Step{1.0f, 1.0f, 1.0f, false}}) {
        GameEventBus::Instance().Send("UpdateHeadAlpha", s.alpha, 0.2f);
        // Longer than the 0.2 sent with the event, so the values are read at rest.
        Run(0.3f);
        EXPECT_NEAR(p->headNodeCanvasGroup->alpha(), s.headAlpha, 0.01f);
        EXPECT_NEAR(p->leftCanvasGroup->alpha(), s.leftAlpha, 0.01f);
        EXPECT_NEAR(Pos(p->ExBtn_EnergyAd.get()).x, p->LeftEdgeX(s.movedOut), 0.01f);
        EXPECT_NEAR(Pos(p->ExBtn_AddAd.get()).x, p->LeftEdgeX(s.movedOut), 0.01f);
    }
    EXPECT_NEAR(p->LeftEdgeX(false) - p->LeftEdgeX(true), 100.0f, 0.01f);
}

// Level 30 is used because the combo meter does not count below it. The turns run 1, 2, broken
// back to 0, then seven in a row to fill the meter.
TEST_F(GameUIPanelAdsTest, ComboTurnsBurstAndPopTheirCountAndAFullMeterShowsTheFreeItem) {
    GameUIPanel* p = Enter(30);
    ASSERT_TRUE(p);
    engine::Transform* rocket = p->GetSkillButByID(GameUIPanel::kComboItem);
    ASSERT_TRUE(rocket);
    EffectAnimation* fx = EffectAnimation::Instance.get();
    ASSERT_TRUE(fx);
    // Reads the button's children afresh on each call and takes just those with a PopTxtTip, so a
    // tip that has gone drops out of the result.
    auto tips = [rocket] {
        std::vector<std::string> texts;
        for (engine::Transform* c : rocket->children())
            if (auto* tip = c->gameObject()->GetComponent<PopTxtTip>()) texts.push_back(tip->TipTxt->text());
        return texts;
    };
    GameEventBus::Instance().Send("AddComboSkill", 1);
    Run(0.3f);
    EXPECT_EQ(fx->energyBallBoomCount, 1);  // a burst, no count for one turn
    EXPECT_TRUE(tips().empty());
    GameEventBus::Instance().Send("AddComboSkill", 1);
    Run(0.3f);
    EXPECT_EQ(tips(), std::vector<std::string>{"Combo x2"});
    engine::Transform* tip = rocket->Find("PopTxtTip");
    ASSERT_TRUE(tip);
    EXPECT_FLOAT_EQ(tip->gameObject()->GetComponent<PopTxtTip>()->mMoveY, 100.0f);
    Run(2);
    EXPECT_TRUE(tips().empty());  // the tip is gone after its life
    EXPECT_EQ(fx->showPropFreeId, 0);

    GameEventBus::Instance().Send("AddComboSkill", -1);  // broken: empty, no burst, no tip
    Run(1);
    EXPECT_EQ(fx->energyBallBoomCount, 0);
    EXPECT_TRUE(tips().empty());

    // The break above emptied the meter, so all seven turns are needed to fill it; the free item,
    // still 0 after two turns, must now be the combo item.
    for (int i = 0; i < 7; ++i) GameEventBus::Instance().Send("AddComboSkill", 1);
    Run(1.2f);
    EXPECT_EQ(p->CombcurrentExp, p->CombmaxExp);
    EXPECT_EQ(fx->showPropFreeId, GameUIPanel::kComboItem);
}

}  // namespace
}  // namespace game::testing
