// The level badge from its asset on the panel fixture: the double tag on a
// normal and a hard level, the hard tag of a super hard level with its bg2
// picture, the double item ending while shown, and an old level.

#include <gtest/gtest.h>

#include <string>

#include "../rewards/MetaPanelFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/ResMgr.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/LevelTagManager.h"
#include "game/ui/rewards/PreviewReward.h"

using game::LevelTagManager;

namespace {

class LevelTagTest : public MetaPanelTest {
protected:
    LevelTagManager* Badge() {
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Item/LevelTagManager");
        if (!go) return nullptr;
        go->transform()->SetParent(game::UILayers::s_popPanel.get(), false);
        return go->GetComponent<LevelTagManager>();
    }
    static std::string Txt(engine::Transform* tag) {
        return tag->Find("Txt")->gameObject()->GetComponent<engine::Text>()->text();
    }
    static bool Shown(const engine::Ref<engine::Transform>& t) { return t && t->gameObject()->activeSelf(); }
    // The double item running for the minutes (its timed variant 30004).
    static void DoubleItemFor(int minutes) { game::ItemManager::Instance().bAddItem(30004, minutes, "test"); }
};

TEST_F(LevelTagTest, TagsByDoubleItemAndDifficulty) {
    struct Case {
        const char* name;
        int current;  // levels 15 and 40 are hard and super hard
        bool doubleItem;
        bool doubleTag;
        const char* multiplier;
    };
    const Case cases[] = {
        {"hard level", 15, false, false, "x3"},
        {"super hard level", 20, false, false, "x3"},
        {"normal level with the double item", 14, true, true, "x2"},
        {"hard level with the double item", 15, true, true, "x6"},
    };
    bool granted = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PassLevels(c.current - 1);
        if (c.doubleItem && !granted) {
            DoubleItemFor(30);  // runs on for the cases after
            granted = true;
        }
        LevelTagManager* badge = Badge();
        ASSERT_NE(badge, nullptr);
        badge->InitLevelTag(c.current);
        ASSERT_TRUE(badge->gameObject()->activeSelf());
        EXPECT_EQ(Shown(badge->m_DoubleTag), c.doubleTag);
        EXPECT_EQ(Shown(badge->m_HardTag), !c.doubleTag);
        engine::Transform* tag = c.doubleTag ? badge->m_DoubleTag.get() : badge->m_HardTag.get();
        EXPECT_EQ(Txt(tag), c.multiplier);
        EXPECT_EQ(tag->Find("TxtTip")->gameObject()->GetComponent<engine::Text>()->text(), "Rewards");
        if (c.doubleTag) {
            EXPECT_FALSE(badge->m_TxtTimeCD->text().empty());
        }
        auto* picture = badge->m_HardTag->gameObject()->GetComponent<engine::Image>();
        EXPECT_EQ(picture->sprite() == badge->bg2, c.current == 20 && !c.doubleTag);
        engine::Destroy(badge->gameObject());
        Frames(1);
    }
}

TEST_F(LevelTagTest, TheDoubleItemEndingFallsBackOrHidesAndOldLevelsShowNothing) {
    PassLevels(13);
    DoubleItemFor(1);
    LevelTagManager* badge = Badge();
    ASSERT_NE(badge, nullptr);
    badge->InitLevelTag(14);
    ASSERT_TRUE(Shown(badge->m_DoubleTag));
    badge->ShowTip();
    Frames(1);
    ASSERT_TRUE(badge->m_LevelTipTarget);
    EXPECT_FLOAT_EQ(badge->m_RPD->offsetY, 100);

    // An "ItemChange" without an item record is ignored; the item's end on a normal level hides the badge.
    game::GameEventBus::Instance().Send("ItemChange", 5);
    EXPECT_TRUE(badge->gameObject()->activeSelf());
    Play(61.0f);
    EXPECT_FALSE(badge->gameObject()->activeSelf());
    EXPECT_FALSE(badge->m_LevelTipTarget);

    // A level other than the current one: no badge.
    LevelTagManager* old = Badge();
    old->InitLevelTag(3);
    EXPECT_FALSE(old->gameObject()->activeSelf());
}

}  // namespace
