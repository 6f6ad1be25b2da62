// Reward tips (grid sizes, placement, the task multiplier, an empty reward),
// booster amounts, item icons, and the UI effect spawner's paths.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/UIFixture.h"
#include "game/support/RecordingAudio.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"
#include "game/ui/rewards/PreviewReward.h"
#include "game/ui/rewards/RewardItemCell.h"

using namespace game;
using engine::GameObject;
using engine::Vector2;

namespace {

// Checks the reward tips at two levels: the size, placement and amount rules as plain static calls
// without a scene, then real tips, cells and effects under a canvas. A tip is created at once but
// stays transparent until a later frame places it, so those tests inspect it, step frames and
// inspect it again. SetUp assigns the popup layer that tips and spawned cells are parented to, and
// it must be there before either is made.
class RewardPreviewTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        canvas = MakeCanvas();
        UILayers::s_popPanel = Child(canvas, "PopPnl")->transform();
    }
    engine::Transform* canvas = nullptr;
};

// The sizes follow from cells of 100 with five to a row, 10 apart across and 5 apart down. Five
// cells are 5 * 100 + 4 * 10 = 540 wide; seven need two rows, 2 * 100 + 5 = 205 high; eleven need
// three, 310 high. No cells give a zero size, not a negative one.
TEST(PreviewRewardMath, GridSizes) {
    struct Case {
        int n;
        Vector2 grid;
    } cases[] = {{1, {100, 100}}, {5, {540, 100}}, {7, {540, 205}}, {11, {540, 310}}, {0, {0, 0}}};
    for (const Case& c : cases) EXPECT_EQ(PreviewReward::GridSize(c.n), c.grid) << c.n;
}

// For a tip of 300 x 130 with an offset of 40, Up and Down move its centre by 130 / 2 + 40 = 105.
// A click at x 300 would push it over the side, so its centre is held at 210, leaving its edge at
// 360. The arrow takes up the difference to keep pointing at the click: 300 - 210 - 20 = 70, where
// an unclamped tip has -20.
TEST(PreviewRewardMath, PlacementClampsAndPointsTheArrow) {
    struct Case {
        Vector2 click;
        PreviewRewardDirection dir;
        Vector2 tip, arrow;
    } cases[] = {
        {{300, 0}, PreviewRewardDirection::Down, {210, -105}, {70, -17}},
        {{0, 0}, PreviewRewardDirection::Up, {0, 105}, {-20, -142}},
        {{-300, 0}, PreviewRewardDirection::Up, {-210, 105}, {-110, -142}},
        {{0, 0}, PreviewRewardDirection::Left, {-230, 0}, {162, -65}},
        {{0, 0}, PreviewRewardDirection::Right, {190, 0}, {-162, -65}},
    };
    for (const Case& c : cases) {
        const auto p = PreviewReward::Place(c.click, {300, 130}, 40, 40, c.dir);
        EXPECT_EQ(p.tip, c.tip) << static_cast<int>(c.dir) << " at " << c.click.x;
        EXPECT_EQ(p.arrow, c.arrow) << static_cast<int>(c.dir) << " at " << c.click.x;
    }
}

// The flag doubles and a second argument of 1 triples, and the two multiply: 2 * 3 = 6. For
// durations, less than an hour stays in minutes and whole hours have no decimal. 119 minutes is
// 1.98 hours and reads "2h", but 63 minutes, 1.05 hours, keeps its decimal as "1.0h", while 69
// minutes, 1.15 hours, reads "1.2h".
TEST(PreviewRewardMath, TaskMultiplierAndTimedAmounts) {
    EXPECT_EQ(PreviewReward::TaskMultiplier(false, 1), 3);
    EXPECT_EQ(PreviewReward::TaskMultiplier(true, 1), 6);
    EXPECT_EQ(PreviewReward::TaskMultiplier(true, 0), 2);
    EXPECT_EQ(PreviewReward::TaskMultiplier(false, 0), 1);
    struct Case {
        int64_t minutes;
        const char* text;
    } cases[] = {{45, "45m"},  {59, "59m"}, {60, "1h"},   {120, "2h"},
                 {90, "1.5h"}, {119, "2h"}, {63, "1.0h"}, {69, "1.2h"}};
    for (const Case& c : cases) EXPECT_EQ(PreviewProps::TimeLimitPropCount(c.minutes), c.text) << c.minutes;
}

// An icon is normally named after its item id. The timed item 30001 and the coins 88888 are mapped
// to other names, and an id with no special rule, such as 12345, passes straight through.
TEST(ItemIcons, PathsOfCoinsTimedAndPlainItems) {
    EXPECT_EQ(ItemIconAtlas::GetItemIconPath(30001), "Sprites/ResAtlas/ItemIconBig/99999");
    EXPECT_EQ(ItemIconAtlas::GetItemIconPath(88888), "Sprites/ResAtlas/ItemIconBig/88888_2");
    EXPECT_EQ(ItemIconAtlas::GetItemIconPath(12345), "Sprites/ResAtlas/ItemIconBig/12345");
    EXPECT_EQ(ItemIconAtlas::GetItemSpritePath(10001), "Sprites/ResAtlas/ItemAtlas/10001");
}

TEST_F(RewardPreviewTest, SevenRewardsSizeTheTipAndPlaceItOnTheNextFrame) {
    GameObject* anchor = Child(canvas, "Icon");
    anchor->transform()->AsRect()->SetAnchoredPosition({0, -200});
    RewardPreviewData* data = UIHelper::ShowRewardPreview(
        UILayers::s_popPanel.get(), anchor, "10001,1;10002,2;10003,3;10004,4;20001,5;20002,6;88888,700", 0);
    ASSERT_NE(data, nullptr);
    auto* tip = UILayers::s_popPanel->GetComponentInChildren<PreviewReward>();
    ASSERT_NE(tip, nullptr);
    // Seven rewards give a grid of 540 x 205, and the tip adds 40 to the width and 30 to the
    // height around it.
    EXPECT_EQ(tip->transform()->AsRect()->sizeDelta(), (Vector2{580, 235}));
    EXPECT_EQ(tip->cells.size(), 7u);
    // The tip is transparent until it has been placed, so the player does not see it jump from its
    // starting position.
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha(), 0);
    Frames(2);
    EXPECT_TRUE(tip->placed);
    EXPECT_FLOAT_EQ(tip->canvasGroup->alpha(), 1);
    // Cells keep the order of the reward text, so index 6 is the last entry, the 700 coins.
    auto* cell = static_cast<RewardItemCell*>(tip->cells[6].get());
    EXPECT_EQ(cell->m_TxtNum2->text(), "x700");
    EXPECT_EQ(cell->m_ImgItem->sprite(), "Sprites/ResAtlas/ItemIconBig/88888_2");
}

TEST_F(RewardPreviewTest, NoRewardShowsNoTip) {
    GameObject* anchor = Child(canvas, "Icon");
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), anchor, "not a reward", 0);
    // The argument includes inactive objects in the search; without it the hidden tip would not be
    // found and the test could not tell hidden from absent.
    auto* tip = UILayers::s_popPanel->GetComponentInChildren<PreviewReward>(true);
    ASSERT_NE(tip, nullptr);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_EQ(LogCount("no tip shown"), 1);
    // An empty grid must not turn the tip's width negative.
    EXPECT_GE(tip->transform()->AsRect()->sizeDelta().x, 0);
}

TEST_F(RewardPreviewTest, TimedRewardsShowTheirDurationOnTheGreenBanner) {
    RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell();
    ASSERT_NE(cell, nullptr);
    // A timed reward brings its green banner at once and without SetItemBanner, unlike the red one
    // below, which waits for the next frame.
    cell->InitRewardItemCell({30002, 90}, 0.5f);
    EXPECT_TRUE(cell->m_ImgInf->gameObject()->activeSelf());
    EXPECT_EQ(cell->m_ImgBanner->sprite(), RewardItemCell::szBannerGreen);
    EXPECT_EQ(cell->m_ImgItem->sprite(), "Sprites/ResAtlas/ItemIconBig/20001");
    EXPECT_FLOAT_EQ(cell->transform()->localScale().x, 0.5f);
    cell->InitRewardItemCell({10001, 3}, 1)->SetItemBanner(true);
    EXPECT_FALSE(cell->m_ImgBanner->gameObject()->activeSelf());  // redrawn next frame
    Frame();
    EXPECT_EQ(cell->m_ImgBanner->sprite(), RewardItemCell::szBannerRed);
    EXPECT_EQ(cell->m_TxtNum->text(), "x3");
}

TEST_F(RewardPreviewTest, CellsComeBackPlacedOnThePopLayer) {
    RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell();
    ASSERT_NE(cell, nullptr);
    // Parent, scale and position are all spoiled on purpose before the cell goes back, so each
    // check at the end would fail if spawning did not reset that property.
    cell->transform()->SetParent(Child(canvas, "Elsewhere")->transform(), false);
    cell->transform()->SetLocalScale({3, 3, 3});
    cell->transform()->SetLocalPosition({50, 50, 0});
    PoolRegistry::Despawn(cell);
    RewardItemCell* again = nullptr;
    for (int i = 0; i < 9 && again != cell; ++i) again = CommonUiSpawner::SpawnRewardItemCell();  // it went to the back
    ASSERT_EQ(again, cell);
    EXPECT_EQ(again->transform()->parent(), UILayers::s_popPanel.get());
    EXPECT_EQ(again->transform()->localPosition(), (engine::Vector3{0, 0, 0}));
    EXPECT_FLOAT_EQ(again->transform()->localScale().x, 1);
    EXPECT_TRUE(again->gameObject()->activeSelf());
}

TEST_F(RewardPreviewTest, EffectPathsPlaceLocallyOrInTheWorld) {
    engine::Transform* parent = Child(canvas, "Parent")->transform();
    // The parent stands away from the origin so that local and world placement give different
    // results; at (0, 0) the two kinds of effect could not be told apart.
    parent->AsRect()->SetAnchoredPosition({100, 50});
    engine::Transform* coin = UIEffectSpawner::Spawn(UIEffectSpawner::szJinBGlow, parent, {10, 20, 0}, 1.4f);
    ASSERT_NE(coin, nullptr);
    // This effect reads the given position as a world position: it ends up at (10, 20) although
    // its parent is at (100, 50). The burst below takes the same numbers as local ones.
    EXPECT_NEAR(coin->position().x, 10, 1e-3);
    EXPECT_NEAR(coin->position().y, 20, 1e-3);
    EXPECT_FALSE(coin->GetChild(1)->gameObject()->activeSelf());
    engine::Transform* burst = UIEffectSpawner::Spawn(UIEffectSpawner::szWpgx, parent, {10, 20, 0}, 1.4f);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->localPosition(), (engine::Vector3{10, 20, 0}));
    EXPECT_EQ(UIEffectSpawner::Spawn("Effect/perfab/none", parent, {}, 1), nullptr);
}

TEST_F(RewardPreviewTest, PassUnlockGoesBackWhenItsAnimationCompletes) {
    engine::Transform* fx = UIEffectSpawner::Spawn(UIEffectSpawner::szPurInRowUnlock, canvas, {0, -5, 0}, 0.55f);
    ASSERT_NE(fx, nullptr);
    auto* graphic = fx->gameObject()->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(graphic, nullptr);
    // The length is read from the skeleton itself, so the waits below still fit when the animation
    // is edited.
    const float duration = graphic->GetAnimationDuration("1");
    EXPECT_GT(duration, 0);
    EXPECT_FLOAT_EQ(SkeletonAnimUtils::GetAnimationDuration(nullptr, "1"), 0);
    // Halfway through, the effect must still be showing; after another full length, 1.5 in total,
    // it must be inactive and back under its pool's parent.
    Seconds(duration * 0.5f);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    Seconds(duration);
    EXPECT_FALSE(fx->gameObject()->activeSelf());
    EXPECT_EQ(fx->parent(), PoolRegistry::Find(UIEffectSpawner::szPurInRowUnlock)->parent());
}

}  // namespace

namespace {

TEST_F(RewardPreviewTest, TaskTipShowsTheMultiplierInsteadOfRewards) {
    GameObject* anchor = Child(canvas, "LevelTag");
    Frame();  // the canvas is laid out
    auto [data, preview] = UIHelper::ShowTaskRewardPreview(UILayers::s_popPanel.get(), anchor);
    ASSERT_NE(data, nullptr);
    ASSERT_NE(preview, nullptr);
    // Set after the tip was opened but before the frames that place it, so the placement must read
    // the offset late and not copy it when the tip is created.
    data->SetOffsetY(100);
    Frames(2);
    EXPECT_FALSE(preview->content_item->gameObject()->activeSelf());
    EXPECT_TRUE(preview->_taskDoubleGo->activeSelf());
    ASSERT_FALSE(preview->_taskCountTexts.empty());
    EXPECT_EQ(preview->_taskCountTexts[0]->text(), "x1");  // level 1, no difficulty, no timed item
    // Exactly one of the two icons may show; which one is left open here.
    EXPECT_NE(preview->_redBallGo->activeSelf(), preview->_starGo->activeSelf());
    // The offset set after opening counts: above the anchor by half the tip and 100.
    const float h = preview->transform()->AsRect()->rect().height;
    // The anchor sits at the canvas centre, y 0, so the tip's centre lies half its own height plus
    // the offset above it.
    EXPECT_NEAR(preview->transform()->AsRect()->anchoredPosition().y, h / 2 + 100, 1);
}

TEST_F(RewardPreviewTest, BoosterAmountsAndWheelBoxes) {
    GameObject* go = Child(canvas, "Props");
    // The two children are in place before the component is added, so it can find its icon and
    // label.
    Child(go->transform(), "Icon")->AddComponent<engine::Image>();
    Child(go->transform(), "Amount")->AddComponent<engine::Text>();
    auto* props = go->AddComponent<PreviewProps>();
    // One object is refreshed through all the rows, so a shifted label or a shrunken icon must be
    // put back by the next refresh: labelX is 7.7 in the second row and 0 again in the third.
    // Coins show a bare number without the "x", with the icon at 0.7.
    struct Case {
        bool timed;
        int64_t id, amount;
        const char* text;
        float labelX, iconScale;
    } cases[] = {{false, 10001, 3, "x3", 0, 1},
                 {true, 30002, 90, "1.5h", 7.7f, 1},
                 {true, 30001, 120, "2h", 0, 1},
                 {false, 88888, 250, "250", 0, 0.7f}};
    for (const Case& c : cases) {
        EXPECT_EQ(props->Refresh("Sprites/ResAtlas/ItemAtlas/10001", c.timed, c.id, c.amount), go);
        EXPECT_EQ(props->amoutLabel->text(), c.text) << c.id;
        EXPECT_FLOAT_EQ(props->amoutLabel->transform()->localPosition().x, c.labelX) << c.id;
        EXPECT_FLOAT_EQ(props->propsSprite->transform()->localScale().x, c.iconScale) << c.id;
    }

    auto& audio = game::testing::RecordingAudio::Install();
    GameObject* box = Child(canvas, "Box");
    box->AddComponent<engine::Image>();
    auto* button = box->AddComponent<engine::Button>();
    Child(box->transform(), "proLabel")->AddComponent<engine::Text>();
    int clicks = 0;
    {
        // The view lives only in this block while the box and its button live on, which lets the
        // press after the block test what survives the view.
        RewardBoxView view(box->transform());
        TurntableSlotConfig slot;
        slot.weight = 15;
        slot.itemGroup = {{88888, 100}};
        view.SetSlotConfig(slot);
        EXPECT_EQ(view.mProLabel->text(), "15");
        button->Press();  // no action yet: silent
        view.SetClickAction([&] { ++clicks; });
        view.SetClickAction(nullptr);  // ignored
    }
    button->Press();  // the view is gone, its action stays with the box
    Frame();
    // Two presses, but one click and one sound: the first came before an action was set. The count
    // also shows that the null action did not replace the real one.
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(audio.Count("btn"), 1);
}

}  // namespace
