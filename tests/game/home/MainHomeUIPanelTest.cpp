// The home page and its level path, opened with the menu from the real assets:
// the path arithmetic, the nodes of a page (pictures, lock, stars, marker,
// hidden nodes past the end, the cloud), the four play-button looks, the
// endless-energy counter, a level change, the popup wait tied to the page,
// a cloud update and a row asset of the wrong size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlGraphics.h"
#include "engine/sdl/SdlRenderDevice.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelManager.h"
#include "game/data/CloudLevelInfo.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/BuildSettings.h"
#include "game/framework/DebugLog.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ResMgr.h"
#include "game/framework/ui/UIFixture.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/HomePopupKinds.h"
#include "game/home/HomeSiderList.h"
#include "game/home/LevelItem.h"
#include "game/home/LevelPath.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/home/PageLevelItem.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/startup/GameController.h"

using game::LevelItem;
using game::LevelPath;
using game::MainHomeUIPanel;

namespace {

TEST(LevelPathTest, PagesRowsAndOffsets) {
    EXPECT_EQ(LevelPath::TotalPage(24), 3);
    EXPECT_EQ(LevelPath::TotalPage(30), 3);
    EXPECT_EQ(LevelPath::TotalPage(0), 1);
    struct Case {
        int level, max, row;
        float offset;
    };
    // Level 1 is one row past the last: the list holds it at the bottom.
    const Case cases[] = {{1, 24, 3, 0.0f},
                          {13, 24, 2, 0.5f},  // the top node of page 1: the row's top edge
                          {25, 30, 1, 0.5f},
                          {14, 24, 1, -5.0f / 12},
                          {24, 24, 1, 11.0f / 12 - 0.5f},
                          {99, 24, 1, 11.0f / 12 - 0.5f},
                          {1, 30, 3, 0.0f},
                          {26, 30, 0, 1.0f / 12 - 0.5f},
                          {0, 30, 3, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << " of " << c.max);
        const auto target = LevelPath::ScrollTargetOf(c.level, c.max, LevelPath::TotalPage(c.max));
        EXPECT_EQ(target.row, c.row);
        EXPECT_FLOAT_EQ(target.offset, c.offset);
    }
    // Page 1 holds 2..13 (level 1 has a node of its own), page 2 14..25.
    EXPECT_EQ(LevelPath::LevelOfNode(1, 0, 12), 2);
    EXPECT_EQ(LevelPath::LevelOfNode(1, 11, 12), 13);
    EXPECT_EQ(LevelPath::LevelOfNode(2, 0, 12), 14);
    EXPECT_EQ(LevelPath::LevelOfNode(2, 11, 12), 25);
    EXPECT_EQ(LevelPath::RowOfPage(1, 3), 2);
}

TEST(LevelPathTest, PicturesByDifficultyLockAndStars) {
    struct Case {
        int difficulty;
        bool locked;
        const char* sprite;
    };
    const Case cases[] = {{0, false, "level1"}, {0, true, "level2"}, {1, false, "level3"}, {1, true, "level4"},
                          {2, false, "level6"}, {2, true, "level7"}, {5, true, "level2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.difficulty << (c.locked ? " locked" : " open"));
        EXPECT_STREQ(LevelPath::NodeSpriteName(c.difficulty, c.locked), c.sprite);
    }
    EXPECT_EQ(LevelPath::StarSpriteName(0), "level_star0");
    EXPECT_EQ(LevelPath::StarSpriteName(3), "level_star3");
    EXPECT_EQ(LevelPath::StarSpriteName(-2), "level_star0");
    EXPECT_EQ(LevelPath::StarSpriteName(9), "level_star3");
}

TEST(LevelPathTest, GoldenLeagueLevelsComeFromTheFilesThatExist) {
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(49, 0.0f), 1);
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(49, 0.9999f), 49);
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(49, 1.0f), 49);
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(150, 0.0f), 100);
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(150, 0.9999f), 150);
    EXPECT_EQ(LevelPath::GoldenLeagueLevel(0, 0.5f), 1);
}

class HomeTest : public game::testing::UITest {
protected:
    void SetUp() override {
        UITest::SetUp();
        engine::Localization::LoadTables("Texts");
        engine::Localization::SetCurrentLanguage("English");
        UseEndlessEnergyUpTo(0);
        game::GameController::eGameMode = game::GameMode::MainLine;
        game::GameController::Instance().m_nMaxLevel = 24;
        // Every kind skips; a run is counted when its first kind is asked.
        game::HomePopupSequencer::ResetForTests();
        game::HomePopupSequencer::Handler() = [this](game::HomePopupKind kind, std::function<void()>) {
            if (kind == game::HomePopupKind::Em_TaskAddExp) ++m_starts;
            return game::HomePopupSequencer::Step::Skip;
        };
        game::standin::ResetFrameworkStandInsForTests();
    }
    void TearDown() override {
        game::HomePopupSequencer::ResetForTests();
        game::PanelMgr::ResetForTests();
        game::GameController::ResetForTests();
        game::ItemManager::ResetForTests();
        game::EnergyManager::ResetForTests();
        game::ConfigRegistry::ResetForTests();
        UITest::TearDown();
    }
    static void UseEndlessEnergyUpTo(int level) {
        auto tree = game::SaveDataSerializer::ParseTree(R"({"appConfig":{"UseEndlessEnergyModel":)" +
                                                        std::to_string(level) + "}}");
        game::RemoteConfigCache::SetConfigValue(game::ConfigRegistry::kAppConfig, *tree);
        game::ConfigRegistry::LoadAllConfigs();
    }
    // Levels 1..n passed, level 1 with 3 stars, level 2 with 1, the others with 2.
    static void Pass(int n) {
        game::PlayerDataHub::MarkLevelsPassedUpTo(0);
        for (int level = 1; level <= n; ++level)
            game::PlayerDataHub::RecordLevelResult(level, level == 1 ? 3 : level == 2 ? 1 : 2, 1000);
    }
    // The UI of a panel manager whose event system the popup wait switches.
    void WithPanelManager() {
        engine::GameObject* ui = engine::GameObject::Create("GameUI");
        engine::GameObject* events = engine::GameObject::Create("EventSystem");
        events->AddComponent<engine::EventSystem>();
        events->transform()->SetParent(ui->transform(), false);
        ui->AddComponent<game::PanelMgr>();
        m_events = engine::Ref<engine::GameObject>(events);
    }
    bool InputOn() const { return m_events && m_events->GetComponent<engine::EventSystem>()->enabled(); }

    MainHomeUIPanel* Open() {
        engine::Transform* canvas = MakeCanvas();
        engine::GameObject* go = game::ResMgr::Instance().Load<engine::GameObject>("Prefabs/Panel/MainMenuUIPanel");
        if (!go) return nullptr;
        go->transform()->SetParent(canvas, false);
        auto* rt = go->rectTransform();
        rt->SetAnchors({0, 0}, {1, 1});
        rt->SetOffsetMin({0, 0});
        rt->SetOffsetMax({0, 0});
        m_menu = engine::Ref<engine::GameObject>(go);
        Frames(2);
        return MainHomeUIPanel::Instance();
    }
    // The shown node of a level (none when out of view or hidden).
    static LevelItem* Node(MainHomeUIPanel* page, int level, bool activeOnly = true) {
        for (LevelItem* node : page->Trans_Level->gameObject()->GetComponentsInChildren<LevelItem>(true)) {
            if (!node->transform()->parent() || !node->transform()->parent()->gameObject()->activeInHierarchy())
                continue;
            if (node->_level == level && (!activeOnly || node->gameObject()->activeSelf())) return node;
        }
        return nullptr;
    }
    static std::string Sprite(const engine::Ref<engine::Image>& image) { return image ? image->sprite() : ""; }
    static bool Shown(const engine::Component* c) { return c && c->gameObject()->activeSelf(); }

    engine::Ref<engine::GameObject> m_menu;
    engine::Ref<engine::GameObject> m_events;
    int m_starts = 0;
};

TEST_F(HomeTest, ThePathShowsThePlayersProgress) {
    Pass(12);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->totalPage, 3);
    EXPECT_EQ(page->recyclingListView->RowCount(), 3);
    EXPECT_EQ(page->Txt_Play->text(), "Level 13");

    LevelItem* first = Node(page, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(Sprite(first->Img_Star), "Sprites/Atlas/Home/level_star3");
    EXPECT_EQ(Sprite(Node(page, 2)->Img_Star), "Sprites/Atlas/Home/level_star1");
    LevelItem* current = Node(page, 13);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(Sprite(current->Img_level), "Sprites/Atlas/Home/level1");
    EXPECT_EQ(Sprite(current->Img_Star), "Sprites/Atlas/Home/level_star0");
    EXPECT_TRUE(current->Img_level->gameObject()->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(current->Txt_Level->text(), "13");

    // Past the current level: locked; the hard level 15 carries no number.
    LevelItem* next = Node(page, 14);
    LevelItem* hard = Node(page, 15);
    ASSERT_NE(next, nullptr);
    ASSERT_NE(hard, nullptr);
    EXPECT_EQ(Sprite(next->Img_level), "Sprites/Atlas/Home/level2");
    EXPECT_FALSE(next->Img_level->gameObject()->GetComponent<engine::Button>()->interactable());
    EXPECT_EQ(Sprite(hard->Img_level), "Sprites/Atlas/Home/level4");
    EXPECT_FALSE(Shown(hard->Txt_Level.get()));
    EXPECT_TRUE(Shown(next->Txt_Level.get()));

    // Only the current node carries the marker's anchor; the marker stands on it.
    for (int level = 1; level <= 24; ++level) {
        if (LevelItem* node = Node(page, level)) {
            SCOPED_TRACE(level);
            EXPECT_EQ(node->TipPos->gameObject()->activeSelf(), level == 13);
        }
    }
    Seconds(0.2f);
    ASSERT_TRUE(page->m_CurrentLevelTip);
    EXPECT_NEAR(page->m_CurrentLevelTip->position().y, current->TipPos->position().y, 1e-3f);
    auto* marker = page->m_CurrentLevelTip->gameObject()->GetComponent<engine::SkeletonGraphic>();
    ASSERT_NE(marker, nullptr);
    EXPECT_FALSE(marker->raycastTarget());
    EXPECT_EQ(marker->skeleton().skinName(), "biao1");
}

TEST_F(HomeTest, NodesPastTheLastLevelHideAndTheCloudStandsOverTheLastOne) {
    Pass(23);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    LevelItem* last = Node(page, 24);
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(Node(page, 24)->TipPos->gameObject()->activeSelf());
    // Level 25 is the last node of page 2: hidden, and it reads as the last level.
    EXPECT_EQ(Node(page, 25), nullptr);
    ASSERT_TRUE(page->CloudSpine);
    EXPECT_TRUE(page->CloudSpine->gameObject()->activeSelf());
    EXPECT_EQ(page->CloudSpine->transform()->parent(), page->Trans_Level.get());
    EXPECT_NEAR(page->CloudSpine->transform()->position().y, last->transform()->position().y, 1e-3f);

    // Every fill of the last node tells the page again.
    int told = 0;
    game::GameEventBus::Instance().AddListener("UnlockLevelUpdated", [&told](game::EventArgs&) { ++told; });
    last->SetData(24);
    last->SetData(23);
    EXPECT_EQ(told, 1);
}

TEST_F(HomeTest, ThePlayButtonsTakeTheLookOfTheLevel) {
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    struct Case {
        const char* name;
        int passed;
        bool leagueNeedsPop;
        int shown;  // 0 normal, 1 hard, 2 super hard, 3 golden league
    };
    // Level 15 is hard, 20 super hard, 24 normal.
    const Case cases[] = {{"normal", 13, true, 0},
                          {"hard", 14, true, 1},
                          {"super hard", 19, true, 2},
                          {"all passed, league intro to come: the last level's look", 24, true, 0},
                          {"all passed, league intro shown", 24, false, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game::PlayerDataHub::MarkLevelsPassedUpTo(c.passed);
        game::LocalSaveStore::Instance().Set(game::PlayerDataHub::GoldenLeagueNeedPopKey, c.leagueNeedsPop);
        page->RefreshPlayButtons();
        const game::ButtonEx* buttons[4] = {page->ExBtn_Play.get(), page->ExBtn_Play_1.get(), page->ExBtn_Play_2.get(),
                                            page->ExBtn_Play_3.get()};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(Shown(buttons[i]), i == c.shown) << "button " << i;
    }
    page->RefreshCurLevel();
    EXPECT_EQ(page->Txt_Play->text(), "Level 24");  // all passed: the last level
    EXPECT_EQ(page->Txt_Play_3->text().rfind("Stage ", 0), 0u);
}

TEST_F(HomeTest, InEndlessEnergyTheCounterShowsTheUnlimitedIcon) {
    UseEndlessEnergyUpTo(10);
    game::EnergyManager::Instance().InitEnergy(true);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Transform* energy = page->TransEnergyNodel.get();
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->Find("ImgIcon")->gameObject()->GetComponent<engine::Image>()->sprite(),
              "Sprites/ResAtlas/ItemAtlas/30001");
    EXPECT_TRUE(energy->Find("TxtFull")->gameObject()->activeSelf());
    for (const char* hidden : {"TxtNum", "TxtTimeLong", "TxtTimeShort", "BtnAdd"}) {
        SCOPED_TRACE(hidden);
        EXPECT_FALSE(energy->Find(hidden)->gameObject()->activeSelf());
    }
    EXPECT_FALSE(page->TransStarNode->gameObject()->activeSelf());
    auto [coins, hearts] = page->GetItemAndEnergyNode();
    EXPECT_EQ(coins->m_nItemID, 88888);
    EXPECT_EQ(hearts, page->m_EnergyNode.get());
}

TEST_F(HomeTest, ALevelChangeRebuildsThePathAndRestartsTheQueueAlsoAfterAnEventLevel) {
    game::GameController::eGameMode = game::GameMode::Event;
    Pass(3);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(1.0f);
    EXPECT_EQ(m_starts, 0);  // not after an event level

    game::PlayerDataHub::MarkLevelsPassedUpTo(16);
    game::GameEventBus::Instance().Send("CurLevelChanged");
    EXPECT_EQ(page->Txt_Play->text(), "Level 17");
    ASSERT_NE(Node(page, 17), nullptr);
    EXPECT_EQ(Sprite(Node(page, 17)->Img_level), "Sprites/Atlas/Home/level1");
    EXPECT_TRUE(Node(page, 17)->TipPos->gameObject()->activeSelf());
    EXPECT_FALSE(Node(page, 4)->TipPos->gameObject()->activeSelf());
    Seconds(0.6f);
    EXPECT_EQ(m_starts, 1);
    ASSERT_TRUE(page->m_CurrentLevelTip);
    EXPECT_NEAR(page->m_CurrentLevelTip->position().y, Node(page, 17)->TipPos->position().y, 1e-3f);
}

TEST_F(HomeTest, ThePopupWaitBelongsToThePage) {
    WithPanelManager();
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(InputOn());
    Seconds(0.2f);
    // A level change within the wait starts no second run.
    game::GameEventBus::Instance().Send("CurLevelChanged");
    Seconds(0.5f);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(m_starts, 1);
    EXPECT_FALSE(page->IsHomePopupRunPending());

    // A page gone within the wait gives the input back and starts nothing.
    game::GameEventBus::Instance().Send("CurLevelChanged");
    EXPECT_FALSE(InputOn());
    engine::Destroy(m_menu.get());
    Frame();
    EXPECT_EQ(MainHomeUIPanel::Instance(), nullptr);
    EXPECT_TRUE(InputOn());
    Seconds(1.0f);
    EXPECT_EQ(m_starts, 1);
    EXPECT_TRUE(InputOn());
}

TEST_F(HomeTest, ACloudUpdateRefillsOnlyItsNodeAndATapStartsTheLevel) {
    Pass(12);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    LevelItem* a = Node(page, 14);
    LevelItem* b = Node(page, 16);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    a->Img_level->SetSprite("stale");
    b->Img_level->SetSprite("stale");
    game::CloudLevelInfo info;
    info.Id = 14;
    game::GameEventBus::Instance().Send("CloudLevelUpdated", info);
    EXPECT_EQ(Sprite(a->Img_level), "Sprites/Atlas/Home/level2");
    EXPECT_EQ(Sprite(b->Img_level), "stale");

    // A tap on an open node makes it the level to play; a locked one does nothing.
    Node(page, 14)->OnClick();
    EXPECT_EQ(game::LevelManager::Instance().currentLevel, 0);
    Node(page, 9)->OnClick();
    EXPECT_EQ(game::LevelManager::Instance().currentLevel, 9);
}

TEST_F(HomeTest, ARowWithoutTwelveNodesIsLoggedOnce) {
    auto make = [](int nodes) {
        engine::GameObject* row = engine::GameObject::CreateUI("Row");
        engine::GameObject* parent = engine::GameObject::CreateUI("trans_level");
        parent->transform()->SetParent(row->transform(), false);
        for (int i = 0; i < nodes; ++i) {
            engine::GameObject* node = engine::GameObject::CreateUI("Node");
            node->transform()->SetParent(parent->transform(), false);
            node->AddComponent<LevelItem>();
        }
        return row->AddComponent<game::PageLevelItem>();
    };
    make(11);
    game::PageLevelItem* row = make(11);
    make(12);
    EXPECT_EQ(LogCount("the row holds 11 level nodes, not 12"), 1);
    row->SetData(2);  // the nodes still follow the row's own count
    EXPECT_EQ(row->trans_level->GetChild(0)->gameObject()->GetComponent<LevelItem>()->_level, 13);
}

// The page drawn by the software renderer at 720 x 1280, near the end of the
// path: the cloud over level 49, the marker on level 47, the stars below.
// Pictures go to BUBBLE_UI_SHOT_OUT (a folder) when set, else to the temp folder.
class HomePictureTest : public HomeTest {
protected:
    void SetUp() override {
        HomeTest::SetUp();
        engine::InstallSdlGraphics();
        m_device = engine::SdlRenderDevice::CreateSoftware(720, 1280);
        ASSERT_TRUE(m_device);
        engine::RenderSystem::Get().SetDevice(m_device.get());
        engine::GameObject* cam = engine::GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        cam->AddComponent<engine::Camera>()->SetBackgroundColor(engine::Color(0.1f, 0.16f, 0.29f, 1));
    }
    void TearDown() override {
        HomeTest::TearDown();
        engine::RenderSystem::Get().SetDevice(nullptr);
    }
    engine::PixelImage Shot(const char* name) {
        Frame();
        engine::PixelImage img;
        EXPECT_TRUE(m_device->ReadPixels(img));
        const char* dir = std::getenv("BUBBLE_UI_SHOT_OUT");
        std::filesystem::path folder = dir ? dir : std::filesystem::temp_directory_path();
        std::string error;
        EXPECT_TRUE(engine::ImageCodec::SavePng(img, (folder / name).string(), error)) << error;
        return img;
    }
    std::unique_ptr<engine::SdlRenderDevice> m_device;
};

TEST_F(HomePictureTest, TheEndOfThePathUnderItsCloud) {
    game::GameController::Instance().m_nMaxLevel = 49;
    Pass(46);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    Seconds(0.8f);
    const engine::PixelImage img = Shot("home_path_end_cloud.png");
    ASSERT_FALSE(img.empty());
    ASSERT_TRUE(page->CloudSpine->gameObject()->activeInHierarchy());
    // The cloud is the one large near-white shape of the page.
    int bright = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const engine::Color32 c = img.Get(x, y);
            bright += c.r > 215 && c.g > 215 && c.b > 215;
        }
    EXPECT_GT(bright, img.width * img.height / 12);
}

}  // namespace

namespace {

using game::PlayerDataHub;

TEST(HomeSideFillTest, AFillWithoutAPositiveDivisorIsZero) {
    struct Case {
        double num, den;
        float fill;
    };
    const Case cases[] = {{5, 10, 0.5f}, {3, 10, 0.3f}, {5, 0, 0}, {5, -2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.num << "/" << c.den);
        EXPECT_FLOAT_EQ(MainHomeUIPanel::SafeFill(c.num, c.den, "test divisor"), c.fill);
    }
}

class HomeSideTest : public HomeTest {
protected:
    void TearDown() override {
        MainHomeUIPanel::ExBtn_Coin_RedDot = false;
        MainHomeUIPanel::ExBtn_DailyAd_RedDot = false;
        game::BuildSettings::SetDebugBuildForTests(std::nullopt);
        HomeTest::TearDown();
    }
    static std::string Text(engine::Transform* root, const char* path) {
        engine::Transform* t = root->Find(path);
        return t ? t->gameObject()->GetComponent<engine::Text>()->text() : "<none>";
    }
    static float Fill(engine::Transform* button) {
        return button->Find("Bg1")->gameObject()->GetComponent<engine::Image>()->fillAmount();
    }
};

TEST_F(HomeSideTest, EventsDriveTheTimersThePiggyBankAndTheLayout) {
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    auto& bus = game::GameEventBus::Instance();
    bus.Send("TodayLeftCountingDown", int32_t(59));
    EXPECT_EQ(page->m_TxtDialTxtTime->text(), page->m_TxtDailyAdTxtTime->text());
    EXPECT_FALSE(page->m_TxtDialTxtTime->text().empty());
    bus.Send("MegaSaleMsg", game::MegaSaleState::Em_Ended, int32_t(100));
    EXPECT_FALSE(Shown(page->ExBtn_Coin.get()));
    bus.Send("MegaSaleMsg", game::MegaSaleState::Em_Going, int32_t(100));
    EXPECT_TRUE(Shown(page->ExBtn_Coin.get()));
    bus.Send("PurInRowMsg");  // no arguments: state 0, hidden
    EXPECT_FALSE(Shown(page->ExBtn_PurInRow.get()));

    // The piggy bank: hidden unless collecting; no seconds left reads the term.
    bus.Send("PiggyBankUpdated", game::PiggyBankState::Em_Ended, int32_t(0), int32_t(0));
    EXPECT_FALSE(Shown(page->ExBtn_Piggybank.get()));
    bus.Send("PiggyBankUpdated", game::PiggyBankState::Em_Collecting, int32_t(0), int32_t(0));
    EXPECT_TRUE(Shown(page->ExBtn_Piggybank.get()));
    EXPECT_EQ(page->Txt_PiggyBankTime->text(), engine::Localization::GetTranslation("PiggyBankPanel1"));
    EXPECT_FALSE(page->Txt_PiggyBankCoin->transform()->parent()->gameObject()->activeSelf());
    PlayerDataHub::m_PiggyBankData.emplace().m_nCoin = 40;
    bus.Send("PiggyBankUpdated", game::PiggyBankState::Em_Collecting, int32_t(3600), int32_t(40));
    EXPECT_NE(page->Txt_PiggyBankTime->text(), engine::Localization::GetTranslation("PiggyBankPanel1"));
    EXPECT_EQ(page->Txt_PiggyBankCoin->text(), "40");
    const float fill = Fill(page->ExBtn_Piggybank->transform());
    EXPECT_TRUE(fill >= 0 && fill <= 1);

    // Raised after the task banner's refresh, lowered again.
    bus.Send("RefreshAfterTaskUI", true);
    EXPECT_FLOAT_EQ(page->Trans_leftNode->AsRect()->anchoredPosition().y, -155);
    EXPECT_FLOAT_EQ(page->Trans_rightNode_End->AsRect()->anchoredPosition().y, -155);
    bus.Send("RefreshAfterTaskUI", false);
    EXPECT_FLOAT_EQ(page->Trans_rightNode->AsRect()->anchoredPosition().y, -285);

    // A drag slides the side lists out to their end marks and back.
    const float startX = page->Trans_leftNode->localPosition().x;
    bus.Send("ScrollViewOnBeginDrag");
    Seconds(0.3f);
    EXPECT_NEAR(page->Trans_leftNode->localPosition().x, page->Trans_leftNode_End->localPosition().x, 0.01f);
    bus.Send("ScrollViewOnEndDrag");
    Seconds(0.3f);
    EXPECT_NEAR(page->Trans_leftNode->localPosition().x, startX, 0.01f);
}

TEST_F(HomeSideTest, ASideListScrollsOnlyWhenItOverflowsCheckedEveryFifthOfASecond) {
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Transform* content = page->Tran_RightContent.get();
    for (int i = 0; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(true);
    auto* list = page->Trans_rightNode->Find("RightBtnList")->gameObject()->GetComponent<game::HomeSiderList>();
    ASSERT_NE(list, nullptr);
    Seconds(0.4f);
    EXPECT_FALSE(list->IsScrollable());  // five buttons fit the list

    page->Trans_rightNode->AsRect()->SetSizeDelta({124, 300});
    list->mCheckDelt = 0;
    Seconds(0.1f);
    EXPECT_FALSE(list->IsScrollable());
    Seconds(0.14f);
    ASSERT_TRUE(list->IsScrollable());
    EXPECT_FALSE(list->m_ArrowTop->gameObject()->activeSelf());  // at the top
    EXPECT_TRUE(list->m_ArrowBtm->gameObject()->activeSelf());

    for (int i = 1; i < content->childCount(); ++i) content->GetChild(i)->gameObject()->SetActive(false);
    Seconds(0.24f);
    EXPECT_FALSE(list->IsScrollable());
    EXPECT_FALSE(list->m_ArrowTop->gameObject()->activeSelf());
    EXPECT_FALSE(list->m_ArrowBtm->gameObject()->activeSelf());
}

TEST_F(HomeSideTest, TheRocketButtonShowsTheLastRankAndARankLostAnimatesItDown) {
    Pass(20);
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    PlayerDataHub::m_EnergyRocketData.emplace().RocketRank = 3;
    PlayerDataHub::LastRocketRank = 5;
    page->InitEnergyRrocket();
    engine::Transform* rocket = page->getEnergyRocketBtn();
    ASSERT_NE(rocket, nullptr);
    EXPECT_EQ(Text(rocket, "Icon/Text"), "5");
    EXPECT_EQ(Text(rocket, "ImgBot/Text"), "5/10");
    EXPECT_FLOAT_EQ(Fill(rocket), 0.5f);

    int next = 0;
    EXPECT_EQ(game::HomePopupKinds::EnergyRocketStep([&next] { ++next; }), game::HomePopupSequencer::Step::Wait);
    EXPECT_EQ(Text(rocket, "Icon/Text"), "3");
    Seconds(0.2f);
    EXPECT_GT(Fill(rocket), 0.3f);  // on its way down
    EXPECT_EQ(next, 0);
    Seconds(0.4f);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(PlayerDataHub::LastRocketRank, 3);
    EXPECT_FLOAT_EQ(Fill(rocket), 0.3f);
    EXPECT_EQ(Text(rocket, "ImgBot/Text"), "3/10");
}

TEST_F(HomeSideTest, RedDotsStayHiddenOnceOpenedAndTheGmButtonNeedsAGmBuild) {
    MainHomeUIPanel* page = Open();
    ASSERT_NE(page, nullptr);
    engine::Transform* dot = page->ExBtn_Coin->transform()->Find("RedDot");
    ASSERT_NE(dot, nullptr);
    EXPECT_TRUE(dot->gameObject()->activeSelf());
    page->ExBtn_Coin->onClick().Invoke();
    EXPECT_FALSE(dot->gameObject()->activeSelf());
    EXPECT_TRUE(page->ExBtn_DailyAd->transform()->Find("RedDot")->gameObject()->activeSelf());
    engine::Destroy(m_menu.get());
    Frames(2);
    page = Open();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->ExBtn_Coin->transform()->Find("RedDot")->gameObject()->activeSelf());  // a page made later

    PlayerDataHub::SetDebugFlag(true);
    struct Case {
        bool gmBuild;
        bool shown;
    };
    for (const Case c : {Case{false, false}, Case{true, true}}) {
        SCOPED_TRACE(c.gmBuild);
        game::DebugLog::SetDebugGate(true, c.gmBuild);  // the build's game-service configuration
        page->RefreshGmButton();
        EXPECT_EQ(Shown(page->ExBtn_Gm.get()), c.shown);
        game::GameEventBus::Instance().Send("OpenDebugMode", true);
        EXPECT_EQ(Shown(page->ExBtn_Gm.get()), c.shown);
    }
    game::DebugLog::SetDebugGate(false, false);
}

}  // namespace

namespace {

// The golden league and decline kinds on the records that exist; their panels
// are built elsewhere, so their stand-ins open nothing and the run goes on.
TEST_F(HomeSideTest, TheGoldenLeagueAndDeclineKindsSpendNothingWhenTheirPanelsCannotOpen) {
    using game::HomePopupKind;
    using Step = game::HomePopupSequencer::Step;
    game::GameController::Instance().m_nMaxLevel = 49;
    int next = 0;
    auto run = [&next](HomePopupKind kind) { return game::HomePopupKinds::Handle(kind, [&next] { ++next; }); };

    Pass(49);
    PlayerDataHub::SetGoldenLeagueNeedPop(true);
    EXPECT_EQ(run(HomePopupKind::Em_GoldenLeague), Step::Skip);
    EXPECT_TRUE(PlayerDataHub::IsGoldenLeagueNeedPop());  // still due: its panel did not open

    // Below the last level with the flag down: re-armed for new main levels.
    Pass(30);
    PlayerDataHub::SetGoldenLeagueNeedPop(false);
    EXPECT_EQ(run(HomePopupKind::Em_GoldenLeague), Step::Skip);
    EXPECT_TRUE(PlayerDataHub::IsGoldenLeagueNeedPop());

    Pass(31);
    PlayerDataHub::InitDecline();
    ASSERT_TRUE(PlayerDataHub::IsDeclineOpen());
    ASSERT_TRUE(PlayerDataHub::GetDeclineData().m_bIsFirstPop);
    EXPECT_EQ(run(HomePopupKind::Em_Decline), Step::Skip);
    EXPECT_TRUE(PlayerDataHub::GetDeclineData().m_bIsFirstPop);  // the invitation did not show: still to come
    EXPECT_EQ(next, 0);
}

}  // namespace
