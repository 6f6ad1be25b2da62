/*
 * Runs a prize wheel: a tap draws a slot, the wheel turns onto it, a popup shows the reward, and
 * boxes earned by the total number of spins follow one at a time. RefreshWheel rebuilds the state
 * from PlayerDataHub; control then passes through OnStartClick, SpinTo, OnSpinDone,
 * OnSlotPopupClosed and EndPayout, linked by tween, timer and popup callbacks. The flags
 * isTurning, isPayingOut, isPlayGain and isWaitingAd keep these stages from overlapping, so a path
 * that sets one must also reach the code that clears it. Slots count from 1, boxes from 0.
 */
#include "game/rewards/TurntableUIPanel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/rewards/PopupSteps.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/TodayCountingDown.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

namespace {

constexpr const char* kName = "TurntableUIPanel";
constexpr const char* kBtnSound = "Audios/Sound/btn";

template <class T> engine::Ref<T> Part(engine::Component* panel, const char* path) {
    return popup_steps::Part<T>(panel, kName, path);
}

// The hook may be unset, and calling an empty std::function throws. No hook counts as no ad, which
// hides the red dot and turns the start button off unless a free spin is left.
bool AdReady() {
    auto& hooks = RewardAdHooks::Get();
    return hooks.isVideoReady && hooks.isVideoReady();
}

// Creates default data on first use, so callers get a reference and need no null check.
TurntableData& Wheel() {
    if (!PlayerDataHub::m_TurnTableData) PlayerDataHub::m_TurnTableData.emplace();
    return *PlayerDataHub::m_TurnTableData;
}

// Rewards for the popup: copies, each with the source of this payout.
std::vector<RewardItem> Payout(const std::vector<RewardItem>& group, const char* source) {
    std::vector<RewardItem> out = group;
    for (RewardItem& r : out) r.Source = source;
    return out;
}

}  // namespace

// Both ends are inclusive, in degrees from the middle of the slot. With 8 slots of 45 degrees,
// inside is 22 - 1 = 21 and the range is -10 to 21; with 6 slots of 60 degrees it is 29 and the
// full -10 to 24 remains. For very narrow slots inside falls to 0 and there is no jitter.
std::pair<int, int> TurntableUIPanel::JitterRange(float perAngle) {
    // The table's -10 .. 24, narrowed so the stop stays a degree inside the slot.
    const int inside = std::max(0, static_cast<int>(std::floor(perAngle / 2.0f)) - 1);
    return {std::max(-10, -inside), std::min(24, inside)};
}

// Gives the turn to add, not the final angle. Subtracting curAngle cancels the start position once
// SpinTo adds it back. With 45-degree slots, slot 3, jitter 5, extra 3600 and the wheel at 30, the
// result is -90 + 5 - 3600 - 30 = -3715; the wheel ends at 30 - 3715 = -3685, which looks like
// -85: slot 3's -90 plus the jitter.
float TurntableUIPanel::SpinAngle(float perAngle, int32_t slot, float curAngle, int jitter, float extra) {
    return perAngle * static_cast<float>(1 - slot) + static_cast<float>(jitter) - extra - curAngle;
}

void TurntableUIPanel::OnPanelInit() {
    // A second run would register the button and bus listeners again and append another set of
    // boxes.
    if (m_bInited) return;
    m_bInited = true;
    m_TurntableBg = popup_steps::Place(this, kName, "turntableBg");
    m_TurntableFg = popup_steps::Place(this, kName, "turntableBg/turntableFgParent/turntableFg");
    m_RewardListFrame = popup_steps::Place(this, kName, "turntableBg/turntableFgParent/turntableFg/rewardList");
    m_ProRewardFrame = popup_steps::Place(this, kName, "turntableBg/maskPro/proRewardList");
    m_ImgBoxProgress = Part<engine::Image>(this, "turntableBg/maskPro/proBg/proFg");
    m_TxtTurnNum = Part<engine::Text>(this, "turntableBg/maskPro/proRewardList/numBg/turnNum");
    m_SkelAddNum = popup_steps::Place(this, kName, "turntableBg/maskPro/proRewardList/numBg/numSpine");
    m_TxtTime = Part<engine::Text>(this, "turntableBg/timeMask/timeText");
    m_DisableBtnBg = popup_steps::Place(this, kName, "turntableBg/startBtn/disableBtnBg");
    m_RedPoint = popup_steps::Place(this, kName, "turntableBg/startBtn/RedPoint");
    m_RedPointNum = Part<engine::Text>(this, "turntableBg/startBtn/RedPoint/pointIcon/pointNum");
    m_adImg = popup_steps::Place(this, kName, "turntableBg/startBtn/adImg");
    m_TxtPlayT = popup_steps::Place(this, kName, "turntableBg/startBtn/playText");
    m_TxtPlayFreeT = popup_steps::Place(this, kName, "turntableBg/startBtn/spinText");
    m_BtnStartSpine = Part<engine::Button>(this, "turntableBg/startBtn");
    m_BtnClose = Part<engine::Button>(this, "closeBtn");
    m_BtnOpenBox = Part<engine::Button>(this, "openBoxBtn");
    m_ImgLight1 = Part<engine::Image>(this, "turntableBg/light1");
    m_ImgLight2 = Part<engine::Image>(this, "turntableBg/light2");
    m_ImgPointerIcon = Part<engine::Image>(this, "turntableBg/pointerIcon");
    // A missing box still gets an entry, so index i of m_TurnTableBoxes keeps matching row i of
    // m_BoxModels. The child names count from 1, the list from 0.
    for (int i = 1; i <= kMaxBoxes; ++i) {
        engine::Transform* box = m_ProRewardFrame ? m_ProRewardFrame->Find(engine::Format("box{0}", i)) : nullptr;
        if (!box) engine::Log::Warning(engine::Format("{0}: no box{1}", kName, i));
        m_TurnTableBoxes.emplace_back(box);
    }
    // The listener holds a Ref and tests it, so a click that arrives after the panel is gone does
    // nothing. The click sound is played here, before the step, for the three buttons alike.
    const auto bind = [this](engine::Button* button, void (TurntableUIPanel::*step)()) {
        if (!button) return;
        button->onClick().AddListener([ref = engine::Ref<TurntableUIPanel>(this), step] {
            if (!ref) return;
            AudioMgr::Instance().PlaySound(kBtnSound);
            (ref.get()->*step)();
        });
    };
    bind(m_BtnStartSpine.get(), &TurntableUIPanel::OnStartClick);
    bind(m_BtnClose.get(), &TurntableUIPanel::OnCloseClick);
    bind(m_BtnOpenBox.get(), &TurntableUIPanel::OnOpenBoxClick);
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::NextDay, GameEventHandler::Bind(this, &TurntableUIPanel::OnNextDay));
    bus.AddListener(DataEventNames::TodayLeftCountingDown,
                    GameEventHandler::Bind(this, &TurntableUIPanel::OnTodayLeft));
    // Sent after the listener is added, so the time text is filled at once instead of at the
    // clock's next tick. The check keeps the panel from asking for a clock that does not exist
    // yet.
    if (TodayCountingDown::bCheckExist()) TodayCountingDown::Instance().BroadCastMsg();
    if (m_TurntableBg) DoShow(m_TurntableBg.get(), nullptr);
}

void TurntableUIPanel::OnPanelStart(engine::Transform*) {
    RefreshWheel();
    PlayIdleAnimations();
    // Argument 0 is an optional function that OnCloseClick runs; without it the panel just closes.
    m_onCallBack = TransformUIHelper::GetArg<std::function<void()>>(&args(), 0, nullptr);
}

void TurntableUIPanel::OnDestroy() {
    auto& bus = GameEventBus::Instance();
    // Each removal names the same object and method as the registration in OnPanelInit, so a
    // listener added there needs its counterpart here.
    bus.RemoveListener(DataEventNames::NextDay, GameEventHandler::Bind(this, &TurntableUIPanel::OnNextDay));
    bus.RemoveListener(DataEventNames::TodayLeftCountingDown,
                       GameEventHandler::Bind(this, &TurntableUIPanel::OnTodayLeft));
    KillLights();
    seqPointerAnim.Kill();
    BasePanel::OnDestroy();
}

void TurntableUIPanel::After(float seconds, std::function<void()> fn) {
    popup_steps::After(this, &TurntableUIPanel::m_bClosed, seconds, std::move(fn));
}

// Decides canSpin. Fewer rows than slot children are accepted, but more rows are refused, because
// a drawn row could then have no place on the wheel.
bool TurntableUIPanel::CheckTable() {
    const std::vector<TurntableSlotConfig>& slots = PlayerDataHub::GetTurntableNormalRewards();
    if (mAwardCount < 1) {
        engine::Log::Error(engine::Format("{0}: the wheel has no slot children; it cannot spin", kName));
        return false;
    }
    if (slots.empty() || static_cast<int32_t>(slots.size()) > mAwardCount) {
        engine::Log::Error(
            engine::Format("{0}: {1} wheel slots for {2} slot rows; it cannot spin", kName, mAwardCount, slots.size()));
        return false;
    }
    // Negative weights count as zero, and the 64-bit sum leaves room for adding many int32
    // weights. Weights of 0, -5 and 10 give 10 and pass; 0 and -5 give 0 and fail.
    int64_t total = 0;
    for (const TurntableSlotConfig& s : slots) total += std::max(0, s.weight);
    if (total <= 0) {
        engine::Log::Error(engine::Format("{0}: no slot row has a positive weight; it cannot spin", kName));
        return false;
    }
    return true;
}

// The order matters: CheckTable and FillSlots need mAwardCount, the box steps need m_BoxModels
// already cut to kMaxBoxes, ClaimReadyBoxes returns at once while isPlayGain is set, and
// RefreshSpinButton reads canSpin. It must not run during a spin or a box payout, since it clears
// the flags that guard them; isPayingOut is left as it is.
void TurntableUIPanel::RefreshWheel() {
    mAwardCount = m_RewardListFrame ? m_RewardListFrame->childCount() : 0;
    // Ten full turns of 360 degrees. A value that is not a multiple of 360 would shift the stop
    // off the drawn slot.
    extraAngle = 3600;
    mStartAngle = mCurAngle = 0;
    isTurning = false;
    mCurIndex = 1;
    // Without slot children the angle is 0, which SpinTo refuses.
    mPerAngle = mAwardCount > 0 ? 360.0f / static_cast<float>(mAwardCount) : 0.0f;
    isPlayGain = false;
    m_BoxModels = PlayerDataHub::GetTurntableCountRewards();
    if (m_BoxModels.size() > static_cast<size_t>(kMaxBoxes)) {
        engine::Log::Warning(
            engine::Format("{0}: {1} count rows; the first {2} are shown", kName, m_BoxModels.size(), kMaxBoxes));
        m_BoxModels.resize(kMaxBoxes);
    }
    canSpin = CheckTable();
    FillSlots();
    ShowBoxProgress();
    LayOutBoxes();
    ClaimReadyBoxes();
    RefreshSpinButton();
}

void TurntableUIPanel::FillSlots() {
    const std::vector<TurntableSlotConfig>& slots = PlayerDataHub::GetTurntableNormalRewards();
    // The inner max keeps a negative count from becoming a huge size_t. A result above 0 also
    // means that m_RewardListFrame exists, since mAwardCount is read from it, so the loop uses the
    // frame without a check.
    const size_t shown = std::min(slots.size(), static_cast<size_t>(std::max(mAwardCount, 0)));
    // Cells are kept per slot child and filled again: a refresh adds none.
    for (size_t i = 0; i < shown; ++i) {
        if (m_slotCells.size() <= i) m_slotCells.emplace_back();
        RewardItemCell* cell = m_slotCells[i].get();
        if (!cell) {
            cell = CommonUiSpawner::SpawnRewardItemCell();
            m_slotCells[i] = engine::Ref<RewardItemCell>(cell);
        }
        if (!cell) continue;
        engine::Transform* t = cell->transform();
        t->SetParent(m_RewardListFrame->GetChild(static_cast<int>(i)), false);
        t->SetLocalPosition({});
        t->SetLocalEulerAngles({});
        t->gameObject()->SetActive(true);
        cell->InitRewardItemCell(slots[i].itemGroup, 0.4f);
        cell->SetTxtNum2Pos({0, -160, 0});
    }
    // Cells left over from a longer table are hidden, not dropped, and serve again when the table
    // grows.
    for (size_t i = shown; i < m_slotCells.size(); ++i)
        if (RewardItemCell* cell = m_slotCells[i].get()) cell->gameObject()->SetActive(false);
}

void TurntableUIPanel::ShowBoxProgress() {
    if (m_ImgBoxProgress) m_ImgBoxProgress->SetFillAmount(PlayerDataHub::GetTurntableProgress());
    if (m_TxtTurnNum) m_TxtTurnNum->SetText(std::to_string(Wheel().m_nTotalTurnCount));
}

void TurntableUIPanel::LayOutBoxes() {
    // In these rows weight is the number of spins a box needs. The last row sets the full length
    // of the bar, so the rows are expected in rising order.
    const float last = m_BoxModels.empty() ? 0.0f : static_cast<float>(m_BoxModels.back().weight);
    if (!m_BoxModels.empty() && last <= 0)
        engine::Log::Error(
            engine::Format("{0}: the last box needs {1} spins; the boxes sit at 0 and a box of no spins never opens",
                           kName, m_BoxModels.back().weight));
    const float width = m_ProRewardFrame && m_ProRewardFrame->AsRect() ? m_ProRewardFrame->AsRect()->rect().width : 0;
    for (size_t i = 0; i < m_TurnTableBoxes.size(); ++i) {
        RewardBoxView& view = m_TurnTableBoxes[i];
        engine::Button* img = view.boxImg.get();
        if (i >= m_BoxModels.size()) {
            if (img) img->gameObject()->SetActive(false);
            continue;
        }
        const TurntableSlotConfig& row = m_BoxModels[i];
        view.SetSlotConfig(row);
        std::string text;
        // Joins the items for the preview: item 5 with value 2 and item 7 with value 1 become
        // "5,2;7,1;". The click action keeps its own copy of the text, so a later change of
        // m_BoxModels does not affect it.
        for (const RewardItem& r : row.itemGroup) text += engine::Format("{0},{1};", r.ItemID, r.ItemValue);
        view.SetClickAction([img = engine::Ref<engine::Button>(img), text] {
            if (img) UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), img->gameObject(), text, 0);
        });
        if (!img) continue;
        img->gameObject()->SetActive(true);
        // A box at 5 of 20 spins on a frame 400 wide has share 0.25 and sits at x = -100; the last
        // box sits at 200. When the last row needs no spins, share is 0, which avoids the division
        // by zero.
        const float share = last > 0 ? static_cast<float>(row.weight) / last : 0.0f;
        img->transform()->SetLocalPosition({(share - 0.5f) * width, 0, 0});
    }
}

void TurntableUIPanel::RefreshSpinButton() {
    const TurntableData& wheel = Wheel();
    const bool ad = AdReady();
    const bool has = PlayerDataHub::HasTurntableSpins();
    const bool free = wheel.m_nFreeCount > 0;
    // A free spin needs no ad; without one, both a ready ad and a remaining spin are required. The
    // ad icon and the play text follow the free count alone, so they can show while the button is
    // off.
    if (m_BtnStartSpine) m_BtnStartSpine->SetInteractable(canSpin && (free || (ad && has)));
    if (m_RedPointNum) m_RedPointNum->SetText(std::to_string(wheel.m_nTurnCount));
    popup_steps::SetShown(m_RedPoint.get(), ad && has && wheel.m_nFreeCount < 1);
    popup_steps::SetShown(m_adImg.get(), !free);
    popup_steps::SetShown(m_TxtPlayT.get(), !free);
    popup_steps::SetShown(m_TxtPlayFreeT.get(), free);
}

void TurntableUIPanel::OnStartClick() {
    engine::Log::Info("StartBtn Click");
    // isPayingOut and isPlayGain outlast the turn itself, until the popups have closed. Without
    // them a tap could start a new spin over an unfinished payout.
    if (isTurning || isPayingOut || isPlayGain || isWaitingAd) return;
    if (!canSpin) {
        engine::Log::Warning(engine::Format("{0}: the wheel cannot spin; the tap is ignored", kName));
        return;
    }
    if (Wheel().m_nFreeCount > 0) {
        StartSpinDrawn();
        return;
    }
    if (!PlayerDataHub::HasTurntableSpins()) return;
    // Set before the request, so a second tap cannot ask for another ad and a callback that comes
    // at once still finds the flag to clear.
    isWaitingAd = true;
    engine::Ref<TurntableUIPanel> self(this);
    LoadingAdUIPanel::Request(
        [self] {
            // OnCloseClick does not wait for an ad, so the panel may be closed or gone by now;
            // then nothing is drawn.
            if (!self || self->m_bClosed) return;
            self->isWaitingAd = false;
            self->StartSpinDrawn();
        },
        [self] {
            if (self) self->isWaitingAd = false;
        },
        szAdPlacement);
}

void TurntableUIPanel::StartSpinDrawn() {
    const int32_t slot = PlayerDataHub::RollTurntableReward();
    // A draw outside 1 to mAwardCount ends here and costs the player nothing, because the spin is
    // charged only in OnSpinDone.
    if (slot < 1 || slot > mAwardCount) {
        engine::Log::Error(engine::Format("{0}: drew slot {1} of {2}; no spin", kName, slot, mAwardCount));
        return;
    }
    SpinTo(slot);
}

void TurntableUIPanel::SpinTo(int32_t slot) {
    // Tested before the flags are set; returning after that would leave the start and close
    // buttons blocked.
    if (!m_TurntableFg || mPerAngle <= 0) return;
    // isTurning ends when the wheel stops, while isPayingOut holds until EndPayout and so covers
    // the delay and the popup as well.
    isTurning = true;
    isPayingOut = true;
    engine::Transform* wheel = m_TurntableFg.get();
    // Brings the angle into 0 up to 360, so -30 becomes 330 and 390 becomes 30. The idle rotation
    // can leave the wheel at any angle.
    const float z = std::fmod(wheel->localEulerAngles().z, 360.0f);
    mCurAngle = z < 0 ? z + 360.0f : z;
    const auto [lo, hi] = JitterRange(mPerAngle);
    lastJitter = engine::Random::Stream("Turntable").Range(lo, hi + 1);
    const float angle = SpinAngle(mPerAngle, slot, mCurAngle, lastJitter, extraAngle);
    PlayLights(true);
    PlayPointer(true);
    // The endless idle rotation has to go first, or two tweens would write the same angle.
    engine::Tweens::Kill(wheel);
    // From the normalised angle, so the wheel ends exactly on the stop.
    wheel->SetLocalEulerAngles({0, 0, mCurAngle});
    // The way to the stop is roughly ten to twelve turns in the negative direction. FastBeyond360
    // makes the tween travel all of it, where a shortest-path rotation would drop the full turns.
    engine::DOLocalRotate(wheel, {0, 0, mCurAngle + angle}, kSpinSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self = engine::Ref<TurntableUIPanel>(this), slot] {
            if (self) self->OnSpinDone(slot);
        });
}

void TurntableUIPanel::OnSpinDone(int32_t slot) {
    isTurning = false;
    mCurIndex = slot;
    // The spin is charged when the wheel has stopped, and free spins go before the others.
    if (Wheel().m_nFreeCount < 1) PlayerDataHub::ConsumeTurntableSpin();
    else PlayerDataHub::UseFreeTurntableSpin();
    const std::vector<TurntableSlotConfig>& slots = PlayerDataHub::GetTurntableNormalRewards();
    std::vector<RewardItem> rewards;
    // The rewards are copied now and travel with the delayed step, so the table is not read again
    // after the delay. A slot outside the table leaves the list empty.
    if (slot >= 1 && static_cast<size_t>(slot) <= slots.size())
        rewards = Payout(slots[static_cast<size_t>(slot - 1)].itemGroup, szSlotSource);
    KillLights();
    ResetPointer(false);
    After(kPopupDelay, [this, rewards = std::move(rewards), slot] {
        RewardClaimPanel* popup = RewardClaimPanel::Instance();
        engine::Ref<TurntableUIPanel> self(this);
        // Runs when the popup closes, or directly when there is no popup, so the payout ends on
        // both paths and the buttons respond again.
        auto closed = [self] {
            if (self) self->OnSlotPopupClosed();
        };
        if (!popup) {
            closed();
            return;
        }
        popup->ShowRewardTipUIPanel(rewards, "", "", szSlotSource, closed);
        if (m_RewardListFrame && slot - 1 < m_RewardListFrame->childCount()) {
            engine::Transform* child = m_RewardListFrame->GetChild(slot - 1);
            popup->SetJumpAnm(child->position(), child->localScale().x);
        }
    });
}

// The idle animations take over from the wheel's stop, and the bar moves to the new spin count.
// EndPayout comes last because it may open a box popup or rebuild the whole wheel.
void TurntableUIPanel::OnSlotPopupClosed() {
    After(0.01f, [this] {
        PlayAddNum();
        PlayIdleAnimations();
        TweenBoxProgress();
        EndPayout();
    });
}

void TurntableUIPanel::EndPayout() {
    isPayingOut = false;
    // A day change that arrived during the spin is caught up here. RefreshWheel claims boxes and
    // updates the button itself, hence the return. The flag is cleared first, so the refresh
    // happens once.
    if (m_bRefreshAfterPayout) {
        m_bRefreshAfterPayout = false;
        RefreshWheel();
        return;
    }
    ClaimReadyBoxes();
    RefreshSpinButton();
}

// Pays the first ready box, and the popup's close calls this again for the next. With boxes 0 and
// 1 ready, box 0's popup opens, its close pays box 1, and the call after that finds none. Marking
// the box as claimed is what ends the chain; otherwise each close would find the same box. A state
// of 1 is the one treated as ready.
void TurntableUIPanel::ClaimReadyBoxes() {
    if (isPlayGain) return;
    for (size_t i = 0; i < m_BoxModels.size(); ++i) {
        const TurntableSlotConfig& row = m_BoxModels[i];
        // A box that needs no spin would pay again after every reset: never ready.
        if (row.weight <= 0) continue;
        if (PlayerDataHub::GetTurntableCountRewardState(static_cast<int32_t>(i)) != 1) continue;
        isPlayGain = true;
        // Marked before the popup: its rewards are booked at the show, so a kill
        // meanwhile credits them once at the next start and the box is not offered again.
        const std::vector<RewardItem> rewards = Payout(row.itemGroup, szBoxSource);
        const std::string box = row.SpineBox;
        PlayerDataHub::MarkTurntableCountRewardClaimed(static_cast<int32_t>(i));
        engine::Ref<TurntableUIPanel> self(this);
        auto closed = [self] {
            if (!self) return;
            self->isPlayGain = false;
            self->TweenBoxProgress();
            self->ClaimReadyBoxes();
            self->RefreshSpinButton();
        };
        RewardClaimPanel* popup = RewardClaimPanel::Instance();
        if (!popup) {
            closed();
            return;
        }
        popup->ShowRewardTipUIPanel(rewards, "", box, szBoxSource, closed);
        // The mark and the booked rewards reach the disk together.
        LocalSaveStore::Instance().Save(true);
        if (i < m_TurnTableBoxes.size() && m_TurnTableBoxes[i].boxImg)
            popup->SetJumpAnm(m_TurnTableBoxes[i].boxImg->transform()->position(), 0.35f);
        return;  // one box at a time: the next waits for this popup
    }
}

void TurntableUIPanel::TweenBoxProgress() {
    if (m_ImgBoxProgress) engine::DOFillAmount(m_ImgBoxProgress.get(), PlayerDataHub::GetTurntableProgress(), 0.1f);
    if (m_TxtTurnNum) m_TxtTurnNum->SetText(std::to_string(Wheel().m_nTotalTurnCount));
}

void TurntableUIPanel::PlayAddNum() {
    engine::Transform* t = m_SkelAddNum.get();
    if (!t) return;
    t->gameObject()->SetActive(true);
    auto* graphic = t->gameObject()->GetComponent<engine::SkeletonGraphic>();
    // Used on three paths: no skeleton component, no track entry, and the normal end of the
    // animation. Each leaves the object hidden.
    auto hide = [ref = engine::Ref<engine::Transform>(t)] {
        if (ref) ref->gameObject()->SetActive(false);
    };
    if (!graphic) {
        hide();
        return;
    }
    graphic->Initialize(false);
    auto entry = graphic->state().SetAnimation(0, "animation", false);
    if (!entry) {
        hide();
        return;
    }
    entry->Complete = [hide](engine::TrackEntry*) { hide(); };
}

void TurntableUIPanel::PlayIdleAnimations() {
    if (engine::Transform* wheel = m_TurntableFg.get()) {
        engine::Tweens::Kill(wheel);
        // A relative turn with incremental loops adds -360 degrees every ten seconds to wherever
        // the wheel stands, so it moves on from a spin's stop without a jump.
        engine::DOLocalRotate(wheel, {0, 0, -360}, 10.0f, engine::RotateMode::FastBeyond360)
            .SetRelative()
            .SetEase(engine::Ease::Linear)
            .SetLoops(-1, engine::LoopType::Incremental);
    }
    PlayLights(false);
    PlayPointer(false);
}

void TurntableUIPanel::KillLights() {
    seqLightAnim.Kill();
    seqLightAnim = {};
    if (m_ImgLight1) engine::Tweens::Kill(m_ImgLight1.get());
    if (m_ImgLight2) engine::Tweens::Kill(m_ImgLight2.get());
}

void TurntableUIPanel::PlayLights(bool fast) {
    KillLights();
    if (!m_ImgLight1 || !m_ImgLight2) return;
    // One cycle lasts four times d: 2 seconds in a spin and 4 when idle. The two lights fade in
    // opposite directions and hold for d after each fade.
    const float d = fast ? 0.5f : 1.0f;
    engine::Image* a = m_ImgLight1.get();
    engine::Image* b = m_ImgLight2.get();
    seqLightAnim = engine::Tweens::NewSequence()
                       .Append(engine::DOFade(a, 1, d))
                       .Join(engine::DOFade(b, 0, d))
                       .AppendInterval(d)
                       .Append(engine::DOFade(a, 0, d))
                       .Join(engine::DOFade(b, 1, d))
                       .AppendInterval(d)
                       .SetLoops(-1)
                       .SetLink(this);
}

void TurntableUIPanel::PlayPointer(bool fast) {
    ResetPointer(true);
    engine::Transform* p = m_ImgPointerIcon ? m_ImgPointerIcon->transform() : nullptr;
    if (!p) return;
    // In a spin the pointer goes to 30 degrees and then swings between 30 and 20, 0.2 seconds each
    // way. When idle it goes to 10 and swings between 10 and 5, one second each way.
    const float first = fast ? 30.0f : 10.0f, d = fast ? 0.2f : 1.0f, swing = fast ? 20.0f : 5.0f;
    seqPointerAnim = engine::Tweens::NewSequence()
                         .Append(engine::DOLocalRotate(p, {0, 0, first}, d).SetEase(engine::Ease::InOutSine))
                         .AppendCallback([ref = engine::Ref<engine::Transform>(p), swing, d] {
                             // The endless swing is started outside the sequence, so killing
                             // seqPointerAnim alone does not stop it.
                             if (!ref) return;
                             engine::DOLocalRotate(ref.get(), {0, 0, swing}, d)
                                 .SetEase(engine::Ease::InOutSine)
                                 .SetLoops(-1, engine::LoopType::Yoyo);
                         })
                         .SetLink(this);
}

// Kills the tweens on the pointer's transform as well as the sequence, which also stops the swing
// that PlayPointer starts. With atOnce the pointer jumps to 0, ready for a new swing or the close;
// otherwise it settles there in 0.3 seconds.
void TurntableUIPanel::ResetPointer(bool atOnce) {
    seqPointerAnim.Kill();
    seqPointerAnim = {};
    engine::Transform* p = m_ImgPointerIcon ? m_ImgPointerIcon->transform() : nullptr;
    if (!p) return;
    engine::Tweens::Kill(p);
    if (atOnce) p->SetLocalEulerAngles({});
    else engine::DOLocalRotate(p, {0, 0, 0}, 0.3f);
}

void TurntableUIPanel::OnCloseClick() {
    // m_bClosed is part of the test so that a second tap during the hide does not start the close
    // again.
    if (isTurning || isPayingOut || isPlayGain || m_bClosed) return;
    m_bClosed = true;
    KillLights();
    ResetPointer(true);
    if (m_TurntableFg) engine::Tweens::Kill(m_TurntableFg.get());
    // Taken out and cleared before the call, so it cannot run twice. The explicit nullptr is
    // needed because a moved-from std::function is not guaranteed to be empty.
    std::function<void()> onClose = std::move(m_onCallBack);
    m_onCallBack = nullptr;
    if (onClose) onClose();
    // Removed on the next update, not inside the button's own click.
    DoHide(m_TurntableBg.get(), [self = engine::Ref<TurntableUIPanel>(this)] {
        if (self) self->ClosePanel();
    });
}

void TurntableUIPanel::OnOpenBoxClick() {
    if (OnBoxClick) OnBoxClick();
    if (m_BtnOpenBox) m_BtnOpenBox->SetInteractable(false);
}

void TurntableUIPanel::OnNextDay(EventArgs& args) {
    // An event without an argument, or with false, is ignored.
    if (!args.GetOr<bool>(0, false)) return;
    // Mid-turn or mid-payout the refresh would clear the turn's flags: it waits.
    if (isTurning || isPayingOut || isPlayGain) {
        m_bRefreshAfterPayout = true;
        return;
    }
    RefreshWheel();
}

void TurntableUIPanel::OnTodayLeft(EventArgs& args) {
    if (m_TxtTime) m_TxtTime->SetText(FormatUtils::FormatSecondsText(args.GetOr<int32_t>(0, 0)));
}

// Looks up only the parts that are not set yet, so references assigned beforehand are kept and
// repeated fills do not search again.
void TurnTableBoxItem::Bind() {
    if (!mItemIcon)
        if (engine::Transform* t = transform()->Find("icon"))
            mItemIcon = t->gameObject()->GetComponent<engine::Image>();
    if (!mItemNum)
        if (engine::Transform* t = transform()->Find("num")) mItemNum = t->gameObject()->GetComponent<engine::Text>();
}

void TurnTableBoxItem::InitCellData(const RewardItem& reward, engine::Color textColor) {
    Bind();
    mItemGroup = reward;
    // For item 99999 the value is shown as hours and minutes and the icon is scaled to 0.46. Other
    // items keep full size and show their count, such as "x3".
    const bool energy = reward.ItemID == 99999;
    if (engine::Image* icon = mItemIcon.get()) {
        icon->SetSprite(ItemIconAtlas::GetItemSpritePath(reward.ItemID));
        icon->SetNativeSize();
        const float s = energy ? 0.46f : 1.0f;
        icon->transform()->SetLocalScale({s, s, 1});
    }
    if (engine::Text* num = mItemNum.get()) {
        num->SetText(energy ? FormatUtils::FormatHoursMinutes(reward.ItemValue)
                            : engine::Format("x{0}", reward.ItemValue));
        num->SetColor(textColor);
    }
}

void TurnTableBoxItem::InitRewardItemCellData(const RewardItem& reward) {
    Bind();
    mItemGroup = reward;
    if (engine::Image* icon = mItemIcon.get()) {
        icon->SetSprite(ItemIconAtlas::GetItemSpritePath(reward.ItemID));
        icon->SetNativeSize();
        icon->transform()->SetLocalScale({0.7f, 0.7f, 1});
    }
    if (engine::Text* num = mItemNum.get()) {
        // A timed item shows its value as minutes and seconds, centred. Other items show the bare
        // number without an "x", and a value below 1 leaves the text empty, so no "0" appears.
        if (SkillItemIds::MapToTimedItem(reward.ItemID).first) {
            num->SetText(FormatUtils::FormatMinutesSeconds(reward.ItemValue));
            num->SetAlignment(engine::TextAnchor::MiddleCenter);
        } else {
            num->SetText(reward.ItemValue >= 1 ? std::to_string(reward.ItemValue) : std::string());
        }
    }
}

}  // namespace game
