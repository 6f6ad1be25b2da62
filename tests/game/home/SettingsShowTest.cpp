// The settings screens as a player sees them, on the software renderer at
// 720 x 1280 (set BUBBLE_SHOT_DIR to keep the pictures): the page muted, the
// editor's marker and the changed avatar, the chooser in German, Chinese and
// Korean, the feedback panel with its address and reason, the rating popup.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "engine/render/PixelImage.h"
#include "game/framework/PanelMgr.h"
#include "game/home/FeedBackPanel.h"
#include "game/home/MainMenuUIPanel.h"
#include "game/home/SettingLanguPanel.h"
#include "game/home/SettingPlayerUIPanel.h"
#include "game/home/SettingsFixture.h"
#include "game/home/VoteUIPanel.h"
#include "game/startup/GameController.h"
#include "game/support/SoftwareScreen.h"

namespace {

// Opens the main menu on its settings page, drives the page and its popups by clicks, and captures
// a picture at each stage. A test gets there through OpenMenuOnSettings, takes the page from Page,
// and calls Shot after each change, which lets frames run before it reads the pixels back. Shot
// checks only the size and the variety of colours; what a picture must contain is checked
// separately in the tests. The software screen goes in after the base set-up and comes out before
// the base tear-down.
class SettingsShow : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_TRUE(screen.Install());
        game::GameController::eGameMode = game::GameMode::MainLine;
    }
    void TearDown() override {
        screen.Remove();
        game::GameController::ResetForTests();
        SettingsTest::TearDown();
    }
    // The picture after a few frames; kept under BUBBLE_SHOT_DIR when set.
    void Shot(const std::string& name) {
        // A failed ASSERT in this helper leaves only Shot; the calling test carries on with its
        // next step.
        Play(0.6f);
        engine::PixelImage img;
        ASSERT_TRUE(screen.ReadPixels(img));
        ASSERT_EQ(img.width, 720);
        ASSERT_EQ(img.height, 1280);
        // Every 16th pixel both ways gives 45 x 80 = 3600 samples. Alpha is left out, so two
        // samples that differ only in transparency count as one colour.
        std::set<uint32_t> colours;
        for (int y = 0; y < img.height; y += 16)
            for (int x = 0; x < img.width; x += 16) {
                const engine::Color32 c = img.Get(x, y);
                colours.insert((uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b);
            }
        EXPECT_GT(colours.size(), 20u) << name << " shows more than a blank screen";
        // The check above does not return on failure, so a picture that is too plain is still
        // saved and can be looked at.
        if (const char* dir = std::getenv("BUBBLE_SHOT_DIR")) {
            std::string error;
            EXPECT_TRUE(engine::ImageCodec::SavePng(img, std::string(dir) + "/settings-" + name + ".png", error))
                << error;
        }
    }
    game::MainMenuUIPanel* OpenMenuOnSettings() {
        auto* menu = game::PanelMgr::Instance().ShowPanel<game::MainMenuUIPanel>(game::UILayers::s_bgPanel.get());
        Frames(3);
        // Index 4 is the bottom button that leads to the settings page, which Page looks up
        // afterwards.
        if (menu) menu->BottomBtnClickEvent(4);
        Play(1);
        return menu;
    }
    static game::MainSettingUIPanel* Page() {
        // Searches the background layer, where the menu was shown, and gives null when no settings
        // page is under it.
        auto p = game::UILayers::s_bgPanel->gameObject()->GetComponentsInChildren<game::MainSettingUIPanel>();
        return p.empty() ? nullptr : p.front();
    }
    game::testing::SoftwareScreen screen;
};

TEST_F(SettingsShow, ThePageTheEditorAndTheChooser) {
    engine::Localization::LoadTables("Texts");
    game::PlayerDataHub::SetLanguage(game::LanguageType::Em_English);
    // Starts on avatar 2, so that picking 6 in the editor is a real change.
    game::PlayerDataHub::SetHeadId(2);
    ASSERT_NE(OpenMenuOnSettings(), nullptr);
    game::MainSettingUIPanel* page = Page();
    ASSERT_NE(page, nullptr);
    Click(page->transform()->Find("Panel/SettingMusic/ExBtn_sound"));
    Shot("page-muted");

    Click(page->ExBtn_EditData.get());
    Play(0.5f);
    auto* editor = game::PanelMgr::Instance().GetPanel<game::SettingPlayerUIPanel>();
    ASSERT_NE(editor, nullptr);
    // Invokes the handler of item 6 directly instead of clicking on the screen. If no item had
    // that index, nothing would be picked and the icon check further down would fail.
    for (auto* item : editor->gameObject()->GetComponentsInChildren<game::PlayerImgItem>())
        if (item->m_nIndex == 6) item->m_ButClick->onClick().Invoke();
    Shot("editor-avatar6");
    Click(editor->m_BtnClose.get());
    Play(0.5f);
    // The page stayed open beneath the editor, so it has to take over the new icon without being
    // opened again.
    EXPECT_EQ(SpriteOf(page->transform(), "Panel/ExBtnGroup/ExBtn_EditData/Image"),
              game::PlayerDataHub::GetHeadIconPath(6));
    Shot("page-avatar6");

    Click(page->ExBtn_language.get());
    Play(0.5f);
    auto* chooser = game::PanelMgr::Instance().GetPanel<game::SettingLanguPanel>();
    ASSERT_NE(chooser, nullptr);
    // The same chooser is used for all three choices, so it must stay open when the language
    // changes. Korean comes last and is therefore the language of the closing page picture.
    for (auto [language, name] :
         {std::pair{game::LanguageType::Em_Deutsch, "deutsch"}, std::pair{game::LanguageType::Em_Chinese, "chinese"},
          std::pair{game::LanguageType::Em_Korea, "korean"}}) {
        Click(chooser->m_mapLanguageButDict[language].get());
        Shot(std::string("chooser-") + name);
    }
    Click(chooser->m_ExButClose.get());
    Play(0.5f);
    Shot("page-korean");
}

TEST_F(SettingsShow, TheFeedbackPanelAndTheRatingPopup) {
    engine::Localization::LoadTables("Texts");
    ASSERT_NE(OpenMenuOnSettings(), nullptr);
    game::MainSettingUIPanel* page = Page();
    ASSERT_NE(page, nullptr);
    // Scripted before the click, because the click is what tries to open the address; the failed
    // result supplies the reason for the panel to show.
    platform::UrlOpener::ScriptOutcome(platform::OpenResult{false, "no browser on this machine"});
    Click(page->ExBtn_feedback.get());
    Shot("feedback");
    Click(page->transform()->Find("Panel/FeedBackPanel/TitleBar/BtnClose"));

    // Level 5 is in this list, so the call below is expected to bring up the popup. The table must
    // be loaded again before it counts.
    SetRemoteTable("GlobalConfig", R"({"VoteConfig":{"VoteOpenLevelList":[5,15,30]}})");
    game::ConfigRegistry::LoadGlobalConfig();
    game::PlayerDataHub::TryShowVotePanel(5, nullptr);
    ASSERT_NE(game::PanelMgr::Instance().GetPanel<game::VoteUIPanel>(), nullptr);
    Shot("rating");
}

}  // namespace
