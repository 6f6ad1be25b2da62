/*
 * Runs the popup of a lost level: it records and reports the failure on start, then lets the
 * player retry, retry with a booster earned by a video, or go back to the main scene. TryRetry,
 * OnAdWatched and OnCloseClick are these exits, and each sets m_left so that a second one cannot
 * follow. Both retries end in Retry, which closes the panel and sends RetryGame. Boosters are
 * handled through BoosterSelectorLink, and a tween loop of its own turns the four icons of the
 * video button.
 */
#include "game/levelpanels/FailLevelPanel.h"

#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/StageResultEvent.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/levelpanels/BoosterSelectorLink.h"
#include "game/levelpanels/LevelPanelParts.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/LevelTagManager.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/LevelTitleManager.h"
#include "game/shop/ads/InterstitialAdHelper.h"
#include "game/startup/GameController.h"

namespace game {

using levelpanels::Bind;
using levelpanels::Part;

namespace {
constexpr const char* kName = "FailLevelPanel";
// Resting slots of the icons, 50 apart. Every step moves each icon one slot to the left, and the
// one pushed out past -50 comes back at 100.
constexpr float kCarouselX[4] = {-50, 0, 50, 100};

// Gives the ending of the "LevelModeDesc_" text key; a value outside the enum falls back to
// ClearAll.
const char* ModeName(LevelMode mode) {
    switch (mode) {
        case LevelMode::ClearAll: return "ClearAll";
        case LevelMode::Collect: return "Collect";
        case LevelMode::PolygonRotate: return "PolygonRotate";
        case LevelMode::GuideWayFinding: return "GuideWayFinding";
        case LevelMode::SavingAnimals: return "SavingAnimals";
    }
    return "ClearAll";
}
// Without an EnergyManager the answer is no, which closes both retry ways.
bool HaveHeart() { return EnergyManager::bCheckExist() && EnergyManager::Instance().bHaveEnergy(1); }
int32_t Level() { return LevelManager::Instance().currentLevel; }
// Turns away 0, the selector's answer when no booster is left.
bool IsPreLevelBooster(int32_t id) { return id == 20001 || id == 20002 || id == 20004 || id == 20005; }
void InitLevelTag(engine::Transform* badge, int32_t level) {
    if (auto* tag = badge ? badge->gameObject()->GetComponent<LevelTagManager>() : nullptr) tag->InitLevelTag(level);
}
}  // namespace

// Scale an icon grows or shrinks to, computed from the slot it starts from. The parabola peaks at
// x = 50 with 1, so the icon moving from 50 to the middle slot 0 reaches full size; x = 0 and x =
// 100 give 1 - 2 * 0.25 = 0.5.
double FailLevelPanel::MapValue(double x) {
    const double d = (x - 50.0) / 100.0;
    return 1.0 - 2.0 * d * d;
}

void FailLevelPanel::InitUIComponents() {
    engine::Transform* root = transform();
    if (engine::Transform* obj = levelpanels::Node(kName, root, "Obj_Panel")) Obj_Panel = obj->gameObject();
    Img_bg = Part<engine::Image>(kName, root, "Obj_Panel/Img_bg");
    engine::Transform* bg = Img_bg ? Img_bg->transform() : nullptr;
    ExBtn_close = Part<engine::Button>(kName, bg, "ExBtn_close");
    m_LevelTitleManager = levelpanels::Node(kName, bg, "TxtLevelArea");
    Img_star = Part<engine::Image>(kName, bg, "Img_star");
    Txt_goal = Part<engine::Text>(kName, bg, "Txt_goal");
    Txt_goalDes = Part<engine::Text>(kName, bg, "Txt_goalDes");
    ExBtn_paly = Part<engine::Button>(kName, bg, "ExBtn_paly");
    if (engine::Transform* ad = levelpanels::Node(kName, bg, "ExBtn_free")) {
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
        // The asset counts from 1, so Img_1 to Img_4 land in entries 0 to 3.
        for (int i = 0; i < 4; ++i)
            m_carousel[i] = levelpanels::Node(kName, ad, engine::Format("GameObject/Img_{0}", i + 1));
    }
    m_SelectSkillPanel = levelpanels::Node(kName, bg, "Select_Prop");
    m_LevelTagManager = levelpanels::Node(kName, bg, "LevelTagManager");
}

void FailLevelPanel::OnPanelInit() {
    // A second pass would bind the handlers again, and one tap would then run them twice.
    if (m_inited) return;
    m_inited = true;
    InitUIComponents();
    Bind(ExBtn_close.get(), this, &FailLevelPanel::OnCloseClick);
    Bind(ExBtn_paly.get(), this, &FailLevelPanel::OnPlayClick);
    if (m_AdBut)
        m_AdBut->InitAdButEvent([ref = engine::Ref<FailLevelPanel>(this)] {
            if (FailLevelPanel* p = ref.get()) p->OnWatchAdClick();
        });
}

void FailLevelPanel::OnPanelStart(engine::Transform* self) {
    if (GameLayer* layer = GameLayer::Instance.get()) layer->autoFallNeedToPause();
    BasePanel::OnPanelStart(self);
    // Comes before the selector is set up, so the win-streak progress passed to it is the one
    // OnLevelQuit has left behind.
    RecordLevelFail();
    const int32_t level = Level();
    // The level, its info and its board may each be null; the code below then falls back to the
    // ClearAll text, the current level number and 0 used actions.
    const auto& current = LevelManager::Instance().level;
    levelInfo = current ? current->levelInfo : nullptr;
    if (m_LevelTitleManager)
        if (auto* title = m_LevelTitleManager->gameObject()->GetComponent<LevelTitleManager>()) title->Init(level);
    if (Img_bg) PlayerDataHub::SetLevelBackground(Img_bg.get(), level);
    InitLevelTag(m_LevelTagManager.get(), level);
    levelpanels::SetText(
        Txt_goalDes.get(),
        levelpanels::Tr(std::string("LevelModeDesc_") + ModeName(levelInfo ? levelInfo->Mode : LevelMode::ClearAll)));
    // Has to precede RefreshAdButton, which asks the same selector how many boosters are left.
    BoosterSelectorLink::Get().init(m_SelectSkillPanel.get(), level, PlayerDataHub::GetWinInRowProgress());
    RefreshAdButton();
    AudioMgr::Instance().PlaySound("Audios/Sound/lose");
    StageResultEvent failed = StageResultEvent::CreateFailed(levelInfo ? levelInfo->LevelNumber : level);
    GameStatsReporter::ReportLevelFailed(level, failed, true);
    const BoardState* board = current ? current->levelData.get() : nullptr;
    ProgressionAnalytics::ProgressionEvent(
        platform::ProgressionStatus::Fail, "Level", PlayerDataHub::GetLevelDisplayText(level),
        PlayerDataHub::GetLevelRangeLabel(level), board ? board->UseActionNum - board->ActionNum : 0);
    AniSkill();
}

void FailLevelPanel::RecordLevelFail() {
    if (GameLayer* layer = GameLayer::Instance.get()) {
        layer->lastPlayedLevel = Level();
        layer->lastPlayResult = false;
        // The fail counters rise only for the level the player currently stands at; losing another
        // level leaves them alone.
        if (layer->lastPlayedLevel == PlayerDataHub::GetCurrentLevel()) {
            ++layer->failTime;
            ++layer->failTimeInterval;
        }
    }
    PlayerDataHub::OnLevelQuit();
    // The rocket and race events count main line losses only; other modes are done here.
    if (GameController::eGameMode != GameMode::MainLine) return;
    PlayerDataHub::OnEnergyRocketLevelLost();
    VenomRaceManager& race = VenomRaceManager::Instance();
    if (race.IsRaceRunning()) race.OpenRacePanel(transform(), [] {});
}

void FailLevelPanel::RefreshAdButton() {
    // A video is offered only for a heart holder, and only while a booster is left to give.
    m_adOffered = HaveHeart() && BoosterSelectorLink::Get().boostersLeft(m_SelectSkillPanel.get()) > 0;
    if (m_AdBut) m_AdBut->ForceSetGray(!m_adOffered);
}

// Puts the heart of the new attempt at stake by setting the force-quit flag as it begins. Nothing
// is flagged while endless energy or the energy VIP applies.
void FailLevelPanel::MarkAttemptOpen() {
    if (!EnergyManager::bCheckExist()) return;
    EnergyManager& energy = EnergyManager::Instance();
    if (!energy.m_bUseEndlessEnergy() && !energy.bIsEnergyViping()) energy.SetForceQuit(true);
}

void FailLevelPanel::TryRetry() {
    if (m_left || m_bIsPlaying) return;
    if (!HaveHeart()) {
        // m_left is still false on this way out, so the player can buy a heart and tap again.
        if (PanelMgr::bCheckExist())
            PanelMgr::Instance().ShowPopByName("BuyEnergyUIPanel", {static_cast<int32_t>(4), std::function<void()>()});
        return;
    }
    // Set before the advertisement, because the restart waits for its callback and further taps
    // must be dropped until then.
    m_left = true;
    BoosterSelectorLink::Get().addSelectedItemToFight(m_SelectSkillPanel.get());
    MarkAttemptOpen();
    InterstitialAdHelper::ShowInterstitial([ref = engine::Ref<FailLevelPanel>(this)] {
        if (FailLevelPanel* p = ref.get()) p->Retry();
    });
}

void FailLevelPanel::Retry() {
    // Read first, so that nothing of the panel is needed once ClosePanel has run.
    const int32_t level = Level();
    ClosePanel();
    GameEventBus::Instance().Send(GameEvents::RetryGame, level);
}

void FailLevelPanel::OnWatchAdClick() {
    // Checked afresh on each tap, since hearts and boosters may have changed after the button was
    // last drawn; the test below relies on m_adOffered, not on the gray look.
    RefreshAdButton();
    if (m_left || !m_adOffered) return;
    LoadingAdUIPanel::Request(
        [ref = engine::Ref<FailLevelPanel>(this)] {
            if (FailLevelPanel* p = ref.get()) p->OnAdWatched();
        },
        nullptr, kAdPlacement);
}

void FailLevelPanel::OnAdWatched() {
    // The video takes a while; a result that arrives after another exit was taken is ignored.
    if (m_left) return;
    BoosterSelectorLink& selector = BoosterSelectorLink::Get();
    const int32_t id = selector.watchAdGetRandomSkill(m_SelectSkillPanel.get());
    engine::Log::Info("Enter Level Preview Watch Ad： " + std::to_string(id));
    if (!IsPreLevelBooster(id)) return;
    // A retry is a new attempt: it needs a heart and puts it at stake, as the start preview's play does.
    if (!HaveHeart()) {
        engine::Log::Warning("FailLevelPanel: no heart for the video retry; the booster waits for the next start");
        // Stored before TryRetry, so the booster is kept although no attempt starts now. m_left is
        // still false, which lets TryRetry get past its guard and offer the heart purchase.
        PlayerDataHub::AddSelectedFightItem(SelectedPreviewProp{id, true, 0});
        TryRetry();
        return;
    }
    m_left = true;
    selector.addSelectedItemToFight(m_SelectSkillPanel.get());
    PlayerDataHub::AddSelectedFightItem(SelectedPreviewProp{id, true, 0});
    MarkAttemptOpen();
    // Restarts directly, without the interstitial of TryRetry, as a video has just been watched.
    Retry();
}

void FailLevelPanel::OnCloseClick() {
    if (m_left || m_bIsPlaying) return;
    m_left = true;
    InterstitialAdHelper::ShowInterstitial([ref = engine::Ref<FailLevelPanel>(this)] {
        if (FailLevelPanel* p = ref.get()) p->ClosePanel();
        // Outside the check of the panel on purpose: the main scene is shown even if the panel is
        // gone when the advertisement ends.
        if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowMainScene(false);
    });
}

void FailLevelPanel::AniSkill() {
    for (int i = 0; i < 4; ++i)
        if (m_carousel[i]) m_carousel[i]->SetLocalPosition({kCarouselX[i], 0, 0});
    StartCarouselStep();
}

// One step is a second of movement and half a second of rest, after which the callback starts the
// next, so the loop has no end of its own. SetLink ties each sequence to this component.
void FailLevelPanel::StartCarouselStep() {
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    bool first = true;
    for (auto& ref : m_carousel) {
        engine::Transform* t = ref.get();
        if (!t) continue;
        const float x = t->localPosition().x;
        auto move = engine::DOLocalMoveX(t, x - 50.0f, 1.0f);
        auto scale = engine::DOScale(t, static_cast<float>(MapValue(x)), 1.0f);
        // The first icon found opens the step and the others join it, so all move together. A flag
        // is used rather than the index because missing icons are skipped.
        if (first) seq.Append(move);
        else seq.Join(move);
        seq.Join(scale);
        first = false;
    }
    seq.AppendInterval(0.5f);
    seq.AppendCallback([self = engine::Ref<FailLevelPanel>(this)] {
        FailLevelPanel* p = self.get();
        if (!p) return;
        // Wrapping must come first, as the next targets are computed from the current positions:
        // an icon left at -100 would go on to -150.
        p->CarouselStep();
        p->StartCarouselStep();
    });
}

// Tidies up between two steps. After the first step the icons stand at -100, -50, 0 and 50; the
// one at -100 jumps to 100, so the four slots are filled again.
void FailLevelPanel::CarouselStep() {
    for (auto& ref : m_carousel) {
        engine::Transform* t = ref.get();
        if (!t) continue;
        engine::Vector3 at = t->localPosition();
        if (at.x < -50.0f) {
            at.x = 100.0f;
            t->SetLocalPosition(at);
        }
        // Every icon outside the middle starts the next step at half size; the middle one keeps
        // the full size its tween has reached.
        if (at.x != 0.0f) TransformUIHelper::SetUniformScale(t, 0.5f);
    }
}

}  // namespace game
