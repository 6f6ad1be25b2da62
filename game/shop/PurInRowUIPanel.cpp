/*
 * Runs the purchase streak: a column of rows for the next steps, of which the first is open and
 * the others are locked. A tap goes from OnGetClick to a free grant or a store purchase; both
 * record the step through OnStepClaimed and, after the popup, reach AfterGrant, which animates an
 * open panel with PlayClaimShift. A row has no step number of its own: row i stands for step
 * m_nFirstStepId + i, so the list and that number must change together. PurInRowMsg drives the
 * countdown and closes the panel when the streak is no longer going.
 */
#include "game/shop/PurInRowUIPanel.h"

#include <algorithm>
#include <string_view>

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/shooter/SkillItemIds.h"
#include "game/shop/OfferPanelParts.h"
#include "game/shop/PurchaseInRowRewards.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr const char* kName = "PurInRowUIPanel";
constexpr int32_t kCoins = 88888;
constexpr float kUnlockDown = 5.0f;
constexpr float kUnlockScale = 0.55f;

using offer_parts::Get;
using offer_parts::OnClick;
using offer_parts::SetShown;

// Timed items show their value as minutes, coins the bare number, and other items a count such as
// "x3".
std::string CountText(const RewardItem& r) {
    if (SkillItemIds::MapToTimedItem(r.ItemID).first) return FormatUtils::FormatMinutesShort(r.ItemValue);
    if (r.ItemID == kCoins) return std::to_string(r.ItemValue);
    return "x" + std::to_string(r.ItemValue);
}
}  // namespace

// The one source for what a row shows and what a claim grants, so both leave out the same entries.
// The first pass only logs; the list itself comes from GetRewardList.
std::vector<RewardItem> PurInRowUIPanel::StepRewards(const PurchaseInRowStepConfig& step) {
    const std::string_view all = step.rewards;
    // In "1,5;7;2,3" the middle entry has no comma and is logged. Empty entries, as after a
    // trailing ";", pass silently.
    for (size_t from = 0; from <= all.size();) {
        size_t semi = all.find(';', from);
        if (semi == std::string_view::npos) semi = all.size();
        const std::string_view entry = all.substr(from, semi - from);
        if (!entry.empty() && entry.find(',') == std::string_view::npos)
            engine::Log::Warning(engine::Format("PurInRow step {0}: reward entry \"{1}\" has no \",\"; skipped",
                                                step.id, std::string(entry)));
        from = semi + 1;
    }
    std::vector<RewardItem> out;
    for (const RewardItem& r : PurchaseInRowRewards::GetRewardList(step)) {
        if (r.ItemID == 0 || r.ItemValue <= 0) {
            engine::Log::Warning(engine::Format("PurInRow step {0}: reward {1},{2} is no item; not shown or granted",
                                                step.id, r.ItemID, r.ItemValue));
            continue;
        }
        out.push_back(r);
    }
    return out;
}

// Static, so a step can be recorded with no panel open. The record only moves forward: if step 3
// is granted when step 4 is already recorded, it stays at 4 and does not reopen a claimed step.
void PurInRowUIPanel::OnStepClaimed(int32_t stepId) {
    const auto& data = PlayerDataHub::m_PurInRowData;
    if (data && data->m_nGotIndex >= stepId) {
        engine::Log::Warning(
            engine::Format("PurInRow: step {0} granted after step {1}; the record stays", stepId, data->m_nGotIndex));
        return;
    }
    if (const PurchaseInRowStepConfig* step = PlayerDataHub::GetPurchaseInRowStep(stepId)) {
        PlayerDataHub::MarkPurchaseInRowStepGot(step);
        return;
    }
    // The campaign changed since the tap: the step is still recorded as claimed.
    engine::Log::Warning(engine::Format("PurInRow: claimed step {0} is not in the campaign", stepId));
    // A stand-alone step that carries nothing but the id is enough to move the record on.
    PurchaseInRowStepConfig gone;
    gone.id = stepId;
    PlayerDataHub::MarkPurchaseInRowStepGot(&gone);
}

// An open panel plays the shift first and leaves the streak update to PlayClaimShift. Without one
// there is nothing to animate, so the streak is updated directly.
void PurInRowUIPanel::AfterGrant(int32_t stepId) {
    if (PurInRowUIPanel* live = offer_parts::LivePanel<PurInRowUIPanel>()) {
        live->PlayClaimShift(stepId);
        return;
    }
    PlayerDataHub::UpdatePurchaseInRow();
}

void PurInRowUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void PurInRowUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    m_TxtTime = Get<engine::Text>(root, "Frame/ImgTime/TxtTime");
    m_ButClose = root->Find("Frame/ButClose");
    engine::Transform* rewards = offer_parts::Need(root, kName, "Frame/ImgRoute/Rewards");
    for (int i = 1; i <= kSlots; ++i) {
        engine::Transform* row = rewards ? rewards->Find("Reward_" + std::to_string(i)) : nullptr;
        if (!row) {
            engine::Log::Warning(engine::Format("{0}: no row \"Reward_{1}\"; skipped", kName, i));
            continue;
        }
        // Row and position are stored as a pair, so slot i is where row i was laid out. A missing
        // row leaves no gap: if the second is absent, the third takes slot 1.
        m_listRewardItemPosDict.push_back(row->localPosition());
        m_listRewardItem.emplace_back(row);
    }
}

void PurInRowUIPanel::OnPanelInit() {
    // The click closure tests this reference, since it may outlive the panel.
    engine::Ref<PurInRowUIPanel> self = this;
    OnClick(m_ButClose.get(), [self] {
        if (auto* p = self.get()) p->OnCloseClick();
    });
    GameEventBus& bus = GameEventBus::Instance();
    bus.AddListener(GameEvents::PurInRowMsg, GameEventHandler::Bind(this, &PurInRowUIPanel::OnPurInRowMsg));
    bus.AddListener(GameEvents::PurchaseCompleted, GameEventHandler::Bind(this, &PurInRowUIPanel::OnPurchaseCompleted));
}

void PurInRowUIPanel::OnPanelDestroy() {
    // Must mirror OnPanelInit, or the bus would go on calling a destroyed panel.
    GameEventBus& bus = GameEventBus::Instance();
    bus.RemoveListener(GameEvents::PurInRowMsg, GameEventHandler::Bind(this, &PurInRowUIPanel::OnPurInRowMsg));
    bus.RemoveListener(GameEvents::PurchaseCompleted,
                       GameEventHandler::Bind(this, &PurInRowUIPanel::OnPurchaseCompleted));
}

void PurInRowUIPanel::OnPanelStart(engine::Transform*) {
    m_onCloseCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    // Rows first, then the request for a state message, which fills the countdown or closes the
    // panel if the streak has ended.
    RefreshRewards();
    PlayerDataHub::DispatchPurInRowMsg();
}

// Starts from the step after the last one recorded: with 3 recorded the first row shows step 4,
// with no data or a negative record step 1. Rows for which the campaign has no step are hidden and
// dropped from the list.
void PurInRowUIPanel::RefreshRewards() {
    const PurchaseInRowData* data = PlayerDataHub::m_PurInRowData ? &*PlayerDataHub::m_PurInRowData : nullptr;
    m_nFirstStepId = (data ? std::max(data->m_nGotIndex, 0) : 0) + 1;
    int32_t id = m_nFirstStepId;
    std::vector<engine::Ref<engine::Transform>> kept;
    for (size_t i = 0; i < m_listRewardItem.size(); ++i, ++id) {
        engine::Transform* row = m_listRewardItem[i].get();
        if (!row) continue;
        const PurchaseInRowStepConfig* step = PlayerDataHub::GetPurchaseInRowStep(id);
        // kept is still empty only until the first row with a step is found, so exactly that row
        // is shown without its lock.
        InitRewardRow(row, step, kept.empty());
        if (step) kept.emplace_back(row);
    }
    m_listRewardItem = std::move(kept);
}

// Sets up a row from scratch, whatever it showed before, because PlayClaimShift reuses the claimed
// row for a later step. A null step hides the row.
void PurInRowUIPanel::InitRewardRow(engine::Transform* row, const PurchaseInRowStepConfig* step, bool unlocked) {
    if (!row) return;
    if (!step) {
        SetShown(row, false);
        return;
    }
    SetShown(row, true);
    engine::Transform* tip = row->Find("ButTip");
    SetShown(tip, false);
    SetShown(row->Find("ButGet/ImgLock"), !unlocked);
    engine::Transform* items = row->Find("RewardItems");
    if (!items) engine::Log::Warning(engine::Format("{0}: row {1} has no \"RewardItems\"", kName, row->name()));
    // All item slots are hidden first, so nothing of the row's former step stays visible.
    UIHelper::HideAllChildren(items);
    const std::vector<RewardItem> rewards = StepRewards(*step);
    // Up to two rewards are shown singly when the step names no box image. With a box image, or
    // with no valid reward, the row shows the box in Item_3 with kBoxSprite and its tip button
    // instead.
    if (!rewards.empty() && step->boxImg.empty()) {
        for (size_t i = 0; i < rewards.size() && i < 2; ++i) {
            engine::Transform* item = items ? items->Find("Item_" + std::to_string(i + 1)) : nullptr;
            if (!item) break;
            SetShown(item, true);
            if (auto* icon = Get<engine::Image>(item, "ImgIcon"))
                icon->SetSprite(ItemIconAtlas::GetItemSpritePath(rewards[i].ItemID));
            offer_parts::SetText(item, "Image/Text", CountText(rewards[i]));
        }
    } else if (engine::Transform* box = items ? items->Find("Item_3") : nullptr) {
        SetShown(box, true);
        if (auto* icon = Get<engine::Image>(box, "ImgIcon")) icon->SetSprite(kBoxSprite);
        SetShown(box->Find("Image"), false);
        SetShown(tip, true);
    }
    offer_parts::SetText(row, "ButGet/Text",
                         step->sku.empty() ? "FREE" : PurchaseService::GetShopLocalPrice(step->sku));
    engine::Ref<PurInRowUIPanel> self = this;
    // The closures remember the row and not its step: rows move up and get new steps, so the step
    // is looked up at the tap. OnClick replaces the former listener, so setting up a row again
    // does not make one tap count twice.
    engine::Ref<engine::Transform> rowRef = row;
    OnClick(tip, [self, rowRef] {
        if (self && rowRef) self->ShowBoxTip(rowRef.get());
    });
    OnClick(row->Find("ButGet"), [self, rowRef] {
        if (self && rowRef) self->OnGetClick(rowRef.get());
    });
}

// Gives -1 for a row that is not in the list, such as the claimed one while it is being reused.
int32_t PurInRowUIPanel::StepOfRow(engine::Transform* row) const {
    for (size_t i = 0; i < m_listRewardItem.size(); ++i)
        if (m_listRewardItem[i].get() == row) return m_nFirstStepId + static_cast<int32_t>(i);
    return -1;
}

void PurInRowUIPanel::ShowBoxTip(engine::Transform* row) {
    const PurchaseInRowStepConfig* step = PlayerDataHub::GetPurchaseInRowStep(StepOfRow(row));
    engine::Transform* icon = row ? row->Find("RewardItems/Item_3/ImgIcon") : nullptr;
    if (!step || !icon) return;
    UIHelper::ShowRewardPreview(UILayers::s_popPanel.get(), icon->gameObject(), step->rewards, 0);
}

void PurInRowUIPanel::OnGetClick(engine::Transform* row) {
    // Taps are ignored while the rows shift, after closing and on a locked row. The lock is read
    // from the image itself, so hiding ImgLock is what opens a row.
    if (m_bShifting || m_bClosed || !row || offer_parts::IsShown(row->Find("ButGet/ImgLock"))) return;
    const int32_t id = StepOfRow(row);
    const PurchaseInRowStepConfig* step = PlayerDataHub::GetPurchaseInRowStep(id);
    const PurchaseInRowData* data = PlayerDataHub::m_PurInRowData ? &*PlayerDataHub::m_PurInRowData : nullptr;
    if (!step || (data && data->m_nGotIndex >= id)) return;  // granted, its popup still open
    const std::vector<RewardItem> rewards = StepRewards(*step);
    if (step->sku.empty()) {
        // A step without a store product is granted at once. The two closures carry only the id
        // and call static methods, so the claim is completed even if the panel closes under the
        // popup.
        PurchaseMgr::GrantFree(
            rewards, kSource, [id] { OnStepClaimed(id); }, [id] { AfterGrant(id); });
        return;
    }
    ShopItemRow shopRow;
    // PurInRowGrant reads this id back to know which step was bought, so it must be the step's
    // number.
    shopRow.Id = id;
    shopRow.ShopName = std::to_string(id);
    shopRow.Sku = step->sku;
    shopRow.Price = PurchaseService::GetShopLocalPrice(step->sku);
    shopRow.Reward = JsonListWrapper::ToJsonArray(rewards);
    PurchaseMgr::Instance().BuyProductID(step->sku, nullptr, shopRow, kOffer);
}

// Shrinks the claimed row, moves the others up one slot, brings the claimed row back at the end
// with the next step, and finally opens the new first row. It expects the claimed step to be the
// first row.
void PurInRowUIPanel::PlayClaimShift(int32_t claimedId) {
    if (m_bClosed) return;
    // When the first row is gone or shows another step, there is nothing fitting to animate, so
    // the rows are rebuilt from the record.
    if (m_listRewardItem.empty() || claimedId != m_nFirstStepId || !m_listRewardItem.front()) {
        RefreshRewards();
        PlayerDataHub::UpdatePurchaseInRow();
        return;
    }
    m_bShifting = true;
    engine::Transform* claimed = m_listRewardItem.front().get();
    // List and first step move on together before the animation starts, so StepOfRow is right for
    // the remaining rows throughout it.
    m_listRewardItem.erase(m_listRewardItem.begin());
    m_nFirstStepId = claimedId + 1;
    engine::Sequence seq = engine::Tweens::NewSequence().SetLink(this);
    seq.Append(engine::DOScale(claimed, 0.0f, 0.3f));
    // Appended one after another, so the rows move in turn, each taking 0.2 s, and not all at
    // once.
    for (size_t i = 0; i < m_listRewardItem.size() && i < m_listRewardItemPosDict.size(); ++i)
        if (engine::Transform* row = m_listRewardItem[i].get())
            seq.Append(engine::DOLocalMove(row, m_listRewardItemPosDict[i], 0.2f));
    // The step after the last one still shown. With steps 3 to 6 on screen and 3 claimed, three
    // rows remain and the next is 3 + 3 + 1 = 7.
    const int32_t nextId = claimedId + static_cast<int32_t>(m_listRewardItem.size()) + 1;
    const PurchaseInRowStepConfig* next = PlayerDataHub::GetPurchaseInRowStep(nextId);
    engine::Ref<PurInRowUIPanel> self = this;
    engine::Ref<engine::Transform> claimedRef = claimed;
    if (next && !m_listRewardItemPosDict.empty()) {
        // The first free slot behind the remaining rows: with three rows left and four positions
        // this is index 3. The limit keeps the index inside the position list.
        const size_t slot = std::min(m_listRewardItem.size(), m_listRewardItemPosDict.size() - 1);
        // Done while the row is scaled to zero, so neither the jump to the bottom nor the new
        // content is seen. The step is fetched again here because this runs later than the test
        // above. The row is set up locked and joins the list at its end.
        seq.AppendCallback([self, claimedRef, nextId, slot] {
            PurInRowUIPanel* p = self.get();
            engine::Transform* row = claimedRef.get();
            if (!p || !row) return;
            row->SetLocalPosition(p->m_listRewardItemPosDict[slot]);
            p->InitRewardRow(row, PlayerDataHub::GetPurchaseInRowStep(nextId), false);
            p->m_listRewardItem.emplace_back(row);
        });
        seq.Append(engine::DOScale(claimed, 1.0f, 0.3f));
        seq.AppendInterval(0.3f);
    } else {
        // Without a further step the claimed row stays out of the list and is hidden, so the
        // column gets shorter with each claim.
        seq.AppendCallback([claimedRef] { SetShown(claimedRef.get(), false); });
    }
    seq.AppendCallback([self] {
        PurInRowUIPanel* p = self.get();
        if (!p) return;
        // Taps count again from here on. Until PlayUnlock runs just below, the new first row still
        // carries its lock.
        p->m_bShifting = false;
        if (p->m_listRewardItem.empty()) {
            PlayerDataHub::UpdatePurchaseInRow();  // the streak is complete: the panel closes on its state
            return;
        }
        p->PlayUnlock(p->m_listRewardItem.front().get());
    });
}

// Hides the lock, which is what lets OnGetClick accept the row, and plays the effect in its place.
void PurInRowUIPanel::PlayUnlock(engine::Transform* row) {
    engine::Transform* lock = row ? row->Find("ButGet/ImgLock") : nullptr;
    if (!lock) {
        engine::Log::Warning(engine::Format("{0}: no lock to open", kName));
        return;
    }
    SetShown(lock, false);
    engine::Vector3 at = lock->localPosition();
    // The effect is placed in the same parent as the lock but 5 units lower: a lock at y = 20 puts
    // it at y = 15.
    at.y -= kUnlockDown;
    UIEffectSpawner::Spawn(kUnlockEffect, lock->parent(), at, kUnlockScale);
}

void PurInRowUIPanel::OnPurInRowMsg(EventArgs& args) {
    // A message without a state counts as ended. Every state other than going closes the panel.
    const auto state = args.GetOr<PurInRowState>(0, PurInRowState::Em_Ended);
    const int32_t seconds = args.GetOr<int32_t>(1, 0);
    if (state == PurInRowState::Em_Going) {
        if (auto* t = m_TxtTime.get()) t->SetText(FormatUtils::FormatSecondsText(seconds));
        return;
    }
    Close();
}

// Writes the button texts again with the current store prices. It leaves locks, items and order
// alone, so it does not disturb a running shift.
void PurInRowUIPanel::OnPurchaseCompleted(EventArgs&) {
    for (size_t i = 0; i < m_listRewardItem.size(); ++i) {
        engine::Transform* row = m_listRewardItem[i].get();
        const PurchaseInRowStepConfig* step =
            PlayerDataHub::GetPurchaseInRowStep(m_nFirstStepId + static_cast<int32_t>(i));
        if (row && step)
            offer_parts::SetText(row, "ButGet/Text",
                                 step->sku.empty() ? "FREE" : PurchaseService::GetShopLocalPrice(step->sku));
    }
}

void PurInRowUIPanel::OnCloseClick() { Close(); }

void PurInRowUIPanel::Close() {
    if (m_bClosed) return;
    m_bClosed = true;
    // The callback leaves the panel before ClosePanel and runs after it. m_bClosed is already set
    // by then, so a message that arrives during closing cannot start a second close.
    std::function<void()> callback = std::move(m_onCloseCallBack);
    ClosePanel();
    if (callback) callback();
}

}  // namespace game
