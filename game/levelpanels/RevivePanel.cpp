/*
 * Offers a failed player a way to go on, by coins, for free or by video, and leads to the fail
 * panel when every page has been declined. The offer takes one of two forms: extra balls, perhaps
 * with a skill ball, or, when an auto-falling board has failed, pushing the board up some rows.
 * m_done lets just one outcome through, whichever of payment, video or closing comes first. A
 * watched video outside the auto-fall case doesn't revive by itself but opens AdRebornTipUIPanel,
 * where a second video raises the amount before the balls are granted.
 */
#include "game/levelpanels/RevivePanel.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/UITweens.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/StageResultEvent.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/board/PlayerControllerLink.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

using levelpanels::Bind;
using levelpanels::Part;
using levelpanels::SetShown;
using levelpanels::SetText;
using levelpanels::Tr;

namespace {
constexpr const char* kName = "RevivePanel";
constexpr const char* kRevealEffect = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom_Ui";

GameLayer* Layer() { return GameLayer::Instance.get(); }
// A true result also proves that the layer, its level and the level info exist, which is why
// callers use Layer() unchecked after it.
bool LevelAutoFalls() {
    GameLayer* layer = Layer();
    return layer && layer->level && layer->level->levelInfo && layer->level->levelInfo->AutoFall;
}
int32_t LevelNumber() {
    GameLayer* layer = Layer();
    return layer && layer->level && layer->level->levelInfo ? layer->level->levelInfo->LevelNumber : 0;
}
// An empty or unreadable reward is looked up as item 0.
SkillType SkillOfReward(const std::string& reward) {
    return SkillItemIds::GetSkillTypeByItemId(FormatUtils::ParseIntOr(reward, 0));
}
// Other items give null, and the offer text then leaves the name out.
const char* ItemNameKey(int32_t item) {
    switch (item) {
        case 10001: return "BuyItemUIPanel1";
        case 10002: return "BuyItemUIPanel3";
        case 10003: return "BuyItemUIPanel5";
        case 10004: return "BuyItemUIPanel7";
        default: return nullptr;
    }
}
// A scale of zero or less, as by default, keeps the current scale.
void Place(engine::Transform* t, engine::Vector3 at, float scale = -1) {
    if (!t) return;
    t->SetLocalPosition(at);
    if (scale > 0) TransformUIHelper::SetUniformScale(t, scale);
}
std::shared_ptr<const ABTestConfig> AB() { return ConfigRegistry::GetABTestConfig(); }
}  // namespace

// Five balls at the threshold and five more per further failure, up to 25. With a threshold of 5,
// failTime 4 gives 0, 5 gives 5, 6 gives 10, and 9 or more gives 25.
int32_t RevivePanel::ExtraBallsFor(int failTime, int threshold) {
    if (failTime < threshold) return 0;
    return 5 * (1 + std::min(std::max(failTime - threshold, 0), 4));
}

// Decides between the two forms of the offer. It reads live state, and PushBoardUp clears
// ScrollTweenFail only when its slide ends.
bool RevivePanel::InAutoFallFailure() { return LevelAutoFalls() && Layer()->ScrollTweenFail; }

void RevivePanel::InitUIComponents() {
    engine::Transform* root = transform();
    m_Frame = levelpanels::Node(kName, root, "ObjFrame");
    engine::Transform* bg = levelpanels::Node(kName, m_Frame.get(), "ImgBg");
    ExBtn_close = Part<engine::Button>(kName, bg, "ExBtn_close");
    ExBtn_play = Part<engine::Button>(kName, bg, "ExBtn_play");
    ExBtn_RebornFree = Part<engine::Button>(kName, bg, "ExBtn_Free");
    m_AdArea = levelpanels::Node(kName, bg, "Img_bottom_bg");
    if (engine::Transform* ad = levelpanels::Node(kName, m_AdArea.get(), "ExBtn_Ad"))
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
    m_FailTipArea = levelpanels::Node(kName, bg, "FailTipArea/MoveArea");
}

// Binds the buttons a single time. The callbacks hold references instead of bare pointers, because
// a click or video result may arrive after the panel is gone.
void RevivePanel::OnPanelInit() {
    if (m_inited) return;
    m_inited = true;
    InitUIComponents();
    Bind(ExBtn_close.get(), this, &RevivePanel::OnCloseClick);
    if (m_AdBut)
        m_AdBut->InitAdButEvent([ref = engine::Ref<RevivePanel>(this)] {
            if (RevivePanel* p = ref.get()) p->OnWatchAdClick();
        });
    Bind(ExBtn_play.get(), this, &RevivePanel::PayWithCoins);
    Bind(ExBtn_RebornFree.get(), this, &RevivePanel::BuySuccessCallBack);
}

// The revive count and its config are read first, since every price, amount and reward below comes
// from them. The extra balls must be settled before RefreshOfferPage writes the total, and pruning
// must come before m_pages.Reset counts the pages.
void RevivePanel::OnPanelStart(engine::Transform* self) {
    GameLayer* layer = Layer();
    // The board's movement is held while the player decides; the coin and free path plays it again
    // in BuySuccessCallBack.
    if (LevelAutoFalls()) engine::Tweens::Pause(layer->levelInfoNode.get());
    m_nRebornCount = TransformUIHelper::GetArg<int32_t>(args(), 0, 0);
    reviveConfig = PlayerDataHub::GetReviveConfig(m_nRebornCount);
    BasePanel::OnPanelStart(self);
    DoShow(m_Frame.get(), nullptr);
    engine::Log::Info("复活次数: " + std::to_string(m_nRebornCount));

    if (ExBtn_play) SetText(ExBtn_play->transform(), "Container/Txt_RevivePrice", std::to_string(reviveConfig.amount));
    SetShown(m_AdArea.get(), true);

    engine::Transform* item = m_FailTipArea ? m_FailTipArea->Find("ItemRoot") : nullptr;
    ExtraBall = 0;
    engine::Transform* extra = item ? item->Find("ExtraBall") : nullptr;
    SetShown(extra, false);
    SetText(item, "Img_Ball_Icon/AddBallNum", "+" + std::to_string(reviveConfig.actionNumber));
    const auto ab = AB();
    const int threshold = ab ? ab->ExtraBallFailTime : 5;
    // Extra balls need enough failures on this same level: a failTime left from another level
    // doesn't count. The reveal animation plays only when the revive count is 1; at other counts
    // the label shows the sum at once.
    if (layer && layer->failTime >= threshold && LevelNumber() == layer->lastPlayedLevel) {
        ExtraBall = ExtraBallsFor(layer->failTime, threshold);
        if (m_nRebornCount == 1) PlayExtraBallReveal(item);
        else SetText(item, "Img_Ball_Icon/AddBallNum", "+" + std::to_string(reviveConfig.actionNumber + ExtraBall));
    }

    // ItemRoot is not among the pages this can drop, so the offer always stays as a page when the
    // strip has it.
    levelpanels::PruneAndFillTipPages(m_FailTipArea.get(), levelpanels::LossWarnings::Now());
    RefreshOfferPage();
    if (auto* rect = dynamic_cast<engine::RectTransform*>(m_FailTipArea.get())) m_VecScale = rect->sizeDelta();
    m_pages.Reset(m_FailTipArea.get());

    // Exactly one of the coin and free buttons is shown.
    const bool free = ConfigRegistry::IsFreeReviveLevel(LevelNumber());
    SetShown(ExBtn_play.get(), !free);
    SetShown(ExBtn_RebornFree.get(), free);
    // The video offer goes once the level's video revives reach the cap, which is 1 without an A/B
    // config. Without a global config the cap isn't applied.
    if (ConfigRegistry::GetGlobalConfig() && layer && layer->adReviveTimes >= (ab ? ab->AdReviveTimes : 1))
        SetShown(m_AdArea.get(), false);

    if (PlayerDataHub::IsDebugMode()) {
        engine::GameObject* go = engine::GameObject::CreateUI("DebugLabel");
        go->transform()->SetParent(transform(), false);
        auto* rect = go->rectTransform();
        rect->SetAnchors({0, 1}, {0, 1});
        rect->SetPivot({0, 1});
        rect->SetAnchoredPosition({40, -70});
        rect->SetSizeDelta({100, 100});
        m_DebugLabel = go->AddComponent<engine::Text>();
        m_DebugLabel->SetFontSize(30);
        m_DebugLabel->SetColor(engine::Color{1, 1, 1, 1});
        m_DebugLabel->SetAlignment(engine::TextAnchor::UpperLeft);
        m_DebugLabel->SetHorizontalOverflow(::HorizontalWrapMode::Overflow);
    }
}

// The label exists only in debug mode, so otherwise this does nothing.
void RevivePanel::Update() {
    if (m_DebugLabel) m_DebugLabel->SetText("当前复活次数 " + std::to_string(m_nRebornCount));
}

// Plays the bonus flying into the ball count: 0.3 s growing, then 0.6 s moving and fading. With 10
// balls and a bonus of 5, "+5" flies while the label already reads "+15". UI events are off
// meanwhile, so the offer can't be taken or closed halfway.
void RevivePanel::PlayExtraBallReveal(engine::Transform* item) {
    engine::Transform* extra = item ? item->Find("ExtraBall") : nullptr;
    if (!extra) return;
    SetShown(extra, true);
    auto* text = extra->gameObject()->GetComponent<engine::Text>();
    SetText(text, "+" + std::to_string(ExtraBall));
    GameLayer* layer = Layer();
    if (layer) layer->EnableAllUIEvent(false);
    extra->SetLocalScale({0, 0, 0});
    if (engine::GameObject* effect = engine::Resources::Instantiate(kRevealEffect)) {
        effect->transform()->SetParent(item, false);
        effect->transform()->SetLocalPosition(extra->localPosition());
    }
    SetText(item, "Img_Ball_Icon/AddBallNum", "+" + std::to_string(reviveConfig.actionNumber + ExtraBall));
    auto seq = engine::Tweens::NewSequence().SetLink(this);
    seq.Append(
        engine::DOScale(extra, engine::Vector3{1.601027f, 1.1041f, 1.1041f}, 0.3f).SetEase(engine::Ease::OutSine));
    seq.Append(engine::DOLocalMove(extra, {-57, 5, 0}, 0.6f).OnComplete([ref = engine::Ref<engine::Transform>(extra)] {
        // The layer is fetched again instead of captured, as it may have gone during the
        // animation. This is the step that gives the UI its events back.
        if (GameLayer* l = Layer()) l->EnableAllUIEvent(true);
        if (ref) ref->gameObject()->SetActive(false);
    }));
    // Join starts the fade together with the move appended just before it.
    if (text) seq.Join(engine::DOFade(text, 0.0f, 0.6f));
}

// Sets the texts and icons of one form of the offer and hides those of the other, so both branches
// must switch the same set of icons. Missing nodes are skipped silently.
void RevivePanel::RefreshOfferPage() {
    engine::Transform* item = m_FailTipArea ? m_FailTipArea->Find("ItemRoot") : nullptr;
    engine::Transform* ad = m_AdArea.get();
    engine::Transform* adBut = m_AdBut ? m_AdBut->transform() : nullptr;
    engine::Transform* title = m_Frame ? m_Frame->Find("ImgBg/Txt_title") : nullptr;
    auto find = [](engine::Transform* t, const char* path) { return t ? t->Find(path) : nullptr; };
    // Here the offer is counted in rows, and buying and watching have their own numbers. The extra
    // balls and the reward item play no part.
    if (InAutoFallFailure()) {
        SetText(item, "TxtTip", Tr("RevivePanel13") + engine::Format(" {0} ", BuyUpLine) + Tr("RevivePanel12"));
        SetText(adBut, "Container/Txt_Watch",
                Tr("RevivePanel13") + engine::Format(" {0} ", lookAdUpLine) + Tr("RevivePanel12"));
        if (title)
            if (auto* t = title->gameObject()->GetComponent<engine::Text>()) t->SetText(Tr("RevivePanel14"));
        SetShown(find(item, "Img_Skill"), false);
        SetShown(find(item, "Img_Add"), false);
        SetShown(find(item, "Img_Ball_Up"), true);
        SetShown(find(item, "Img_Ball_Icon"), false);
        SetShown(find(ad, "Img_Ball_Up"), true);
        SetShown(find(ad, "Img_Free_Ball_Icon"), false);
        return;
    }
    // Kept as a string until the end because a skill reward adds its name: with 10 balls and 5
    // extra the number reads 15, followed by "+" and the item's name.
    std::string offer =
        Tr("RevivePanel3") + engine::Format(" {0} ", reviveConfig.actionNumber + ExtraBall) + Tr("RevivePanel2");
    SetText(adBut, "Container/Txt_Watch", engine::Format("+{0} ", lookAdGiveActionNumber) + Tr("RevivePanel2"));
    if (title)
        if (auto* t = title->gameObject()->GetComponent<engine::Text>()) t->SetText(Tr("RevivePanel1"));
    SetShown(find(item, "Img_Ball_Up"), false);
    SetShown(find(item, "Img_Ball_Icon"), true);
    SetShown(find(ad, "Img_Ball_Up"), false);
    SetShown(find(ad, "Img_Free_Ball_Icon"), true);
    const SkillType skill = SkillOfReward(reviveConfig.reward);
    // With a skill ball the ball icon shrinks and moves left to make room for the plus sign and
    // the skill icon.
    if (skill != SkillType::None) {
        const int32_t itemId = SkillItemIds::GetSkillItemId(skill);
        Place(find(item, "Img_Ball_Icon"), {-111, -4, 0}, 0.7f);
        Place(find(item, "Img_Add"), {64, -4, 0});
        Place(find(item, "Img_Skill"), {152, -4, 0});
        SetShown(find(item, "Img_Add"), true);
        SetShown(find(item, "Img_Skill"), true);
        if (engine::Transform* icon = find(item, "Img_Skill"))
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(ItemIconAtlas::GetItemSpritePath(itemId));
        if (const char* key = ItemNameKey(itemId)) offer += "+" + Tr(key);
    } else {
        // An empty reward or "0" is a normal offer without a skill. Only another number that maps
        // to no skill is worth a warning.
        if (!reviveConfig.reward.empty() && FormatUtils::ParseIntOr(reviveConfig.reward, 0) != 0)
            engine::WarnOnce("RevivePanel reward " + reviveConfig.reward,
                             "RevivePanel: reward \"" + reviveConfig.reward + "\" is not a skill item: no skill ball");
        SetShown(find(item, "Img_Add"), false);
        SetShown(find(item, "Img_Skill"), false);
    }
    SetText(item, "TxtTip", offer);
}

// Closing takes the player through the remaining pages first: with the offer and two warnings, two
// presses slide and the third gives up. The title changes on the first press, before the checks.
void RevivePanel::OnCloseClick() {
    if (m_Frame)
        if (engine::Transform* title = m_Frame->Find("ImgBg/Txt_title"))
            if (auto* t = title->gameObject()->GetComponent<engine::Text>()) t->SetText(Tr("RevivePanel7"));
    if (m_pages.moving() || m_bIsPlaying || m_done) return;
    if (m_pages.Next(this)) return;
    // Set before the hide starts, so a payment or video that completes during it can't revive as
    // well.
    m_done = true;
    HideThen([] {
        if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPopByName("FailLevelPanel");
    });
}

// The strip's slide is stopped before the frame hides. The action runs before ClosePanel and even
// if the panel has gone by then, so the next popup still opens.
void RevivePanel::HideThen(Action action) {
    if (m_FailTipArea) engine::Tweens::Kill(m_FailTipArea.get());
    DoHide(m_Frame.get(), [ref = engine::Ref<RevivePanel>(this), action = std::move(action)] {
        if (action) action();
        if (RevivePanel* p = ref.get()) p->ClosePanel();
    });
}

// Paying is adding a negative amount of coins. False, also when there is no ItemManager, means
// that nothing was bought.
bool RevivePanel::TryPay() {
    return ItemManager::bCheckExist() && ItemManager::Instance().bAddItem(88888, -reviveConfig.amount, "Revive");
}

void RevivePanel::PayWithCoins() {
    if (m_done) return;
    if (TryPay()) {
        BuySuccessCallBack();
        return;
    }
    // The shop gets a callback for another attempt. m_done stays false, so the other ways to
    // revive remain open after the shop.
    if (PanelMgr::bCheckExist())
        PanelMgr::Instance().ShowPopByName(
            "ShopUIPanel", {std::string("ReviewPanel"), std::function<void()>([ref = engine::Ref<RevivePanel>(this)] {
                                if (RevivePanel* p = ref.get()) p->RetryPayAfterShop();
                            })});
}

// Tries once more and does not reopen the shop if the coins still fall short. The m_done check
// comes first, so nothing is charged after another outcome.
void RevivePanel::RetryPayAfterShop() {
    if (!m_done && TryPay()) BuySuccessCallBack();
}

// Moves the board by rows × kRowHeight from where it stands, then lets it scroll again. Callers
// have already closed the panel, so the tween is linked to the layer and uses nothing of the
// panel.
void RevivePanel::PushBoardUp(int rows) {
    GameLayer* layer = Layer();
    if (!layer || !layer->levelInfoNode) return;
    layer->Shooter().InputLock(false);
    engine::Ref<GameLayer> ref(layer);
    engine::DOLocalMove(layer->levelInfoNode.get(), {0, static_cast<float>(rows) * kRowHeight, 0}, 0.5f)
        .SetRelative()
        .SetLink(layer)
        .OnComplete([ref] {
            GameLayer* l = ref.get();
            if (!l) return;
            // Both failure flags are cleared before ScrollTween restarts the movement, and
            // InputLock(true) undoes the InputLock(false) from before the slide.
            l->ScrollTweenFlag = false;
            l->ScrollTweenFail = false;
            l->ScrollTween();
            l->Shooter().InputLock(true);
        });
}

// Shared with the doubling tip. The suffix tells the source, so a count of 2 paid with coins ends
// the event in ":2:Coin".
void RevivePanel::ReportRevive(const char* suffix, int32_t count) {
    const int32_t level = LevelManager::Instance().currentLevel;
    StageResultEvent revive = StageResultEvent::CreateRevive(level);
    GameStatsReporter::ReportRevive(level, revive, true);
    ProgressionAnalytics::DesignEvent("ReviveUsed:" + PlayerDataHub::GetLevelRangeLabel(level) + ":" +
                                      std::to_string(count) + suffix);
}

// Grants the revive after a payment and also straight from the free button, so it charges nothing
// itself. In the auto-fall failure it only pushes the board up and returns before the balls, the
// revive count and the reports.
void RevivePanel::BuySuccessCallBack() {
    if (m_done) return;
    m_done = true;
    if (InAutoFallFailure()) {
        ClosePanel();
        PushBoardUp(BuyUpLine);
        return;
    }
    if (LevelAutoFalls()) engine::Tweens::Play(Layer()->levelInfoNode.get());
    GameEventBus& bus = GameEventBus::Instance();
    bus.Send(GameEvents::InputLockState, true);
    // The event carries everything the grant needs, the balls with the extra included and the
    // skill, so it can be sent before the panel closes.
    bus.Send(GameEvents::ReviveAddBall, reviveConfig.actionNumber + ExtraBall, SkillOfReward(reviveConfig.reward));
    ClosePanel();
    BoardState* board = BoardState::Current();
    // CoinRevive takes the count before this revive and ReportRevive the one after: the first
    // revive logs 0 and then 1. Without a board both are 0.
    const int32_t count = board ? board->reviveCount : 0;
    AnalyticsHub::LogEvent("CoinRevive", std::to_string(count));
    ProgressionAnalytics::DesignEvent("CoinRevive:" + std::to_string(count));
    if (board) ++board->reviveCount;
    ReportRevive(":Coin", board ? board->reviveCount : 0);
}

// m_done is not set yet: a video that brings no reward must leave the other choices open.
void RevivePanel::OnWatchAdClick() {
    if (m_done) return;
    LoadingAdUIPanel::Request(
        [ref = engine::Ref<RevivePanel>(this)] {
            if (RevivePanel* p = ref.get()) p->OnAdWatched();
        },
        nullptr, kAdPlacement);
}

// Checks m_done again, because another outcome may have been settled while the video was loading
// or playing.
void RevivePanel::OnAdWatched() {
    if (m_done) return;
    m_done = true;
    // Every video revive counts toward the level's cap, the auto-fall one too.
    if (GameLayer* layer = Layer()) ++layer->adReviveTimes;
    if (InAutoFallFailure()) {
        ClosePanel();
        PushBoardUp(lookAdUpLine);
        return;
    }
    ClosePanel();
    // The balls are not granted here; the amount goes to the tip panel as its first argument, and
    // that panel grants it.
    if (PanelMgr::bCheckExist())
        PanelMgr::Instance().ShowPopByName("AdRebornTipUIPanel", {static_cast<int32_t>(lookAdGiveActionNumber)});
}

// --- the doubling tip -------------------------------------------------------------------------

int32_t AdRebornTipUIPanel::GetDoubleRebornAddMove() {
    // A missing config or a value below 1 gives 3, so the second video is always worth something.
    const auto global = ConfigRegistry::GetGlobalConfig();
    const int32_t v = global ? global->RebornConfig.DoubleRebornAddMove : 0;
    return v < 1 ? 3 : v;
}

// Close and play both revive, since the first video has already earned the balls; only the ad
// button can raise the amount.
void AdRebornTipUIPanel::InitUIComponents() {
    constexpr const char* name = "AdRebornTipUIPanel";
    ObjFrame = levelpanels::Node(name, transform(), "ObjFrame");
    engine::Transform* bg = levelpanels::Node(name, ObjFrame.get(), "ImgBg");
    ImgOk_2 = bg ? bg->Find("ImgItem2/ImgOk") : nullptr;
    auto close = Part<engine::Button>(name, bg, "ExBtn_close");
    auto play = Part<engine::Button>(name, bg, "ExBtn_play");
    Bind(close.get(), this, &AdRebornTipUIPanel::HideAndRevive);
    Bind(play.get(), this, &AdRebornTipUIPanel::HideAndRevive);
    if (engine::Transform* ad = levelpanels::Node(name, bg, "ExBtn_Ad")) {
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
        m_AdBut->InitAdButEvent([ref = engine::Ref<AdRebornTipUIPanel>(this)] {
            if (AdRebornTipUIPanel* p = ref.get()) p->OnWatchAdClick();
        });
    }
}

void AdRebornTipUIPanel::OnPanelInit() {
    if (m_inited) return;
    m_inited = true;
    InitUIComponents();
}

// Shows what each choice brings: an argument of 5 with a bonus of 3 reads "+5" and "+8". Without
// an argument the base amount is 0.
void AdRebornTipUIPanel::OnPanelStart(engine::Transform* self) {
    BasePanel::OnPanelStart(self);
    DoShow(ObjFrame.get(), nullptr);
    m_nAddAction = TransformUIHelper::GetArg<int32_t>(args(), 0, 0);
    engine::Transform* bg = ObjFrame ? ObjFrame->Find("ImgBg") : nullptr;
    SetText(bg, "ImgItem1/Txt", "+" + std::to_string(m_nAddAction));
    SetText(bg, "ImgItem2/Txt", "+" + std::to_string(m_nAddAction + GetDoubleRebornAddMove()));
}

void AdRebornTipUIPanel::HideAndRevive() {
    // One grant: a second press, or a press during the hide, is dropped.
    if (m_granted || m_bIsPlaying) return;
    m_granted = true;
    // The grant waits for the frame to finish hiding, so the balls are added once the popup is out
    // of the way.
    DoHide(ObjFrame.get(), [ref = engine::Ref<AdRebornTipUIPanel>(this)] {
        if (AdRebornTipUIPanel* p = ref.get()) p->GrantRevive();
    });
}

// The auto-fall is resumed and the input state sent before the balls go out. m_nAddItem decides
// the skill sent along with them, and OnAdWatched sets it for the second video.
void AdRebornTipUIPanel::GrantRevive() {
    if (GameLayer* layer = Layer()) layer->autoFallNeedToResume();
    GameEventBus& bus = GameEventBus::Instance();
    bus.Send(GameEvents::InputLockState, true);
    bus.Send(GameEvents::ReviveAddBall, m_nAddAction, SkillItemIds::GetSkillTypeByItemId(m_nAddItem));
    BoardState* board = BoardState::Current();
    RevivePanel::ReportRevive(":Ad", board ? board->reviveCount : 0);
    ClosePanel();
}

void AdRebornTipUIPanel::OnWatchAdClick() {
    // No second video can be asked for once the grant is under way.
    if (m_granted || m_bIsPlaying) return;
    LoadingAdUIPanel::Request(
        [ref = engine::Ref<AdRebornTipUIPanel>(this)] {
            if (AdRebornTipUIPanel* p = ref.get()) p->OnAdWatched();
        },
        nullptr, kAdPlacement);
}

void AdRebornTipUIPanel::OnAdWatched() {
    // The revive may have been granted while the video ran; raising the amount then would be too
    // late.
    if (m_granted) return;
    // Amount and item must be set before HideAndRevive, as GrantRevive sends whatever they hold: 5
    // with a bonus of 3 grants 8.
    m_nAddAction += GetDoubleRebornAddMove();
    m_nAddItem = nAddItemId();
    HideAndRevive();
}

}  // namespace game
