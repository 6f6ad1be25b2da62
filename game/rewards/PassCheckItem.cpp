/*
 * Draws one pass level as a row with a free and a paid cell, and lets the player claim their
 * rewards. InitPassCheckItem stores the level's config and InitElement redraws both cells from it
 * and the player data. A tap goes from the cell through an optional video to TakeReward, which
 * checks the claim again, marks it and opens the reward popup; closing that redraws the row. Rows
 * are reused for other levels, so delayed callbacks hold a Ref to the row and the level they
 * started with.
 */
#include "game/rewards/PassCheckItem.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FormatUtils.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/SceneObjectLoader.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/shooter/SkillItemIds.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr const char* kName = "PassCheckItem";
constexpr const char* kAdPlacement = "PassCheckReward";
constexpr const char* kBoxIcon = "Sprites/Atlas/Common/Common_box";

// Logs a warning for a missing part unless it is optional, then returns an empty Ref; a null root
// counts as missing too.
template <class T> engine::Ref<T> Under(engine::Transform* root, const char* path, bool optional = false) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    T* c = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!c && !optional) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return engine::Ref<T>(c);
}
engine::Ref<engine::Transform> Place(engine::Transform* root, const char* path) {
    return engine::Ref<engine::Transform>(root ? root->Find(path) : nullptr);
}
void Show(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
// Without pass data the level is 0 and the pass counts as not bought, so TakeReward refuses any
// level above 0.
int32_t ExpLevel() { return PlayerDataHub::m_PassCheckData ? PlayerDataHub::m_PassCheckData->m_nExpLevel : 0; }
bool Bought() { return PlayerDataHub::m_PassCheckData && PlayerDataHub::m_PassCheckData->m_bBought; }

// Plays the skeleton's animation once; done runs on its completion, or at once without one.
void PlayOnce(engine::Transform* fx, const char* animation, std::function<void()> done) {
    auto* graphic = fx ? fx->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true) : nullptr;
    // The comma expression initialises the graphic before its state is read, which a newly created
    // effect needs.
    auto entry = graphic ? (graphic->Initialize(false), graphic->state().SetAnimation(0, animation, false)) : nullptr;
    if (!entry) {
        if (done) done();
        return;
    }
    // The callback sits in shared storage so that the completion handler stays copyable and its
    // copies share a single "already run" state.
    auto once = std::make_shared<std::function<void()>>(std::move(done));
    entry->Complete = [once](engine::TrackEntry*) {
        if (!*once) return;
        // Moved to a local and cleared before the call. A second completion then finds nothing to
        // run, and the callback survives even if it destroys the effect that owns this handler, as
        // the line animation does.
        auto f = std::move(*once);
        *once = nullptr;
        f();
    };
}
}  // namespace

// Index 0 is the free cell and 1 the paid one; the same number selects the award in the config and
// the claim in the player data.
PassCheckItemCell::PassCheckItemCell(PassCheckItem* row, engine::Transform* cellRoot, int32_t index)
    : m_PassCheckItem(row), root(cellRoot), m_index(index) {
    ImgIcon = Under<engine::Image>(cellRoot, "ImgIcon");
    TxtNum = Under<engine::Text>(cellRoot, "TxtNum");
    ButClaim = Under<ButtonEx>(cellRoot, "ButClaim");
    ImgGot = Place(cellRoot, "ImgGot");
    ImgAd = Place(cellRoot, "ImgAd");
    ImgLock = Place(cellRoot, "ImgLock");
}

void PassCheckItemCell::RefreshCell(const PassLevelConfig& row) {
    m_level = row.level;
    // A level with one award has a size of 1, so index 1 fails the test: that cell gets no rewards
    // and can't be claimed.
    const bool present = static_cast<size_t>(m_index) < row.passAwards.size();
    if (!present)
        engine::WarnOnce(
            engine::Format("PassCheck award {0} {1}", row.level, m_index),
            engine::Format("{0}: pass level {1} has no award {2}; its cell is locked", kName, row.level, m_index));
    // Rewards and the ad flag are kept in the cell because the tap handler works from them later,
    // without the config row.
    m_rewards = present ? row.passAwards[static_cast<size_t>(m_index)].GetRewardItems() : std::vector<RewardItem>{};
    m_isAd = present && row.passAwards[static_cast<size_t>(m_index)].IsAd();
    if (m_rewards.size() > 1) {
        // Several rewards share one box picture without a number. It takes its native size, while
        // a single item is fixed at 80 by 80; both set the size because the same cell may show
        // either in turn.
        if (ImgIcon) {
            ImgIcon->SetSprite(kBoxIcon);
            ImgIcon->SetNativeSize();
        }
        if (TxtNum) TxtNum->SetText("");
    } else if (m_rewards.size() == 1) {
        const RewardItem& r = m_rewards.front();
        if (ImgIcon) {
            ImgIcon->SetSprite(ItemIconAtlas::GetItemSpritePath(r.ItemID));
            if (engine::RectTransform* rt = ImgIcon->transform()->AsRect()) rt->SetSizeDelta({80, 80});
        }
        std::string text;
        // Id 88888 shows the bare value, timed items show their value as minutes, and the rest get
        // a prefix, so a value of 5 reads "x5".
        if (r.ItemID == 88888) text = std::to_string(r.ItemValue);
        else if (SkillItemIds::MapToTimedItem(r.ItemID).first) text = FormatUtils::FormatMinutesShort(r.ItemValue);
        else text = "x" + std::to_string(r.ItemValue);
        if (TxtNum) TxtNum->SetText(text);
    } else if (TxtNum) {
        TxtNum->SetText("");
    }
    PassCheckItem* item = m_PassCheckItem.get();
    const bool claimed = PlayerDataHub::IsPassRewardClaimed(row.level, m_index);
    // Measured against the level the panel holds, and against the saved one only when there is no
    // panel.
    const bool reached = item && row.level <= item->m_nTargetLevel();
    // The paid cell also needs the purchase: with level 5 and target level 7, an unclaimed award
    // is claimable at index 0, but at index 1 stays locked until the pass is bought.
    const bool claimable = present && !m_rewards.empty() && reached && !claimed && (m_index != 1 || Bought());
    // Claimed, claimable and locked exclude one another, so just one of the got mark, the claim
    // button and the lock is switched on. The ad mark is independent of them.
    Show(ImgGot.get(), claimed);
    if (ButClaim) ButClaim->gameObject()->SetActive(claimable);
    Show(ImgLock.get(), !claimed && !claimable);
    Show(ImgAd.get(), m_isAd);
    if (ButClaim) {
        // RefreshCell runs many times on the same button; without clearing, one tap would start a
        // claim for each earlier refresh.
        ButClaim->onClick().RemoveAllListeners();
        // Holds the row and an index instead of the cell itself, because the row owns its cells; a
        // tap after the row is gone does nothing.
        ButClaim->onClick().AddListener([item = engine::Ref<PassCheckItem>(item), index = m_index] {
            if (!item) return;
            PassCheckItemCell* cell = index == 0 ? item->m_ItemFree.get() : item->m_ItemMoney.get();
            if (cell) cell->OnClaimClick();
        });
    }
}

// Works from its arguments alone, since by the time a video ends the cell may be showing another
// level. It returns false without calling onClose when the claim is refused.
bool PassCheckItemCell::TakeReward(int32_t level, int32_t index, std::vector<RewardItem> rewards,
                                   std::function<void()> onClose) {
    // Checked again at the take: a second tap or a late video finds it taken.
    if (PlayerDataHub::IsPassRewardClaimed(level, index) || level > ExpLevel() || (index == 1 && !Bought()) ||
        rewards.empty()) {
        engine::Log::Warning(
            engine::Format("{0}: pass reward {1}/{2} is not claimable; nothing taken", kName, level, index));
        return false;
    }
    // Marked before the popup opens, so a second take that arrives while it is up fails the check
    // above.
    PlayerDataHub::MarkPassRewardClaimed(level, index);
    const std::string box = rewards.size() >= 2 ? "bx20" : "";
    if (RewardClaimPanel* popup = RewardClaimPanel::Instance())
        popup->ShowRewardTipUIPanel(rewards, "", box, "PassCheck", std::move(onClose));
    else if (onClose) onClose();
    return true;
}

void PassCheckItemCell::OnClaimClick() {
    PassCheckItem* item = m_PassCheckItem.get();
    // No claim starts while the panel plays its experience animation.
    if (!item || item->m_bIsExpAniPlaying()) return;
    const int32_t level = m_level, index = m_index;
    std::vector<RewardItem> rewards = m_rewards;
    auto redraw = [item = engine::Ref<PassCheckItem>(item), level] {
        // The row may have been reused meanwhile: if the tap was on level 5 and the row now shows
        // level 9, the redraw is skipped.
        if (item && item->m_PassLevelConfig.level == level) item->InitElement();
    };
    auto take = [level, index, rewards, redraw] { TakeReward(level, index, rewards, redraw); };
    if (m_isAd) LoadingAdUIPanel::Request(take, nullptr, kAdPlacement);
    else take();
}

PassCheckUIPanel* PassCheckItem::Panel() {
    // The lookup is repeated until it succeeds and is then cached; a panel of another type casts
    // to null and leaves the cache empty.
    if (!passCheckUIPanel && PanelMgr::bCheckExist())
        passCheckUIPanel = engine::Ref<PassCheckUIPanel>(
            dynamic_cast<PassCheckUIPanel*>(PanelMgr::Instance().GetPanelById("PassCheckUIPanel")));
    return passCheckUIPanel.get();
}

int32_t PassCheckItem::m_nTargetLevel() {
    PassCheckUIPanel* p = Panel();
    return p ? p->m_nCurrentLevel : ExpLevel();
}

bool PassCheckItem::m_bIsExpAniPlaying() {
    PassCheckUIPanel* p = Panel();
    return p && p->m_bIsExpAniPlaying();
}

void PassCheckItem::InitPassCheckItem(const PassLevelConfig& row) {
    m_PassLevelConfig = row;
    // Parts and cells are created only on the first call. Later calls for other levels just
    // replace the config and redraw.
    if (!m_bBound) {
        m_bBound = true;
        ImgLine = Under<engine::Image>(transform(), "ImgLine");
        TxtLevel = Under<engine::Text>(transform(), "ImgMid/Text");
        m_ItemFree = std::make_unique<PassCheckItemCell>(this, transform()->Find("ImgItem1"), 0);
        m_ItemMoney = std::make_unique<PassCheckItemCell>(this, transform()->Find("ImgItem2"), 1);
    }
    gameObject()->SetName(std::to_string(row.level));
    InitElement();
}

void PassCheckItem::InitElement() {
    if (m_ItemFree) m_ItemFree->RefreshCell(m_PassLevelConfig);
    if (m_ItemMoney) m_ItemMoney->RefreshCell(m_PassLevelConfig);
    if (TxtLevel) TxtLevel->SetText(std::to_string(m_PassLevelConfig.level));
    // Only the row whose level equals the target gets the highlighted line, not all the rows
    // already reached.
    SetLineHighlight(m_PassLevelConfig.level == m_nTargetLevel());
}

void PassCheckItem::SetLineHighlight(bool current) {
    if (ImgLine) ImgLine->SetSprite(engine::Format(szSpritePath, current ? "PassCheckUI_2" : "PassCheckUI_1"));
}

// A row being left loses its highlight at once, a row being arrived at gains it only when the
// animation ends.
void PassCheckItem::ShowLineLockAnimation(bool arriving, std::function<void()> done) {
    if (!arriving) SetLineHighlight(false);
    engine::Transform* line = ImgLine ? ImgLine->transform() : nullptr;
    auto* fx = line ? SceneObjectLoader::LoadAndInstantiate<engine::Transform>(szLineEffect) : nullptr;
    engine::Ref<PassCheckItem> self(this);
    engine::Ref<engine::Transform> fxRef(fx);
    auto finish = [self, fxRef, arriving, done = std::move(done)] {
        if (self && arriving) self->SetLineHighlight(true);
        if (fxRef) engine::Destroy(fxRef->gameObject());
        if (done) done();
    };
    // Covers a missing line image as well as an effect that failed to load. Finishing at once
    // still sets the highlight and calls done, so a caller waiting on it isn't stuck.
    if (!fx) {
        finish();
        return;
    }
    fx->SetParent(line, false);
    fx->SetLocalPosition({});
    fx->SetLocalScale({1.1f, 1, 1});
    PlayOnce(fx, arriving ? "02" : "01", std::move(finish));
}

void PassCheckItem::PlayUnlockAnima(engine::Transform* lock, std::function<void()> done) {
    if (!lock) {
        if (done) done();
        return;
    }
    // Placed beside the lock, under the same parent, because the lock is switched off on the next
    // line and would hide a child along with it.
    engine::Transform* fx = UIEffectSpawner::Spawn(szUnlockEffect, lock->parent(), lock->localPosition(), 0.8f);
    lock->gameObject()->SetActive(false);
    if (!fx) {
        if (done) done();
        return;
    }
    // The spawner sends the effect back to its pool when "1" completes; this waits for the same end.
    auto* graphic = fx->gameObject()->GetComponentInChildren<engine::SkeletonGraphic>(true);
    auto entry = graphic ? graphic->state().GetCurrent(0) : nullptr;
    if (!entry) {
        if (done) done();
        return;
    }
    // The spawner's own completion handler must still run, or the effect wouldn't return to its
    // pool. It is therefore kept and called first, with done after it.
    auto previous = entry->Complete;
    entry->Complete = [previous, done = std::move(done)](engine::TrackEntry* e) {
        if (previous) previous(e);
        if (done) done();
    };
}

void PassCheckItem::OnEnable() {
    // The flag pairs each subscription with one removal, so repeated enabling can't make the row
    // handle an event twice.
    if (m_listening) return;
    m_listening = true;
    GameEventBus::Instance().AddListener(DataEventNames::UpdatePassCheckItems,
                                         GameEventHandler::Bind(this, &PassCheckItem::OnUpdateItems));
}

void PassCheckItem::OnDisable() {
    if (!m_listening) return;
    m_listening = false;
    GameEventBus::Instance().RemoveListener(DataEventNames::UpdatePassCheckItems,
                                            GameEventHandler::Bind(this, &PassCheckItem::OnUpdateItems));
}

// Kind 1 redraws the row at once. Kind 2 plays the unlock on the paid cell of rows up to the
// target level and redraws afterwards; other values, including a missing argument, are ignored.
void PassCheckItem::OnUpdateItems(EventArgs& args) {
    const int32_t kind = args.GetOr<int32_t>(0, 0);
    if (kind == 1) {
        InitElement();
        return;
    }
    if (kind != 2 || m_PassLevelConfig.level > m_nTargetLevel() || !m_ItemMoney) return;
    engine::Transform* lock = m_ItemMoney->ImgLock.get();
    // A hidden lock means the cell is already claimed or claimable, so there is nothing to unlock.
    if (!lock || !lock->gameObject()->activeSelf()) return;
    PlayUnlockAnima(lock, [self = engine::Ref<PassCheckItem>(this)] {
        // The animation has only hidden the lock; this redraw, from the current player data,
        // decides whether the claim button appears.
        if (self) self->InitElement();
    });
}

void PassCheckItem::Serialize(engine::PropertyVisitor& v) {
    RecyclingListViewItem::Serialize(v);
    v.Field("PathFormat", PathFormat);
}

}  // namespace game
