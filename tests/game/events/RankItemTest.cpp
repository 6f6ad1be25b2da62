// Leaderboard rows as a table of entries filled one after another into the
// same row object (so each fill must overwrite every value of the last one).

#include <gtest/gtest.h>

#include <string>

#include "RankFixture.h"

using game::MainRankItem;
using game::RankEntry;
using game::RankItem;
using game::RankRowView;

namespace {

class RankItemTest : public RankTest {};

// Inputs of one fill and the values the row must show after it. Neighbouring cases differ in few
// fields, so a failure points at one rule, such as 999 being written out while 1000 turns into
// "999+".
struct RowCase {
    const char* name;
    int32_t rank;
    // From 1 up the row shows its badge root with this number; at 0 or -1 it shows the star root
    // with 700 instead.
    int32_t badge;
    bool own;  // the player's id (else another id)
    // 15 is kept, while 16 and -1 both fall back to head 0.
    int32_t head;
    const char* nick;
    const char* rankText;
    int medal;          // 0: none
    const char* count;  // the star or badge number shown
    int shownHead;
};

// Stars 700, badge count as given.
const RowCase kRows[] = {
    {"rank 1", 1, 0, false, 3, "Ann", "1", 1, "700", 3},
    {"rank 3", 3, 0, false, 3, "Ann", "3", 3, "700", 3},
    {"rank 4", 4, 0, false, 3, "Ann", "4", 0, "700", 3},
    {"rank 999", 999, 0, false, 3, "Ann", "999", 0, "700", 3},
    {"rank 1000", 1000, 0, false, 3, "Ann", "999+", 0, "700", 3},
    {"rank 1001", 1001, 0, false, 3, "Ann", "999+", 0, "700", 3},
    {"badge -1 counts as none", 5, -1, false, 3, "Ann", "5", 0, "700", 3},
    {"badge 1", 2, 1, false, 3, "Ann", "2", 2, "1", 3},
    {"the own row", 8, 0, true, 3, "Me", "8", 0, "700", 3},
    {"a namesake of the player", 9, 0, false, 3, "Me", "9", 0, "700", 3},
    {"head 15", 10, 0, false, 15, "Ann", "10", 0, "700", 15},
    {"head 16", 10, 0, false, 16, "Ann", "10", 0, "700", 0},
    {"head -1", 10, 0, false, -1, "Ann", "10", 0, "700", 0},
    {"no nickname", 11, 2, false, 4, "", "11", 0, "2", 4},
};

TEST_F(RankItemTest, PopupAndPageRowsShowEveryValueOfTheirEntry) {
    Store(List(30, 12), List(39, 5));
    game::RankUIPanel* popup = OpenPopup();
    game::MainRankUIPanel* page = OpenPage();
    ASSERT_TRUE(popup && page);
    // The page fills its list when its menu tab, number 3, is announced; opening it alone leaves
    // the list empty.
    game::GameEventBus::Instance().Send("OnChangeMainTab", int32_t{3});
    for (bool onPage : {false, true}) {
        // The two panel types differ, so one branch is cast to their common base and the other
        // converts to it.
        game::RankListPanel* panel = onPage ? static_cast<game::RankListPanel*>(page) : popup;
        // The pinned row serves as the one object that takes all the fills, so a value left over
        // from the case before would show up as a mismatch.
        engine::Transform* row = panel->m_MyRankTrans.get();
        RankRowView* view = nullptr;
        if (onPage) {
            // The page leaves the rank text's visibility to the asset.
            TextAt(row, "Txt_Rank")->gameObject()->SetActive(false);
        }
        const std::string atlas = onPage ? "Sprites/Atlas/RankFullUI/" : "Sprites/Atlas/RankUI/";
        for (const RowCase& c : kRows) {
            SCOPED_TRACE(std::string(c.name) + (onPage ? " (page)" : " (popup)"));
            RankEntry e;
            e.RankNum = c.rank;
            e.badge = c.badge;
            // The id decides whether a row is the player's: the namesake case has the nickname
            // "Me" under another id and must get the plain bar and colour.
            e.mid = c.own ? Own().mid : "someone-else";
            e.headId = c.head;
            e.nikeName = c.nick;
            e.starAmount = 700;
            e.maxLevel = 321;
            if (onPage) {
                auto* item = row->gameObject()->GetComponent<MainRankItem>();
                ASSERT_NE(item, nullptr);
                item->InitMainRankItem(&e, page);
                view = item;
            } else {
                auto* item = row->gameObject()->GetComponent<RankItem>();
                ASSERT_NE(item, nullptr);
                item->InitRankItem(&e, popup);
                view = item;
            }
            // The row keeps the address it was given, not a copy, so an entry has to outlive any
            // read through m_RankData.
            EXPECT_EQ(view->m_RankData, &e);
            EXPECT_EQ(TextAt(row, "Txt_Rank")->text(), c.rankText);
            // On the page the text was switched off before the first fill, so finding it still off
            // shows that filling does not touch its visibility.
            EXPECT_EQ(Shown(row, "Txt_Rank"), !onPage);
            EXPECT_EQ(Shown(row, "Img_Rank"), c.medal > 0);
            // The medal sprite is compared just for ranks 1 to 3, as the image is hidden for the
            // others. Rank 3 in the popup expects Sprites/Atlas/RankUI/RankUI_3.
            if (c.medal) {
                EXPECT_EQ(ImageAt(row, "Img_Rank")->sprite(), atlas + "RankUI_" + std::to_string(c.medal));
            }
            EXPECT_EQ(TextAt(row, "Txt_Name")->text(), c.nick[0] ? c.nick : "player");
            const bool badge = c.badge >= 1;
            EXPECT_EQ(Shown(row, "StarRoot"), !badge);
            EXPECT_EQ(Shown(row, "BadgeRoot"), badge);
            EXPECT_EQ(TextAt(row, badge ? "BadgeRoot/Txt_Badge" : "StarRoot/Txt_Star")->text(), c.count);
            EXPECT_EQ(TextAt(row, "LevelRoot/Txt_Level")->text(), "321");
            const std::string bg = onPage ? (c.own ? "itembg2" : "itembg1") : (c.own ? "RankUI_Bar2" : "RankUI_Bar1");
            EXPECT_EQ(ImageAt(row, "")->sprite(), atlas + bg);
            const engine::Color color = c.own ? RankRowView::kOwnNameColor : RankRowView::kOtherNameColor;
            EXPECT_EQ(TextAt(row, "Txt_Name")->color(), color);
            EXPECT_EQ(TextAt(row, "LevelRoot")->color(), color);
            EXPECT_EQ(ImageAt(row, "Img_Icon")->sprite(), "Sprites/Atlas/RoleIcons/head" + std::to_string(c.shownHead));
        }
    }
}

TEST_F(RankItemTest, AMissingSpriteLeavesTheImageEmptyAndIsLoggedOnce) {
    Store(List(30, 12), List(39, 5));
    game::RankUIPanel* popup = OpenPopup();
    ASSERT_NE(popup, nullptr);
    // Messages logged while the popup opened are dropped, so the count below covers the two
    // lookups alone. Both return an empty name, but the second adds no message.
    engine::Log::ClearCaptured();
    EXPECT_EQ(popup->GetUISprite("NoSuchSprite"), "");
    EXPECT_EQ(popup->GetUISprite("NoSuchSprite"), "");
    EXPECT_EQ(LogCount("Sprites/Atlas/RankUI/NoSuchSprite"), 1);
    // A null entry fills nothing.
    auto* item = popup->m_MyRankTrans->gameObject()->GetComponent<RankItem>();
    // The text is copied before the null fill, so the comparison is against the old value and not
    // the label's current one.
    const std::string shown = TextAt(popup->m_MyRankTrans.get(), "Txt_Name")->text();
    item->InitRankItem(nullptr, popup);
    EXPECT_EQ(TextAt(popup->m_MyRankTrans.get(), "Txt_Name")->text(), shown);
}

}  // namespace
