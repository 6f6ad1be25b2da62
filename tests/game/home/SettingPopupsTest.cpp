// The profile editor, the language chooser and the rating popup through the
// panel manager: the marker and the saved avatar and name, the chooser's
// buttons, tick and page refreshes, and when the rating popup comes and what
// its buttons do.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/InputField.h"
#include "game/data/NickName.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/home/SettingLanguPanel.h"
#include "game/home/SettingPlayerUIPanel.h"
#include "game/home/SettingsFixture.h"
#include "game/home/VoteUIPanel.h"
#include "game/startup/GameController.h"

using game::PlayerDataHub;

namespace {

// Opens each popup through the panel manager, works its widgets and compares the outcome with what
// PlayerDataHub holds. Listen and Count tally bus events by name, which shows whether an action
// announced itself and how often. The rating tests build on the same fixture with a fixed list of
// levels, and there Win plays one whole attempt and sums it up in a word. Progress through that
// list carries over from one Win to the next within a test, so the order of the calls is part of
// what is tested.
class SettingPopups : public SettingsTest {
protected:
    // Gives 0 for a name nobody listened to as well, so call Listen before the action to be
    // counted.
    int Count(const char* eventName) {
        auto it = counts.find(eventName);
        return it == counts.end() ? 0 : it->second;
    }
    // The listener keeps the pointer and not a copy of the text, so pass a name that lives as long
    // as the listener, such as the GameEvents constants. Listening twice to one name would count
    // its events double.
    void Listen(const char* eventName) {
        game::GameEventBus::Instance().AddListener(eventName,
                                                   [this, eventName](game::EventArgs&) { ++counts[eventName]; });
    }
    game::SettingPlayerUIPanel* OpenEditor() {
        auto* p = game::PanelMgr::Instance().ShowPop<game::SettingPlayerUIPanel>();
        // Lets the popup start and its list create the cells before a test looks for them.
        Frames(3);
        return p;
    }
    game::SettingLanguPanel* OpenChooser() {
        auto* p = game::PanelMgr::Instance().ShowPop<game::SettingLanguPanel>();
        Frames(3);
        return p;
    }
    // Null when no cell carries that id. The tests look a cell up again after a change instead of
    // keeping it, since the list may reuse its rows.
    static game::PlayerImgItem* Cell(game::SettingPlayerUIPanel* editor, int id) {
        for (auto* item : editor->gameObject()->GetComponentsInChildren<game::PlayerImgItem>())
            if (item->m_nIndex == id) return item;
        return nullptr;
    }
    std::map<std::string, int> counts;
};

TEST_F(SettingPopups, TheEditorMarksTheCurrentAvatarAndSavesAChoiceAtOnce) {
    // Set before Listen, so this change is not among the counted events.
    PlayerDataHub::SetHeadId(6);
    Listen(game::GameEvents::PlayerImgChanged);
    game::SettingPlayerUIPanel* editor = OpenEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->gameObject()->GetComponentsInChildren<game::PlayerImgItem>().size(), 16u);
    // Avatar 6: the third cell of the second row.
    engine::Transform* marker = editor->m_Selected.get();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->gameObject()->activeSelf());
    game::PlayerImgItem* six = Cell(editor, 6);
    ASSERT_NE(six, nullptr);
    // The marker is moved by making it a child of the chosen cell, so its parent tells which
    // avatar is marked.
    EXPECT_EQ(marker->parent(), six->transform());
    // Four cells to a row: 6 = 1 * 4 + 2, so row 1 and place 2, both counted from zero.
    EXPECT_EQ(six->transform()->GetSiblingIndex(), 2);
    EXPECT_EQ(six->transform()->parent()->gameObject()->GetComponent<game::RecyclingListViewItem>()->CurrentRow(), 1);
    EXPECT_EQ(Count(game::GameEvents::PlayerImgChanged), 0) << "showing the current avatar changes nothing";

    // A tap on the avatar already chosen must not announce a change.
    six->m_ButClick->onClick().Invoke();
    EXPECT_EQ(Count(game::GameEvents::PlayerImgChanged), 0);
    // Saved and announced by the tap alone, without Continue.
    Cell(editor, 11)->m_ButClick->onClick().Invoke();
    EXPECT_EQ(Count(game::GameEvents::PlayerImgChanged), 1);
    EXPECT_EQ(PlayerDataHub::GetHeadId(), 11);
    EXPECT_EQ(marker->parent(), Cell(editor, 11)->transform());

    // Closing keeps the avatar, drops a typed name.
    const std::string name = PlayerDataHub::GetPlayerNickName();
    editor->m_InputField->SetText("Typed");
    Click(editor->m_BtnClose.get());
    // Gives the closing animation time to end; after that the panel manager no longer knows the
    // panel.
    Play(1);
    EXPECT_EQ(game::PanelMgr::Instance().GetPanel<game::SettingPlayerUIPanel>(), nullptr);
    EXPECT_EQ(PlayerDataHub::GetHeadId(), 11);
    EXPECT_EQ(PlayerDataHub::GetPlayerNickName(), name);
}

TEST_F(SettingPopups, ContinueSavesACleanedNameAndKeepsTheOldOneForEmptyText) {
    const std::string old = PlayerDataHub::GetPlayerNickName();
    // With an empty old name, keeping it and storing empty text would look the same.
    ASSERT_FALSE(old.empty());
    struct Case {
        const char* name;
        std::string typed, expected;
    };
    // The order matters: the first two cases expect the name from before the loop, which the third
    // replaces. In that third case the literal is split after \x01 because a hex escape takes in
    // all hex digits that follow, and the "b" would become part of it. Blanks at the ends and the
    // control characters go, leaving "Bob"; 40 letters are cut to kMaxLength.
    const std::vector<Case> cases = {
        {"empty", "", old},
        {"blanks only", "   ", old},
        {"trimmed, controls dropped",
         "  Bo\x01"
         "b\x7f\t ",
         "Bob"},
        {"capped", std::string(40, 'x'), std::string(game::NickName::kMaxLength, 'x')},
        {"multi-byte kept whole", "민수🙂", "민수🙂"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::SettingPlayerUIPanel* editor = OpenEditor();
        ASSERT_NE(editor, nullptr);
        editor->m_InputField->SetText(c.typed);
        Click(editor->m_ButContinue.get());
        Frames(2);
        EXPECT_EQ(PlayerDataHub::GetPlayerNickName(), c.expected);
    }
    // A tap on the empty field fills in the current name, ready to edit.
    game::SettingPlayerUIPanel* editor = OpenEditor();
    editor->m_InputField->SetText("");
    engine::PointerEventData click;
    // Calls the click handlers on the field's object directly, as a pointer click would, whichever
    // component holds the one that fills in the name.
    for (auto* h : editor->m_InputField->gameObject()->GetComponents<engine::IPointerClickHandler>())
        h->OnPointerClick(click);
    EXPECT_EQ(editor->m_InputField->text(), PlayerDataHub::GetPlayerNickName());
}

TEST_F(SettingPopups, TheChooserSwitchesAtOnceStaysOpenAndRefreshesThePages) {
    engine::Localization::LoadTables("Texts");
    for (const char* e :
         {game::GameEvents::LanguageChange, game::GameEvents::ShopListChanged, game::GameEvents::UpdateEventItems})
        Listen(e);
    // Opened without a menu or a home page: those steps are skipped.
    game::SettingLanguPanel* chooser = OpenChooser();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->m_mapLanguageButDict.size(), 5u);
    // The language must be in the map, because the button found is dereferenced at once.
    auto tick = [chooser](game::LanguageType l) {
        return chooser->m_mapLanguageButDict[l]->Find("ImgOk")->gameObject()->activeSelf();
    };
    EXPECT_TRUE(tick(game::LanguageType::Em_English));
    for (int round = 0; round < 2; ++round) {  // the same language again still saves and refreshes
        SCOPED_TRACE(round);
        Click(chooser->m_mapLanguageButDict[game::LanguageType::Em_Deutsch].get());
        EXPECT_EQ(PlayerDataHub::GetLanguageType(), game::LanguageType::Em_Deutsch);
        EXPECT_EQ(engine::Localization::CurrentLanguage(), "Deutsch");
        EXPECT_TRUE(tick(game::LanguageType::Em_Deutsch));
        EXPECT_FALSE(tick(game::LanguageType::Em_English));
        for (const char* e :
             {game::GameEvents::LanguageChange, game::GameEvents::ShopListChanged, game::GameEvents::UpdateEventItems})
            EXPECT_EQ(Count(e), round + 1) << e;
    }
    // Looks into the stored text itself, so the choice has been written out and is not just held
    // in memory; Deutsch is stored as 1.
    EXPECT_EQ(Stored(PlayerDataHub::SettingDataKey).find("\"emLanguageType\":1") != std::string::npos, true);
    EXPECT_TRUE(chooser->isShown()) << "the popup stays open";
    // The open popup translates its own title too, from the tables loaded at the start of the
    // test.
    EXPECT_EQ(TextOf(chooser->transform(), "Frame/ImgBg/TxtTitle"), "Sprache");
}

TEST_F(SettingPopups, AChooserAssetWithoutAButtonOffersTheOthers) {
    engine::GameObject* root = engine::GameObject::CreateUI("Chooser");
    root->transform()->SetParent(game::UILayers::s_popPanel.get(), false);
    engine::Transform* buttons = root->transform();
    // Each new object becomes the parent of the next, which gives the chain Frame/ImgBg/LanguBtns
    // under the root.
    for (const char* part : {"Frame", "ImgBg", "LanguBtns"}) {
        engine::GameObject* go = engine::GameObject::CreateUI(part);
        go->transform()->SetParent(buttons, false);
        buttons = go->transform();
    }
    // Number 3 is left out on purpose; it is the button for Em_Korea, which must then be absent
    // from the map.
    for (int i : {0, 1, 2, 4}) {
        engine::GameObject* b = engine::GameObject::CreateUI("Btn_" + std::to_string(i));
        b->transform()->SetParent(buttons, false);
        b->AddComponent<engine::Button>();
        b->SetActive(false);
    }
    // Added last, once the buttons exist, because the panel collects them while it is being added:
    // the map is checked without a frame in between. The buttons start inactive, so an active
    // Btn_4 shows that the panel switched it on.
    auto* chooser = root->AddComponent<game::SettingLanguPanel>();
    EXPECT_EQ(chooser->m_mapLanguageButDict.size(), 4u);
    EXPECT_EQ(chooser->m_mapLanguageButDict.count(game::LanguageType::Em_Korea), 0u);
    EXPECT_TRUE(buttons->Find("Btn_4")->gameObject()->activeSelf());
}

// ---------------------------------------------------------------- rating

class Rating : public SettingPopups {
protected:
    // The list of levels has to be in place before LoadGlobalConfig reads it. Main line mode is
    // set because event levels never bring the popup.
    void SetUp() override {
        SettingPopups::SetUp();
        SetRemoteTable("GlobalConfig", R"({"VoteConfig":{"VoteOpenLevelList":[5,15,30]}})");
        game::ConfigRegistry::LoadGlobalConfig();
        game::GameController::eGameMode = game::GameMode::MainLine;
    }
    void TearDown() override {
        game::GameController::ResetForTests();
        SettingPopups::TearDown();
    }
    // A win at the level; "shown" when the popup came, then closed by the button.
    std::string Win(int32_t level, const char* button = "ExButNo") {
        // The callback must run exactly once per win, with or without the popup. "stuck" means no
        // popup and no single callback; "left open" means the popup stayed or the callback count
        // was wrong after the tap.
        const int before = continued;
        PlayerDataHub::TryShowVotePanel(level, [this] { ++continued; });
        Frames(3);
        auto* vote = game::PanelMgr::Instance().GetPanel<game::VoteUIPanel>();
        if (!vote) return continued == before + 1 ? "went on" : "stuck";
        // Lets the opening animation finish before the tap, and the same wait afterwards lets the
        // popup close.
        Play(0.5f);
        Click(vote->m_Frame->Find(button));
        Play(0.5f);
        const bool closed = game::PanelMgr::Instance().GetPanel<game::VoteUIPanel>() == nullptr;
        return closed && continued == before + 1 ? "shown" : "left open";
    }
    int continued = 0;
};

TEST_F(Rating, ComesAtTheListedLevelsOncePerEntryReached) {
    struct Step {
        int32_t level;
        const char* expected;
    };
    // Level 10 brings nothing because the next entry is 15, and 40 brings nothing because 30 was
    // the last.
    const Step steps[] = {
        {4, "went on"}, {5, "shown"}, {10, "went on"}, {15, "shown"}, {29, "went on"}, {30, "shown"}, {40, "went on"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.level);
        EXPECT_EQ(Win(s.level), s.expected);
    }
}

TEST_F(Rating, AJumpPastEntriesAsksOnceAndMovesPastThemAll) {
    // One popup uses up both entries; the next is 30, so level 21 passes without one.
    EXPECT_EQ(Win(20), "shown");  // 5 and 15 passed unwon
    EXPECT_EQ(Win(21), "went on");
    EXPECT_EQ(Win(30, "ExButClose"), "shown");
    EXPECT_EQ(Win(31), "went on") << "the list is used up";
}

TEST_F(Rating, EventLevelsNeverAskAndYesOpensTheStoreForGood) {
    game::GameController::eGameMode = game::GameMode::Event;
    // An event win doesn't use up the entry for level 5: the same level still brings the popup in
    // the main line below.
    EXPECT_EQ(Win(5), "went on");
    game::GameController::eGameMode = game::GameMode::MainLine;
    EXPECT_EQ(Win(5, "ExButYes"), "shown");
    ASSERT_EQ(platform::UrlOpener::Recorded().size(), 1u);
    // rfind with position 0 matches only at the start, so this checks the beginning of the
    // address.
    EXPECT_EQ(platform::UrlOpener::Recorded()[0].rfind("https://", 0), 0u);
    // After Yes the remaining entries, 15 and 30, no longer bring the popup.
    EXPECT_EQ(Win(15), "went on");
    EXPECT_EQ(Win(30), "went on");
}

}  // namespace
