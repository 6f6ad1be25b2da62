/*
 * Shows the result of a won level: score, stars, chest progress and the ways out. OnPanelStart
 * fills the panel and reports the win, then a chain of callbacks runs the show animation, the
 * stars, a half-second wait and the chest bar. Each callback goes through an engine::Ref to the
 * panel and checks it before use. InitWinInfo sets the level id and InitLevelChest the chest model
 * that the later steps read, so both must run before the animation. On a chest level the exits
 * stay locked until the bar has filled and the reward is handed over; after that, or at once on
 * other levels, one click leaves through an interstitial.
 */
#include "game/levelpanels/WinLevelPanel.h"

#include <charconv>

#include "engine/core/Engine.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/StageResultEvent.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/GameUIPanelLink.h"
#include "game/board/LevelManager.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushManager.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/levelpanels/LevelPanelParts.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shooter/LevelTitleManager.h"
#include "game/shop/ads/InterstitialAdHelper.h"
#include "game/startup/GameController.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"

namespace game {

using levelpanels::Bind;
using levelpanels::Part;
using levelpanels::SetShown;

namespace {
constexpr const char* kName = "WinLevelPanel";
constexpr const char* kPropItemClaim = "PropItemClaim";

// "x/y" of the chest text; nullopt (logged) when it cannot be read.
std::optional<std::pair<int, int>> ReadProgress(const std::string& text) {
    // Both numbers must use up their whole side of the slash: "3/10" gives 3 and 10, while "3 /
    // 10", "3/" or a number too big for int is logged and gives nullopt, so the caller keeps its
    // own figures.
    const size_t slash = text.find('/');
    int x = 0, y = 0;
    if (slash != std::string::npos) {
        const char* b = text.data();
        auto rx = std::from_chars(b, b + slash, x);
        auto ry = std::from_chars(b + slash + 1, b + text.size(), y);
        if (rx.ec == std::errc() && rx.ptr == b + slash && ry.ec == std::errc() && ry.ptr == b + text.size())
            return std::make_pair(x, y);
    }
    engine::Log::Warning("WinLevelPanel: unreadable chest text \"" + text + "\"");
    return std::nullopt;
}
}  // namespace

// Prefers the number in the loaded level's info and falls back to the id that InitWinInfo stored,
// so before InitWinInfo has run the fallback is not yet set for this win.
int32_t WinLevelPanel::LevelNumber() const {
    return level && level->levelInfo ? level->levelInfo->LevelNumber : m_nLevelId;
}

void WinLevelPanel::InitUIComponents() {
    engine::Transform* root = transform();
    if (engine::Transform* obj = levelpanels::Node(kName, root, "Obj_Panel")) Obj_Panel = obj->gameObject();
    Img_bg = Part<engine::Image>(kName, root, "Obj_Panel/Img_bg");
    engine::Transform* bg = Img_bg ? Img_bg->transform() : nullptr;
    Btn_close = Part<engine::Button>(kName, bg, "Btn_close");
    m_LevelTitleManager = levelpanels::Node(kName, bg, "TxtLevelArea");
    Txt_New_High_Score = Part<engine::Text>(kName, bg, "Txt_New_High_Score");
    Txt_Score = Part<engine::Text>(kName, bg, "Txt_Score");
    Txt_Score_Amount = Part<engine::Text>(kName, bg, "Txt_Score_Amount");
    m_LevelChestArea = levelpanels::Node(kName, bg, "Progiress_bg");
    Img_Progiress = Part<engine::Image>(kName, bg, "Progiress_bg/Img_Progiress");
    Txt_Progiress = Part<engine::Text>(kName, bg, "Progiress_bg/Txt_Progiress");
    m_LevelBoxView = levelpanels::Node(kName, bg, "Progiress_bg/Spine_LevelBox");
    Btn_Next = Part<engine::Button>(kName, bg, "Btn_Next");
    Btn_Home = Part<engine::Button>(kName, bg, "Btn_Home");
    // A missing star still adds an empty entry to both lists, which keeps index i on star i + 1
    // for PlayWinAnimation. The entries are appended, never cleared, so this method must run once
    // per panel.
    for (int i = 1; i <= 3; ++i) {
        engine::Transform* star = levelpanels::Node(kName, bg, engine::Format("Trans_Stars/Img_star_bg_{0}", i));
        StarsBg.emplace_back(star ? star->gameObject() : nullptr);
        engine::Transform* image = star ? levelpanels::Node(kName, star, "Img_star") : nullptr;
        StarsImages.emplace_back(image ? image->gameObject() : nullptr);
    }
    TransEnergyNode = levelpanels::Node(kName, root, "TransEnergyNode");
    TransCoinNode = levelpanels::Node(kName, root, "TransCoinNode");
}

void WinLevelPanel::OnPanelInit() {
    // A second pass would append three more stars and register the buttons and the claim listener
    // again.
    if (m_inited) return;
    m_inited = true;
    InitUIComponents();
    Bind(Btn_close.get(), this, &WinLevelPanel::OnCloseClick);
    Bind(Btn_Next.get(), this, &WinLevelPanel::OnNextClick);
    Bind(Btn_Home.get(), this, &WinLevelPanel::OnHomeClick);
    GameEventBus::Instance().AddListener(kPropItemClaim, GameEventHandler::Bind(this, &WinLevelPanel::OnPropItemClaim));
}

// Removes the listener with the same key and the same object and method that OnPanelInit
// registered, so the two calls must be changed together. The pending chest timer is cancelled here
// too, as it would otherwise outlive the panel's use.
void WinLevelPanel::OnPanelDestroy() {
    GameEventBus::Instance().RemoveListener(kPropItemClaim,
                                            GameEventHandler::Bind(this, &WinLevelPanel::OnPropItemClaim));
    engine::Engine::Get().scheduler().Cancel(m_DelayTimer);
}

void WinLevelPanel::OnPanelStart(engine::Transform* self) {
    BasePanel::OnPanelStart(self);
    m_bRepeatedWin = TransformUIHelper::GetArg<bool>(args(), 0, false);
    // Must be set before InitWinInfo, because InitLevelChest turns it off again on a chest level.
    m_bCanSkipAnima = true;
    // InitWinInfo and LevelNumber read the score and the number from this level, so it is taken
    // first.
    level = LevelManager::Instance().level;
    InitWinInfo();
    DoShow(Obj_Panel ? Obj_Panel->transform() : nullptr, [ref = engine::Ref<WinLevelPanel>(this)] {
        if (WinLevelPanel* p = ref.get())
            p->PlayWinAnimation([ref] {
                if (WinLevelPanel* q = ref.get()) q->DelayLevelChestProgress(0.5f);
            });
    });
    // Counts the win for the events only in the main line and only when the player's current level
    // is one past the won one. With the current level at 13, winning 12 counts and replaying 5
    // does not.
    if (GameController::eGameMode == GameMode::MainLine && PlayerDataHub::GetCurrentLevel() == LevelNumber() + 1) {
        PearlRushCheck();
        PlayerDataHub::OnEnergyRocketLevelWon();
    }
    AudioMgr::Instance().PlaySound("Audios/Sound/win");
}

void WinLevelPanel::Update() {
    // The score is written again on each update, so the text follows a board score that still
    // changes after InitWinInfo; without a board the text stays as it is.
    if (const BoardState* board = level ? level->levelData.get() : nullptr)
        levelpanels::SetText(Txt_Score_Amount.get(), std::to_string(board->score));
}

void WinLevelPanel::InitWinInfo() {
    if (GameLayer* layer = GameLayer::Instance.get()) {
        // A win ends the run of failures, so the fail counters kept on the layer go back to zero
        // and the next level starts clean.
        layer->failTime = 0;
        layer->failTimeInterval = 0;
        layer->lastPlayResult = true;
    }
    if (PanelMgr::bCheckExist())
        if (auto* ui = dynamic_cast<GameUIPanelLink*>(PanelMgr::Instance().GetPanelById("GameUIPanel")))
            ui->SkipPanelEnable(false);
    // Everything below that depends on the level id, the title, the background and the chest,
    // needs this set first.
    m_nLevelId = LevelManager::Instance().currentLevel;
    if (m_LevelTitleManager)
        if (auto* title = m_LevelTitleManager->gameObject()->GetComponent<LevelTitleManager>()) title->Init(m_nLevelId);
    if (Img_bg) {
        const int32_t diff = PlayerDataHub::GetLevelDifficultyInfo(m_nLevelId).second;
        Img_bg->SetSprite(diff == 2   ? "Sprites/Atlas/WinLevelPanel/bg2_1"
                          : diff == 1 ? "Sprites/Atlas/WinLevelPanel/bg2"
                                      : "Sprites/Atlas/WinLevelPanel/bg1");
        // The size is taken from the sprite just chosen, so it has to follow SetSprite.
        Img_bg->SetNativeSize();
    }
    const BoardState* board = level ? level->levelData.get() : nullptr;
    const int32_t score = board ? board->score : 0;
    levelpanels::SetText(Txt_Score_Amount.get(), std::to_string(score));
    // Exactly one of the two buttons is shown: Home once the jump-home level is reached, Next
    // before that. OnPropItemClaim relies on this to animate a single button.
    const bool home = PlayerDataHub::IsJumpHomeLevelReached();
    SetShown(Btn_Home.get(), home);
    SetShown(Btn_Next.get(), !home);
    InitLevelChest();

    const int32_t n = LevelNumber();
    const std::string range = PlayerDataHub::GetLevelRangeLabel(n);
    ProgressionAnalytics::ProgressionEvent(platform::ProgressionStatus::Complete, "Level",
                                           PlayerDataHub::GetLevelDisplayText(n), range, useball);
    // The progression event above is sent for each win, while the two design events need a config
    // and their own flag in it.
    const auto ab = ConfigRegistry::GetABTestConfig();
    if (ab && ab->OpenAnalytics_LevelUseBall)
        ProgressionAnalytics::DesignEvent(engine::Format("LevelUseBall:{0}:{1}", n, range), useball);
    if (ab && ab->OpenAnalytics_LevelScore)
        ProgressionAnalytics::DesignEvent(engine::Format("LevelScore:{0}:{1}", n, range), score);
    StageResultEvent success = StageResultEvent::CreateSuccess(n, LevelManager::Instance().GetStars(), useball);
    GameStatsReporter::ReportLevelFinish(LevelManager::Instance().currentLevel, success, true);
}

void WinLevelPanel::InitLevelChest() {
    engine::Log::Info("开始关卡进度奖励");
    // An empty model is what marks "no chest" for the rest of the class: the delayed fill and the
    // chest click both return on it. It is cleared before the early exit so that no chest of an
    // earlier start remains.
    m_LevelChestModel.reset();
    const auto ab = ConfigRegistry::GetABTestConfig();
    // A missing config counts as closed. The level equal to DeclineStartLevel still shows its
    // chest; the first one above it does not.
    const bool closed = !ab || ab->CloseLevelChest;
    if (m_bRepeatedWin || closed || m_nLevelId > PlayerDataHub::DeclineStartLevel) {
        SetShown(m_LevelChestArea.get(), false);
        return;
    }
    const LevelChestConfig chest = GetLevelChestConfig(m_nLevelId);
    m_LevelChestModel = chest;
    SetShown(m_LevelChestArea.get(), true);
    m_nLevelChestGap = chest.Step;
    // The bar starts at the state before this win and the animation adds one step. With Step 10, a
    // chest at level 20 and level 14 won, this gives 1 - 7/10 = 0.3 and the text "3/10"; the fill
    // then ends at 0.4 and "4/10". At level 20 it starts at 0.9.
    progiressFillAmount = 1.0f - static_cast<float>(chest.LevelId - m_nLevelId + 1) / static_cast<float>(chest.Step);
    if (Img_Progiress) Img_Progiress->SetFillAmount(UIHelper::RemapProgress(0, 0.12f, progiressFillAmount));
    levelpanels::SetText(Txt_Progiress.get(),
                         engine::Format("{0}/{1}", chest.Step + m_nLevelId - chest.LevelId - 1, chest.Step));
    // Locks Next, Home and close on the chest's own level until OnChestFilled has handed over the
    // reward; leaving earlier would stop the tween that leads to it.
    if (m_nLevelId == chest.LevelId) m_bCanSkipAnima = false;
    if (m_LevelBoxView)
        if (engine::Transform* box = m_LevelChestArea->Find("Btn_Box"))
            if (auto* button = box->gameObject()->GetComponent<engine::Button>())
                Bind(button, this, &WinLevelPanel::OnLevelChestClick);
}

// Plays one sequence per star, each starting 0.3 s after the one before, and calls done once after
// the last has finished. With its image present a star takes 0.7 s, so three stars end at about
// 1.3 s. With no stars done runs at once, so the chest step still follows.
void WinLevelPanel::PlayWinAnimation(std::function<void()> done) {
    const int stars = std::clamp(LevelManager::Instance().GetStars(), 0, 3);
    if (stars == 0) {
        if (done) done();
        return;
    }
    // The sequences run side by side and share this counter; whichever brings it to zero calls
    // done.
    auto left = std::make_shared<int>(stars);
    for (int i = 0; i < stars; ++i) {
        engine::Transform* image = StarsImages[i] ? StarsImages[i]->transform() : nullptr;
        engine::Transform* bg = StarsBg[i] ? StarsBg[i]->transform() : nullptr;
        engine::Transform* panel = Obj_Panel ? Obj_Panel->transform() : nullptr;
        engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
        // Each pass overwrites the handle, so after the loop it refers to the last star's
        // sequence.
        m_StarAniSeq = seq;
        seq.AppendInterval(0.3f * static_cast<float>(i));
        seq.AppendCallback([image] { SetShown(image, true); });
        if (image) {
            seq.Append(engine::DOLocalRotate(image, {0, 0, -360}, 0.3f, engine::RotateMode::FastBeyond360)
                           .SetEase(engine::Ease::InSine));
            seq.Join(engine::DOScale(image, 1.0f, 0.3f).SetEase(engine::Ease::InSine));
            seq.Join(engine::DOLocalMove(image, {0, 0, 0}, 0.3f).SetEase(engine::Ease::InSine));
        }
        seq.AppendInterval(0.3f);
        seq.AppendCallback([panel, bg] {
            if (panel) engine::DOScale(panel, 0.9f, 0.1f);
            if (bg) UIEffectSpawner::Spawn(kStarEffect, bg, {0, 0, 0}, 1.1f);
        });
        seq.AppendInterval(0.1f);
        seq.AppendCallback([panel, left, done] {
            if (panel) engine::DOScale(panel, 1.0f, 0.1f);
            if (--*left == 0 && done) done();
        });
    }
}

void WinLevelPanel::DelayLevelChestProgress(float seconds) {
    // Without a chest model the chain ends here. Otherwise an earlier timer is cancelled first, so
    // at most one fill is pending.
    if (!m_LevelChestModel) return;
    engine::Engine::Get().scheduler().Cancel(m_DelayTimer);
    m_DelayTimer = engine::Engine::Get().scheduler().Delay(this, seconds, [ref = engine::Ref<WinLevelPanel>(this)] {
        if (WinLevelPanel* p = ref.get()) p->PlayLevelChestProgress();
    });
}

void WinLevelPanel::PlayLevelChestProgress() {
    // The gap is the divisor of the step below, so zero or less must not get through.
    if (!m_LevelChestModel || m_nLevelChestGap <= 0) return;
    engine::Ref<WinLevelPanel> ref(this);
    const float from = progiressFillAmount;
    const float to = from + 1.0f / static_cast<float>(m_nLevelChestGap);
    // The tween works on a shared float that its callbacks keep alive, and OnUpdate copies the
    // value to the panel and the image only while the panel can still be reached.
    auto value = std::make_shared<float>(from);
    m_ChestTween = engine::Tweens::To<float>([value] { return *value; }, [value](float v) { *value = v; }, to, 0.2f)
                       .SetLink(this)
                       .OnUpdate([ref, value] {
                           WinLevelPanel* p = ref.get();
                           if (!p) return;
                           p->progiressFillAmount = *value;
                           if (p->Img_Progiress)
                               p->Img_Progiress->SetFillAmount(UIHelper::RemapProgress(0, 0.12f, *value));
                       })
                       .OnComplete([ref] {
                           if (WinLevelPanel* p = ref.get()) p->OnChestFilled();
                       });
}

void WinLevelPanel::OnChestFilled() {
    // The model is present here because PlayLevelChestProgress, which starts the tween, returns
    // without one.
    const LevelChestConfig chest = *m_LevelChestModel;
    int y = chest.Step;
    if (Txt_Progiress) {
        // The count before this win, worked out as in InitLevelChest, serves when the shown text
        // cannot be read; otherwise the text's own numbers are used. Either way the new text is
        // one higher, so "9/10" becomes "10/10".
        int x = chest.Step + m_nLevelId - chest.LevelId - 1;
        if (auto read = ReadProgress(Txt_Progiress->text())) std::tie(x, y) = *read;
        Txt_Progiress->SetText(engine::Format("{0}/{1}", x + 1, y));
    }
    // The chest pays at its own level: an integer test, not a float sum reaching 1.
    if (m_nLevelId != chest.LevelId) return;
    // Unlocks the exits that InitLevelChest blocked; from here on a click can no longer cut the
    // reward off.
    m_bCanSkipAnima = true;
    m_chestPaid = true;
    if (RewardClaimPanel* claim = RewardClaimPanel::Instance()) {
        claim->ShowRewardTipUIPanel(chest.GetRewards(), "", "bx20", "LevelChest", nullptr);
        if (m_LevelBoxView) claim->SetJumpAnm(m_LevelBoxView->position(), 0.6f);
        if (TransCoinNode) claim->SetCoinPos(TransCoinNode->position(), true);
        if (TransEnergyNode) claim->SetEnergyPos(TransEnergyNode->position(), true);
        if (Btn_Next) claim->SetPropPos(Btn_Next->transform()->position());
    }
    // The full bar stays visible for half a second before it drops to "0/y" for the next chest.
    // The total y is captured, as the text may have supplied it.
    engine::Engine::Get().scheduler().Delay(this, 0.5f, [ref = engine::Ref<WinLevelPanel>(this), y] {
        WinLevelPanel* p = ref.get();
        if (!p) return;
        levelpanels::SetText(p->Txt_Progiress.get(), engine::Format("0/{0}", y));
        if (p->Img_Progiress) p->Img_Progiress->SetFillAmount(0);
        p->progiressFillAmount = 0;
    });
}

void WinLevelPanel::OnLevelChestClick() {
    if (!m_LevelChestModel || !m_LevelChestArea) return;
    // Builds the preview string as id and amount pairs, each closed by a semicolon: item 1 with 50
    // and item 2 with 1 become "1,50;2,1;".
    std::string text;
    for (const RewardItem& r : m_LevelChestModel->GetRewards())
        text += engine::Format("{0},{1};", r.ItemID, r.ItemValue);
    engine::Transform* box = m_LevelChestArea->Find("Btn_Box");
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), box ? box->gameObject() : nullptr, text, 0);
}

// Stops what would still run behind the interstitial. The done callback waits for every star, so
// killing the last star's sequence also keeps the chest fill from being scheduled, and a fill
// already scheduled is cancelled with the timer. No reward is lost, since a chest level does not
// let a click get this far before it has paid.
void WinLevelPanel::StopAnimations() {
    m_StarAniSeq.Kill();
    engine::Engine::Get().scheduler().Cancel(m_DelayTimer);
    m_ChestTween.Kill();
}

void WinLevelPanel::OnNextClick() {
    if (m_bIsPlaying || !m_bCanSkipAnima || m_left) return;
    // Set before the interstitial opens, so a second tap on any exit button does nothing.
    m_left = true;
    StopAnimations();
    // Worked out now, because the callback may run when the panel can no longer be reached. The
    // RetryGame event is sent in either case, after the panel has closed.
    const int32_t next = LevelNumber() + 1;
    InterstitialAdHelper::ShowInterstitial([ref = engine::Ref<WinLevelPanel>(this), next] {
        if (WinLevelPanel* p = ref.get()) p->ClosePanel();
        GameEventBus::Instance().Send(GameEvents::RetryGame, next);
    });
}

// Shared last step of close and Home. It does not test m_left itself: OnCloseClick has already set
// it, and the race path arrives here later through a callback.
void WinLevelPanel::Leave() {
    InterstitialAdHelper::ShowInterstitial([ref = engine::Ref<WinLevelPanel>(this)] {
        if (WinLevelPanel* p = ref.get()) p->ClosePanel();
        if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowMainScene(true);
    });
}

void WinLevelPanel::OnCloseClick() {
    if (m_bIsPlaying || !m_bCanSkipAnima || m_left) return;
    m_left = true;
    StopAnimations();
    const bool firstWin =
        GameController::eGameMode == GameMode::MainLine && PlayerDataHub::GetCurrentLevel() == LevelNumber() + 1;
    // On a first win during a running race the race panel comes first, and the interstitial and
    // the main scene wait for its callback. Returning here keeps Leave from running twice.
    if (firstWin && VenomRaceManager::Instance().IsRaceRunning()) {
        VenomRaceManager::Instance().OpenRacePanelAfterWin(transform(), [ref = engine::Ref<WinLevelPanel>(this)] {
            if (WinLevelPanel* p = ref.get()) p->Leave();
        });
        return;
    }
    Leave();
}

// Home leaves as close does: one interstitial, from the leave action.
void WinLevelPanel::OnHomeClick() { OnCloseClick(); }

void WinLevelPanel::OnPropItemClaim(EventArgs&) {
    // A hidden button is skipped, so the effect appears on whichever of Next and Home the player
    // can see.
    for (engine::Button* button : {Btn_Next.get(), Btn_Home.get()})
        if (button && button->gameObject()->activeInHierarchy())
            UIHelper::PunchWithEffect(button->transform(), kClaimEffect, button->transform()->parent(),
                                      button->transform()->position());
}

// A win scores for a player who has joined or could sign up now; otherwise only an ended event
// with an unclaimed reward is flagged as shown. Sign-up is tried on both paths.
void WinLevelPanel::PearlRushCheck() {
    PearlRushManager& rush = PearlRushManager::Instance();
    const bool joined = rush.IsJoined();
    if (joined || rush.CanSignUp()) {
        PlayerDataHub::pearlRushWin = true;
        if (!joined) PlayerDataHub::mPearlRushShowed = true;
        // Read once before the reset, so the score added and the value handed to the reset are the
        // same: a multiplier of 3 adds 3 and passes 3 on.
        const int32_t multiplier = rush._enterGameMultiple;
        rush.AddScore(multiplier);
        rush.ResetMultiplierAfterWin(multiplier);
        rush.TrySignUp();
        return;
    }
    if (rush.IsEndedUnclaimed()) PlayerDataHub::mPearlRushShowed = true;
    rush.TrySignUp();
}

}  // namespace game
