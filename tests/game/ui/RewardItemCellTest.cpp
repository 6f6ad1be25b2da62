// The reward cell: what each kind of reward shows, setters a frame later, box
// mode and its preview, bad texts and icons, and a pooled cell that starts from
// the asset's look whatever its last user did.

#include <gtest/gtest.h>

#include <string>

#include "game/framework/PoolRegistry.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/UIFixture.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/PreviewReward.h"
#include "game/ui/rewards/RewardItemCell.h"

using game::RewardItemCell;

namespace {

// Spawns reward cells from the shared pool, fills them and compares their whole visible state as
// one string made by Look. A cell draws its icon and amount at once, while a requested banner
// appears a frame later, so the tests step a frame where that matters. SetUp provides the popup
// layer under which the box's preview is later found.
class RewardCellTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Transform* canvas = MakeCanvas();
        game::UILayers::s_popPanel = Child(canvas, "PopPnl")->transform();
    }
    // "icon|banner|inf|TxtNum|TxtTime|TxtNum2" as shown; a hidden part is "-".
    static std::string Look(RewardItemCell* c) {
        // Keeps what follows the last slash, so "Sprites/ResAtlas/ItemIconBig/10001" gives
        // "10001". A name with no slash is kept whole, because npos + 1 wraps to 0.
        auto img = [](engine::Image* i) {
            return i && i->gameObject()->activeSelf() ? i->sprite().substr(i->sprite().rfind('/') + 1) : "-";
        };
        // An active label with an empty text counts as hidden, since the player sees nothing
        // there.
        auto txt = [](engine::Text* t) {
            return t && t->gameObject()->activeSelf() && !t->text().empty() ? t->text() : "-";
        };
        return img(c->m_ImgItem.get()) + "|" + img(c->m_ImgBanner.get()) + "|" +
               (c->m_ImgInf->gameObject()->activeSelf() ? "inf" : "-") + "|" + txt(c->m_TxtNum.get()) + "|" +
               txt(c->m_TxtTime.get()) + "|" + txt(c->m_TxtNum2.get());
    }
};

TEST_F(RewardCellTest, EachRewardShowsItsIconAndAmount) {
    struct Case {
        const char* name;
        game::RewardItem reward;
        bool banner;
        std::string look;
    };
    // Timed rewards count minutes: 90 gives "1h30m" beside the infinity mark, with the green
    // banner even where none was asked for. Asking for a banner on a plain item moves its amount
    // from TxtNum2 to TxtNum.
    const Case cases[] = {
        {"a skill item", {10001, 3}, false, "10001|-|-|-|-|x3"},
        {"with the banner", {10001, 3}, true, "10001|rewardbg_red|-|x3|-|-"},
        {"unlimited booster", {30002, 90}, false, "20001|rewardbg_green|inf|-|1h30m|-"},
        {"unlimited energy", {30001, 30}, true, "99999|rewardbg_green|inf|-|30m|-"},
        {"coins", {88888, 500}, false, "88888_2|-|-|-|-|x500"},
    };
    // One cell runs through all the cases, so each must also clear the last one's look: coins
    // follow unlimited energy and may keep neither its banner nor its time.
    RewardItemCell* cell = game::CommonUiSpawner::SpawnRewardItemCell();
    ASSERT_NE(cell, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->InitRewardItemCell(c.reward, 0.4f)->SetItemBanner(c.banner);
        Frame();  // the banner shows from the next frame
        EXPECT_EQ(Look(cell), c.look);
        EXPECT_FALSE(cell->m_ImgBox->gameObject()->activeSelf());
    }
    cell->InitRewardItemCell({10001, 3}, 0.6f)->SetItemBanner(true);
    EXPECT_EQ(Look(cell), "10001|-|-|-|-|x3");  // not yet
    Frame();
    EXPECT_EQ(Look(cell), "10001|rewardbg_red|-|x3|-|-");
    EXPECT_EQ(cell->transform()->localScale(), (engine::Vector3{0.6f, 0.6f, 0.6f}));
}

TEST_F(RewardCellTest, TextsGiveItemOrBoxModeAndTheBoxOpensItsPreview) {
    RewardItemCell* cell = game::CommonUiSpawner::SpawnRewardItemCell();
    cell->InitRewardItemCell("10001,2;", "Task", 0.4f);
    EXPECT_FALSE(cell->mHasBox());
    EXPECT_EQ(Look(cell), "10001|-|-|-|-|x2");
    EXPECT_EQ(cell->reward().Source, "Task");

    cell->InitRewardItemCell("10001,2;88888,50", "Task", 0.4f);
    EXPECT_TRUE(cell->mHasBox());
    EXPECT_EQ(Look(cell), "-|-|-|-|-|-");
    EXPECT_EQ(cell->m_ImgBox->sprite(), RewardItemCell::szDefaultBoxPath);
    // Invokes the click event directly, so no pointer input or frame is needed before the tip is
    // looked up.
    cell->m_ImgBox->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    auto* tip = game::UILayers::s_popPanel->GetComponentInChildren<game::PreviewReward>();
    ASSERT_NE(tip, nullptr);
    ASSERT_EQ(tip->cells.size(), 2u);
    auto* inTip = static_cast<RewardItemCell*>(tip->cells[1].get());
    EXPECT_TRUE(inTip->mHasBanner());

    // Nothing to show: an empty cell and one line.
    cell->InitRewardItemCell("not,a;reward", "Task", 0.4f);
    EXPECT_TRUE(cell->isEmpty());
    EXPECT_EQ(Look(cell), "-|-|-|-|-|-");
    EXPECT_FALSE(cell->m_ImgBox->gameObject()->activeSelf());
    EXPECT_EQ(LogCount("RewardItemCell: no reward in"), 1);
    // The cast names the pointer overload, which a bare nullptr would not do clearly.
    cell->InitRewardItemCell(static_cast<const std::vector<game::RewardItem>*>(nullptr), 0.4f);
    EXPECT_TRUE(cell->isEmpty());

    // An item without an icon: the fallback, said once.
    cell->InitRewardItemCell({55555, 1}, 0.4f);
    // The second call has another amount, so "x2" proves that the cell was redrawn although the
    // missing icon is logged just once.
    cell->InitRewardItemCell({55555, 2}, 0.4f);
    EXPECT_EQ(Look(cell), "unknown|-|-|-|-|x2");
    EXPECT_EQ(LogCount("item 55555 has no icon"), 1);
}

TEST_F(RewardCellTest, APooledCellForgetsItsLastUsersLook) {
    RewardItemCell* cell = game::CommonUiSpawner::SpawnRewardItemCell();
    // Taken before anything moves the label, as this is the position the pool must give back.
    const engine::Vector3 num2 = cell->m_TxtNum2 ? cell->m_TxtNum2->transform()->localPosition() : engine::Vector3{};
    cell->InitRewardItemCell({10001, 5}, 0.5f)->SetItemBanner(true)->SetItemBoxPath("Sprites/UI/panel");
    cell->SetTxtNum2Pos(num2 + engine::Vector3{0, -160, 0});  // as the wheel moves it
    Frame();
    game::PoolRegistry::Despawn(cell);
    RewardItemCell* again = nullptr;
    // The pool may hand out other cells first, so up to nine are drawn until the same one returns;
    // the assertion below fails if it never does.
    for (int i = 0; i < 9 && again != cell; ++i) again = game::CommonUiSpawner::SpawnRewardItemCell();
    ASSERT_EQ(again, cell);
    EXPECT_FALSE(again->mHasBanner());
    EXPECT_EQ(again->mBoxPath(), RewardItemCell::szDefaultBoxPath);
    EXPECT_EQ(again->m_TxtNum2->transform()->localPosition(), num2);
    // A different item without a banner, followed by a frame, would reveal a banner request left
    // over from the last user.
    again->InitRewardItemCell({10002, 1}, 0.4f);
    Frame();
    EXPECT_EQ(Look(again), "10002|-|-|-|-|x1");
}

}  // namespace
