/*
 * Holds the auto-fall while the popup is open and leads the player back to the level, to a retry
 * or home. Home and retry either act at once or first open the warning overlay, depending on
 * whether any loss page applied when the panel was set up. In the overlay each accepted press of
 * Continue slides one page on, and the press on the last page carries out the choice kept in
 * btntype. Both ways of giving up pass through an interstitial before the panel closes.
 */
#include "game/levelpanels/PausePanel.h"

#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/StageResultEvent.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/PanelMgr.h"
#include "game/shooter/LevelTitleManager.h"
#include "game/shop/ads/InterstitialAdHelper.h"
#include "game/startup/GameController.h"

namespace game {

using levelpanels::Bind;
using levelpanels::Part;

namespace {
constexpr const char* kName = "PausePanel";
int32_t Level() { return LevelManager::Instance().currentLevel; }
}  // namespace

void PausePanel::InitUIComponents() {
    engine::Transform* root = transform();
    engine::Transform* obj = levelpanels::Node(kName, root, "Obj_Panel");
    Obj_Panel = obj ? obj->gameObject() : nullptr;
    Img_bg = Part<engine::Image>(kName, root, "Obj_Panel/Img_bg");
    engine::Transform* bg = Img_bg ? Img_bg->transform() : nullptr;
    ExBtn_sound = Part<engine::Button>(kName, bg, "Setting_Music/ExBtn_sound");
    ExBtn_music = Part<engine::Button>(kName, bg, "Setting_Music/ExBtn_music");
    ExBtn_close = Part<engine::Button>(kName, bg, "ExBtn_close");
    Txt_Title = Part<engine::Text>(kName, bg, "Txt_Title");
    ExBtn_Retry = Part<engine::Button>(kName, bg, "ExBtn_Retry");
    Txt_Retry = Part<engine::Text>(kName, bg, "ExBtn_Retry/Txt_Retry");
    ExBtn_Home = Part<engine::Button>(kName, bg, "ExBtn_Home");
    Txt_Home = Part<engine::Text>(kName, bg, "ExBtn_Home/Txt_Home");
    ExBtn_Resume = Part<engine::Button>(kName, bg, "ExBtn_Resume");
    Txt_Resume = Part<engine::Text>(kName, bg, "ExBtn_Resume/Txt_Resume");
    engine::Transform* cont = levelpanels::Node(kName, root, "ContinuePanel");
    Continue_Panel = cont ? cont->gameObject() : nullptr;
    engine::Transform* warn = cont ? levelpanels::Node(kName, cont, "ImgBg") : nullptr;
    FailTipArea_Panel = levelpanels::Node(kName, warn, "FailTipArea/MoveArea");
    Txt_Continue_title = Part<engine::Text>(kName, warn, "Txt_title");
    ExBtn_Continue = Part<engine::Button>(kName, warn, "ExBtn_Continue");
    ExBtn_Continue_close = Part<engine::Button>(kName, warn, "ExBtn_close");
}

// Runs its body once, since a second pass would add every click listener again. The warning pages
// must be pruned before m_pages.Reset, which counts the strip's children.
void PausePanel::OnPanelInit() {
    if (m_inited) return;
    m_inited = true;
    InitUIComponents();
    levelpanels::PruneAndFillTipPages(FailTipArea_Panel.get(), levelpanels::LossWarnings::Now());
    if (auto* rect = dynamic_cast<engine::RectTransform*>(FailTipArea_Panel.get())) m_VecScale = rect->sizeDelta();
    m_pages.Reset(FailTipArea_Panel.get());

    Bind(ExBtn_Continue_close.get(), this, &PausePanel::Resume);
    Bind(ExBtn_Continue.get(), this, &PausePanel::OnContinueClick);
    // Warn or act: decided once, with the pages left now.
    const bool warn = m_pages.total() > 0;
    // The lambda copies warn, so a streak or energy change while the popup is open doesn't alter
    // what the button does.
    if (ExBtn_Home)
        ExBtn_Home->onClick().AddListener([ref = engine::Ref<PausePanel>(this), warn] {
            if (PausePanel* p = ref.get()) warn ? p->ShowQuitWarning(1) : p->QuitToHome();
        });
    if (ExBtn_Retry)
        ExBtn_Retry->onClick().AddListener([ref = engine::Ref<PausePanel>(this), warn] {
            if (PausePanel* p = ref.get()) warn ? p->ShowQuitWarning(2) : p->RetryLevel();
        });
    Bind(ExBtn_close.get(), this, &PausePanel::Resume);
    Bind(ExBtn_Resume.get(), this, &PausePanel::Resume);
    DoShow(Obj_Panel ? Obj_Panel->transform() : nullptr, nullptr);
}

// The auto-fall is held here and released by Resume; the retry and home paths leave without
// releasing it.
void PausePanel::OnPanelStart(engine::Transform* self) {
    if (GameLayer* layer = GameLayer::Instance.get()) layer->autoFallNeedToPause();
    BasePanel::OnPanelStart(self);
    levelpanels::SetText(Txt_Title.get(), LevelTitleManager::TitleOf(Level()));
    if (Continue_Panel) Continue_Panel->SetActive(false);
}

// Keeps the choice for OnContinueClick, which reads it after the last page. Both buttons show the
// same overlay and texts.
void PausePanel::ShowQuitWarning(int type) {
    btntype = type;
    if (Continue_Panel) Continue_Panel->SetActive(true);
    const std::string title = levelpanels::Tr("RevivePanel11");
    levelpanels::SetText(Txt_Continue_title.get(), title);
    // The label is the title without its last character (a UTF-8 code point).
    std::string label = title;
    // Bytes are removed from the end until one that is not a continuation byte (10xxxxxx) has
    // gone. "Quit?" becomes "Quit", a closing three-byte character loses all three bytes, and an
    // empty title stays empty.
    while (!label.empty()) {
        const unsigned char c = static_cast<unsigned char>(label.back());
        label.pop_back();
        if ((c & 0xC0) != 0x80) break;
    }
    if (ExBtn_Continue) levelpanels::SetText(ExBtn_Continue->transform(), "Txt_Continue", label);
}

// With two pages the first press slides and the second acts. A press during the slide is dropped,
// so no page is skipped unread.
void PausePanel::OnContinueClick() {
    if (m_pages.moving()) return;
    if (m_pages.Next(this)) return;
    if (btntype == 2) RetryLevel();
    else if (btntype == 1) QuitToHome();
}

void PausePanel::RetryLevel() {
    // The fail panel reports the failed attempt when it opens: not here as well.
    ProgressionAnalytics::DesignEvent("LevelRetryClick:" + PlayerDataHub::FormatRankText(Level()));
    // The ad may outlast the panel, so the callback holds a reference and opens the fail panel
    // only if this one still exists.
    InterstitialAdHelper::ShowInterstitial([ref = engine::Ref<PausePanel>(this)] {
        if (PausePanel* p = ref.get()) p->OpenFailPanel();
    });
}

// Nothing after ClosePanel touches this panel's members.
void PausePanel::OpenFailPanel() {
    ClosePanel();
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPopByName("FailLevelPanel");
}

// The loss is booked and reported before any ad or race panel opens, so it counts even if the
// player never gets through those. The level is read once at the top, so both reports name the
// same one.
void PausePanel::QuitToHome() {
    const int32_t level = Level();
    PlayerDataHub::OnLevelQuit();
    StageResultEvent failed = StageResultEvent::CreateFailed(level);
    GameStatsReporter::ReportLevelFailed(level, failed, true);
    ProgressionAnalytics::DesignEvent("LevelHomeClick:" + PlayerDataHub::FormatRankText(level));
    // Only closing the panel depends on it still existing; the main scene is shown either way.
    auto leave = [ref = engine::Ref<PausePanel>(this)] {
        InterstitialAdHelper::ShowInterstitial([ref] {
            if (PausePanel* p = ref.get()) p->ClosePanel();
            if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowMainScene(false);
        });
    };
    // The rocket and the race are touched in the main line only. A running race shows its panel
    // first and receives leave to go on with, so this function must not call leave as well.
    if (GameController::eGameMode == GameMode::MainLine) {
        PlayerDataHub::OnEnergyRocketLevelLost();
        VenomRaceManager& race = VenomRaceManager::Instance();
        if (race.IsRaceRunning()) {
            race.OpenRacePanel(transform(), leave);
            return;
        }
    }
    leave();
}

// Also bound to the close button of the warning overlay: backing out of a warning returns to the
// level, not to the pause menu.
void PausePanel::Resume() {
    if (GameLayer* layer = GameLayer::Instance.get()) layer->autoFallNeedToResume();
    ClosePanel();
}

}  // namespace game
