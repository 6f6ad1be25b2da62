// The menu shell from its asset: page selection by the bottom bar, by swipes
// and by request, the opening page after an event level, the selector, and
// the coin and energy counters on the home page's top bar following the stores.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/ResMgr.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/MainMenuUIPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/startup/GameController.h"

using game::MainMenuUIPanel;

namespace {

// Loads the menu prefab under a test canvas, drives it by button clicks, by the page view's
// callback and by "ChangeMainTab" events, then advances frames and reads back the page, scroll
// position, labels and selector. The fixture notes "OnChangeMainTab" events in a list, which
// separates selections that announce themselves from those that stay silent. Pages are numbered
// from 0 at the left, so the home page, Page3 in the asset path, has index 2. Stores, configs and
// the game mode are shared statics: SetUp prepares them before the menu opens, and TearDown resets
// them.
const std::string kHomeTop = "Scroll_home/Viewport/Trans_Pages/Page3/MainHomeUIPanel/Panel/Top/";

class MenuTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        // Past the endless energy of new players.
        auto tree = game::SaveDataSerializer::ParseTree(R"({"appConfig":{"UseEndlessEnergyModel":0}})");
        // The remote value goes into the cache before LoadAllConfigs runs, so that the load can
        // pick it up.
        game::RemoteConfigCache::SetConfigValue(game::ConfigRegistry::kAppConfig, *tree);
        game::ConfigRegistry::LoadAllConfigs();
        game::GameController::eGameMode = game::GameMode::MainLine;
        // The fallback of -1 makes an event without a usable page number show up in the list as -1
        // instead of passing for page 0.
        game::GameEventBus::Instance().AddListener(
            "OnChangeMainTab", [this](game::EventArgs& a) { tabs.push_back(a.GetOr<int32_t>(0, -1)); });
    }
    void TearDown() override {
        game::GameController::ResetForTests();
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        game::ConfigRegistry::ResetForTests();
        UITest::TearDown();
    }
    // Returns null when the prefab can't be loaded, so callers assert on the result first. Anchors
    // from 0 to 1 with zero offsets make the menu fill the canvas; the 720-wide pages expected
    // below depend on that. The two frames let the panel start and lay itself out.
    MainMenuUIPanel* Open() {
        engine::Transform* canvas = MakeCanvas();
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Panel/MainMenuUIPanel");
        if (!go) return nullptr;
        go->transform()->SetParent(canvas, false);
        auto* rt = go->rectTransform();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        Frames(2);
        return go->GetComponent<MainMenuUIPanel>();
    }
    static engine::Transform* Button(MainMenuUIPanel* m, int i) {
        return m->BottomBtnTfs[static_cast<size_t>(i)].get();
    }
    // Reads the label's own active flag, so an inactive parent doesn't change the answer.
    static bool LabelShown(MainMenuUIPanel* m, int i) { return Button(m, i)->Find("Txt")->gameObject()->activeSelf(); }
    static std::string Label(MainMenuUIPanel* m, int i) {
        return Button(m, i)->Find("Txt")->gameObject()->GetComponent<engine::Text>()->text();
    }
    // A world position, which can be compared directly with a button's position although the two
    // may have different parents.
    static float SelectorX(MainMenuUIPanel* m) { return m->Trans_Menu_Select->position().x; }
    // With five pages the resting position of page i is i / 4: 0 for the shop, 0.25 for events,
    // 0.5 for home.
    static float Scroll(MainMenuUIPanel* m) { return m->Scroll_home->horizontalNormalizedPosition(); }
    // Null when the child or its Text is missing; the counter checks dereference the result
    // directly, so their paths must exist in the asset.
    static engine::Text* TextAt(engine::Transform* root, const char* path) {
        engine::Transform* t = root->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    }
    // Also false when the path doesn't exist, so a false result means something only beside a true
    // one for the same path, as in the counters test.
    static bool Shown(engine::Transform* root, const char* path) {
        engine::Transform* t = root->Find(path);
        return t && t->gameObject()->activeSelf();
    }

    // Page numbers announced through "OnChangeMainTab", in order of arrival.
    std::vector<int32_t> tabs;
};

TEST_F(MenuTest, ItOpensOnTheHomePageLaidOutSideBySide) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->_curPage, 2);
    // Opening on the home page is not a selection, so nothing is announced.
    EXPECT_TRUE(tabs.empty());
    ASSERT_EQ(menu->PageTfs.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        auto* page = menu->PageTfs[static_cast<size_t>(i)]->gameObject()->rectTransform();
        // Home sits at the centre: page 0 is at 720 * -2 = -1440, page 2 at 0 and page 4 at 1440.
        EXPECT_FLOAT_EQ(page->anchoredPosition().x, 720.0f * static_cast<float>(i - 2));
        EXPECT_FLOAT_EQ(page->rect().width, 720.0f);
        EXPECT_EQ(LabelShown(menu, i), i == 2);
    }
    // Five pages of 720 give 3600.
    EXPECT_FLOAT_EQ(menu->Trans_Pages->gameObject()->rectTransform()->rect().width, 3600.0f);
    EXPECT_NEAR(Scroll(menu), 0.5f, 1e-3f);
    EXPECT_EQ(Label(menu, 2), "Home");
}

TEST_F(MenuTest, ATapSelectsThePageOnceAndTellsTheTabs) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->BottomBtnClickEvent(2);  // already selected: nothing at all
    game::GameEventBus::Instance().Send("ChangeMainTab", 2);
    EXPECT_TRUE(tabs.empty());

    // Goes through the button's own click event, so the wiring from button to page is covered too.
    // The half second after it lets the scroll and the selector come to rest.
    Button(menu, 0)->gameObject()->GetComponent<game::ButtonEx>()->onClick().Invoke();
    Seconds(0.5f);
    EXPECT_EQ(menu->_curPage, 0);
    EXPECT_EQ(tabs, std::vector<int32_t>{0});
    EXPECT_NEAR(Scroll(menu), 0.0f, 1e-3f);
    EXPECT_NEAR(SelectorX(menu), Button(menu, 0)->position().x, 0.01f);
    EXPECT_TRUE(LabelShown(menu, 0));
    EXPECT_FALSE(LabelShown(menu, 2));
    EXPECT_EQ(Label(menu, 0), "Shop");
    // The selected button is disabled and widened from 140 to 160; the one it replaces gets its
    // click and its width back.
    EXPECT_FALSE(Button(menu, 0)->gameObject()->GetComponent<game::ButtonEx>()->enabled());
    EXPECT_TRUE(Button(menu, 2)->gameObject()->GetComponent<game::ButtonEx>()->enabled());
    EXPECT_FLOAT_EQ(Button(menu, 0)->gameObject()->rectTransform()->sizeDelta().x, 160.0f);
    EXPECT_FLOAT_EQ(Button(menu, 2)->gameObject()->rectTransform()->sizeDelta().x, 140.0f);

    // The labels follow the language at each refresh.
    engine::Localization::SetCurrentLanguage("Deutsch");
    // No frames pass before the checks, so the label and the announcement must change during the
    // event itself and not at the end of the animation. Unlike a swipe, a request by event is
    // announced.
    game::GameEventBus::Instance().Send("ChangeMainTab", 4);
    EXPECT_EQ(Label(menu, 4), "Optionen");
    EXPECT_EQ(tabs, (std::vector<int32_t>{0, 4}));
}

TEST_F(MenuTest, ASwipeMovesTheSelectorWithoutTellingTheTabs) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto* pages = menu->Scroll_home->gameObject()->GetComponent<game::PageView>();
    ASSERT_TRUE(pages->OnPageChanged);
    // Calls the page view's callback directly, so the scroll itself doesn't move and its position
    // is not checked here.
    pages->OnPageChanged(3);
    Seconds(0.5f);
    EXPECT_EQ(menu->_curPage, 3);
    EXPECT_TRUE(tabs.empty());
    EXPECT_NEAR(SelectorX(menu), Button(menu, 3)->position().x, 0.01f);
    EXPECT_TRUE(LabelShown(menu, 3));
}

TEST_F(MenuTest, AfterAnEventLevelItOpensOnTheEventsPage) {
    // Must be set before Open, because the panel picks its first page while it starts.
    game::GameController::eGameMode = game::GameMode::Event;
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    Seconds(0.5f);
    EXPECT_EQ(menu->_curPage, 1);
    // This opening does go through a selection, so it is announced, unlike the ordinary opening on
    // the home page.
    EXPECT_EQ(tabs, std::vector<int32_t>{1});
    EXPECT_NEAR(Scroll(menu), 0.25f, 1e-3f);
}

TEST_F(MenuTest, ASecondSelectionTakesOverTheSelectorWhereItStands) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    menu->BottomBtnClickEvent(0);
    Seconds(0.1f);
    // The selector was sent towards button 0 and is now to the left of home. From this point its x
    // may only grow, because button 4 lies to the right.
    float last = SelectorX(menu);
    menu->BottomBtnClickEvent(4);
    const float target = Button(menu, 4)->position().x;
    for (int i = 0; i < 20; ++i) {
        Frame();
        const float x = SelectorX(menu);
        // If the first move were still running beside the second, some frame would show a smaller
        // x; the tolerance covers rounding.
        EXPECT_GE(x, last - 1e-3f) << "frame " << i;  // never pulled back towards the shop
        last = x;
    }
    EXPECT_NEAR(last, target, 0.01f);
}

TEST_F(MenuTest, RequestsForPagesThatDoNotExistAreIgnored) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    auto& bus = game::GameEventBus::Instance();
    // Four bad requests: one past the last page, one below the first, text instead of a number
    // even though page 1 exists, and no argument at all. Each must leave one log line, hence the
    // count of 4.
    bus.Send("ChangeMainTab", 5);
    bus.Send("ChangeMainTab", -1);
    bus.Send("ChangeMainTab", std::string("1"));
    bus.Dispatch("ChangeMainTab");
    EXPECT_EQ(menu->_curPage, 2);
    EXPECT_TRUE(tabs.empty());
    EXPECT_EQ(LogCount("ChangeMainTab: "), 4);
}

TEST_F(MenuTest, TheCountersFollowTheStores) {
    auto& energy = game::EnergyManager::Instance();
    auto& items = game::ItemManager::Instance();
    // The stores are filled before the menu opens, so the counters have values to show from the
    // start.
    energy.InitEnergy(true);
    items.InitItem();
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    engine::Transform* coins = menu->transform()->Find(kHomeTop + "TransItemNode");
    engine::Transform* hearts = menu->transform()->Find(kHomeTop + "TransEnergyNodel");

    // Full energy: the count, the full label, no add button.
    EXPECT_EQ(TextAt(hearts, "TxtNum")->text(), "10");
    EXPECT_TRUE(Shown(hearts, "TxtFull"));
    EXPECT_FALSE(Shown(hearts, "BtnAdd"));
    // From 10 to 9 the refill countdown starts. The texts are read without a frame in between, so
    // the counter has to refresh on the store's change itself.
    ASSERT_TRUE(energy.bAddEnergy(-1));
    EXPECT_EQ(TextAt(hearts, "TxtNum")->text(), "9");
    EXPECT_EQ(TextAt(hearts, "TxtTimeShort")->text(), "29:59");
    EXPECT_TRUE(Shown(hearts, "TxtTimeShort"));
    EXPECT_FALSE(Shown(hearts, "TxtFull"));
    EXPECT_TRUE(Shown(hearts, "BtnAdd"));
    hearts->Find("BtnAdd")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    // This fixture has no panel manager, so the request for the popup ends in a log line, and that
    // line is the evidence.
    EXPECT_EQ(LogCount("BuyEnergyUIPanel: no panel manager"), 1);  // the refill popup was asked for

    // Unlimited energy: its icon and time, no count, no add button.
    energy.AddEnergyVipTime(7200);
    // 7200 seconds are two hours, and the display already counts down from there.
    EXPECT_EQ(TextAt(hearts, "TxtTimeLong")->text(), "01:59:59");
    EXPECT_FALSE(Shown(hearts, "TxtTimeShort"));
    EXPECT_FALSE(Shown(hearts, "TxtNum"));
    EXPECT_FALSE(Shown(hearts, "BtnAdd"));
    EXPECT_EQ(hearts->Find("ImgIcon")->gameObject()->GetComponent<engine::Image>()->sprite(),
              "Sprites/ResAtlas/ItemAtlas/30001");

    // Coins: the count follows; the add button hides while coins fly in and comes back with the last.
    ASSERT_TRUE(items.bAddItem(88888, 250, "Test"));
    EXPECT_EQ(TextAt(coins, "TxtNum")->text(), "250");
    EXPECT_TRUE(Shown(coins, "ButtonAdd"));
    auto& bus = game::GameEventBus::Instance();
    // The second argument tells whether this is the last coin of the flight: false hides the add
    // button, true brings it back.
    bus.Send("CoinItemClaim", 88888, false);
    EXPECT_FALSE(Shown(coins, "ButtonAdd"));
    bus.Send("CoinItemClaim", 88888, true);
    EXPECT_TRUE(Shown(coins, "ButtonAdd"));
    coins->Find("ButtonAdd")->gameObject()->GetComponent<engine::Button>()->onClick().Invoke();
    EXPECT_EQ(menu->_curPage, 0);  // the shop page
}

TEST_F(MenuTest, ACoinCounterOfAnotherPanelKeepsItsAddButtonHiddenAndAnInactiveOnePlaysNothing) {
    MainMenuUIPanel* menu = Open();
    ASSERT_NE(menu, nullptr);
    engine::Transform* coins = menu->transform()->Find(kHomeTop + "TransItemNode");
    auto* node = coins->gameObject()->GetComponent<game::ItemNode>();
    // Binds the node again under another panel's name; the add button then stays hidden even after
    // the event for the last coin.
    node->InitItemNode({std::string("DailyAdPanel"), 88888});
    EXPECT_FALSE(Shown(coins, "ButtonAdd"));
    game::GameEventBus::Instance().Send("CoinItemClaim", 88888, true);
    EXPECT_FALSE(Shown(coins, "ButtonAdd"));
    Seconds(0.5f);  // its punch is over

    // Must come after the wait above: a punch still running would leave the icon off scale 1 and
    // spoil the check below.
    coins->gameObject()->SetActive(false);
    engine::Transform* icon = coins->Find("Image");
    game::GameEventBus::Instance().Send("CoinItemClaim", 88888, true);
    // Short enough to catch a punch in progress, had one been started on the inactive node.
    Seconds(0.1f);
    EXPECT_FLOAT_EQ(icon->localScale().x, 1.0f);
    EXPECT_FALSE(engine::Tweens::IsTweening(icon));
}

}  // namespace
