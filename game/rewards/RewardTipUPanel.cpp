/*
 * Plays one reward list from booking to credit, as a chain of timed steps. The show merges, books
 * and sorts the list, then Start2 leads to LayOut, either directly or through a box that
 * WaitForOpen and Open let the player tap. Claim sends the cells to their counters and schedules
 * the close for the longest flight. m_owed ties the chain together: it starts as the positive
 * amounts, Give takes each landing off it, and CloseAndCallBack credits what is left.
 */
#include "game/rewards/RewardTipUPanel.h"

#include <algorithm>
#include <limits>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "game/balls/effects/texts/FlyingCoin.h"
#include "game/balls/effects/texts/PopTxtCell.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/PopupSteps.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

namespace {
// FlyCoins adds a fixed 1.0 s to the flight time, which is ten launches 0.1 s apart; a change here
// needs that sum changed too.
constexpr int kCoins = 10;

// Allocated once and never freed, so the reference stays usable while other statics are destroyed
// at exit.
engine::Ref<RewardTipUPanel>& Live() {
    static auto* r = new engine::Ref<RewardTipUPanel>();
    return *r;
}
template <class T> engine::Ref<T> Part(engine::Component* self, const char* path) {
    return popup_steps::Part<T>(self, "RewardTipUPanel", path);
}
engine::Ref<engine::Transform> Place(engine::Component* self, const char* path) {
    return popup_steps::Place(self, "RewardTipUPanel", path);
}
using popup_steps::SetShown;
void PopIn(engine::Transform* t) {
    if (!t) return;
    TransformUIHelper::SetUniformScale(t, 0);
    engine::DOScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}
// The completion holds a Ref and tests it, since the transform may be gone by the time the tween
// ends.
void ShrinkAway(engine::Transform* t) {
    if (!t) return;
    engine::DOScale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([ref = engine::Ref<engine::Transform>(t)] {
        if (ref) engine::Tweens::Kill(ref.get());
    });
}
engine::Vector3 WorldOf(engine::Transform* t, engine::Vector3 fallback) { return t ? t->position() : fallback; }
}  // namespace

// Returns the popup already open, even in the middle of a claim, and opens a new one once m_closed
// is set. The result is null when there is no panel manager or popup layer.
RewardTipUPanel* RewardTipUPanel::Instance() {
    engine::Ref<RewardTipUPanel>& live = Live();
    if (live && !live->m_closed) return live.get();
    if (!PanelMgr::bCheckExist() || !UILayers::s_popPanel) {
        engine::Log::Error("RewardTipUPanel: no panel manager or popup layer to open in");
        return nullptr;
    }
    live = PanelMgr::Instance().ShowPanel<RewardTipUPanel>(UILayers::s_popPanel.get());
    // Awake does the same under the same flag, so the children are bound once, whichever of the
    // two comes first, and are there before a show uses them.
    if (live && !live->m_bInited) {
        live->m_bInited = true;
        live->InitUIComponents();
    }
    return live.get();
}

void RewardTipUPanel::ResetForTests() { Live().reset(); }

void RewardTipUPanel::Awake() {
    if (!m_bInited) {
        m_bInited = true;
        InitUIComponents();
    }
    BasePanel::Awake();
}

void RewardTipUPanel::InitUIComponents() {
    Img_Bg = Part<engine::Image>(this, "Img_Bg");
    Txt_Title = Part<engine::Text>(this, "Txt_Title");
    // Kept before any show overwrites the text, because Start2 falls back to it for an empty
    // title.
    if (Txt_Title) m_DefaultTitle = Txt_Title->text();
    Img_Title = Part<engine::Image>(this, "Img_Title");
    Obj_CoinStartFlyStart = Place(this, "Obj_Pos/Obj_CoinStartFlyStart");
    Obj_ItemFlyEnd = Place(this, "Obj_Pos/Obj_ItemFlyEnd");
    Obj_CoinEndPos = Place(this, "Obj_Pos/Obj_CoinEndPos");
    Obj_EnergyEndPos = Place(this, "Obj_Pos/Obj_EnergyEndPos");
    m_SpineBox = Part<engine::SkeletonGraphic>(this, "Obj_SpineBox");
    ExBtn_Claim = Part<ButtonEx>(this, "ExBtn_Claim");
    Txt_Open = Part<engine::Text>(this, "Txt_Open");
    Txt_Claim = Part<engine::Text>(this, "ExBtn_Claim/Txt_Claim");
    m_AdBut = Place(this, "ExBtn_Ad");
    engine::Log::Info("ExBtn_Claim");
    // Claim is the button's standing action; WaitForOpen swaps in Open for as long as a box waits
    // to be tapped.
    SetAction(&RewardTipUPanel::Claim);
}

void RewardTipUPanel::After(float seconds, std::function<void()> fn) {
    popup_steps::After(this, &RewardTipUPanel::m_closed, seconds, std::move(fn));
}

void RewardTipUPanel::SetAction(void (RewardTipUPanel::*step)()) {
    popup_steps::SetClick(ExBtn_Claim.get(), this, step);
}

// Call it right after the show: Start2 reads these values 0.01 s later. They matter just for a
// show with a box, and a scale of 0 or less means no jump.
RewardTipUPanel* RewardTipUPanel::SetJumpAnm(engine::Vector3 startPos, float startScale) {
    jumpStartPos = startPos;
    jumpStartScale = startScale;
    return this;
}

RewardTipUPanel* RewardTipUPanel::ShowRewardTipUIPanel(const std::vector<RewardItem>* rewards, const std::string& title,
                                                       const std::string& spineBoxName, const std::string&,
                                                       ItemNode* coinNode, EnergyNode* energyNode, Action onClose) {
    Show({});
    m_OnCallBack = std::move(onClose);
    // With nothing to show, the popup closes at once and the close action runs before this call
    // returns; nothing is booked.
    if (!rewards || rewards->empty()) {
        if (!rewards) engine::Log::Warning("RewardTipUPanel: no reward list; shown as an empty one");
        CloseAndCallBack();
        return this;
    }
    // Copies, one per id, sorted by id with the coins first.
    m_rewards.clear();
    // The merged entry keeps the Source of the first one seen. The sum is taken in 64 bits so that
    // the range check itself cannot overflow: 7:20 followed by 7:5 becomes 7:25.
    for (const RewardItem& r : *rewards) {
        auto same =
            std::find_if(m_rewards.begin(), m_rewards.end(), [&](const RewardItem& m) { return m.ItemID == r.ItemID; });
        const int64_t sum = same == m_rewards.end() ? 0 : static_cast<int64_t>(same->ItemValue) + r.ItemValue;
        if (same != m_rewards.end() && sum <= std::numeric_limits<int32_t>::max() &&
            sum >= std::numeric_limits<int32_t>::min())
            same->ItemValue = static_cast<int32_t>(sum);
        else m_rewards.push_back({r.ItemID, r.ItemValue, r.Source});
    }
    // Booked after the merge, so the pending amounts are those the cells will carry.
    ItemManager::Instance().AddCacheItemToMap(m_rewards);
    std::stable_sort(m_rewards.begin(), m_rewards.end(),
                     [](const RewardItem& a, const RewardItem& b) { return a.ItemID < b.ItemID; });
    auto coin = std::find_if(m_rewards.begin(), m_rewards.end(), [](const RewardItem& r) { return r.IsItem88888(); });
    // Moves the coin entry to the front and shifts those before it by one: sorted ids 20002,
    // 88888, 99999 become 88888, 20002, 99999.
    if (coin != m_rewards.end()) std::rotate(m_rewards.begin(), coin, coin + 1);
    m_owed.clear();
    // Zero and negative amounts are not owed, in line with Give, which ignores them.
    for (const RewardItem& r : m_rewards)
        if (r.ItemValue > 0) m_owed.push_back(r);
    m_TitleName = title;
    m_SpineBoxName = spineBoxName;
    m_CoinNode = coinNode;
    m_EnergyNode = energyNode;
    m_strAdSource.clear();
    m_bShowAdBut = false;
    // The flights aim at these places, so they are moved onto the caller's counters; without a
    // node the place stays where it was.
    if (coinNode && Obj_CoinEndPos) Obj_CoinEndPos->SetPosition(coinNode->m_vecIconPosition());
    if (energyNode && Obj_EnergyEndPos) Obj_EnergyEndPos->SetPosition(energyNode->m_vecIconPosition());
    if (m_AdBut) m_AdBut->gameObject()->SetActive(false);
    SetShown(ExBtn_Claim.get(), false);
    SetShown(m_SpineBox.get(), false);
    // Zero scale and zero alpha are the starting values for the tweens in Start2.
    if (Img_Title) TransformUIHelper::SetUniformScale(Img_Title->transform(), 0);
    TransformUIHelper::SetImageAlpha(Img_Bg.get(), 0);
    // The short delay lets a SetJumpAnm chained to this call take effect before Start2 reads the
    // jump values.
    After(0.01f, [this] { Start2(); });
    return this;
}

void RewardTipUPanel::Start2() {
    if (Img_Bg) engine::DOFade(Img_Bg.get(), 0.85f, 0.5f);
    if (Img_Title) engine::DOScale(Img_Title->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
    if (Txt_Title) Txt_Title->SetText(m_TitleName.empty() ? m_DefaultTitle : m_TitleName);
    if (!mIsHasBox()) {
        LayOut();
        return;
    }
    engine::SkeletonGraphic* box = m_SpineBox.get();
    if (box) {
        box->gameObject()->SetActive(true);
        // The box name doubles as the skin name. Skin and starting animation are set ahead of
        // Initialize, which builds the skeleton anew. A skin that cannot be found just logs a
        // warning, and the opening goes on.
        box->skeletonInstance().initialSkinName = m_SpineBoxName;
        box->skeletonInstance().startingAnimation.clear();
        box->Initialize(true);
        if (!box->valid() || !box->skeleton().SetSkin(m_SpineBoxName))
            engine::Log::Warning("RewardTipUPanel: no box skin \"" + m_SpineBoxName + "\"; the rewards still fly");
    }
    if (jumpStartScale > 0 && box) {
        engine::Transform* t = box->transform();
        // The resting place and scale are read before the jump start overwrites them, as they are
        // the targets of both tweens.
        const engine::Vector3 home = t->position();
        const engine::Vector3 scale = t->localScale();
        t->SetPosition(jumpStartPos);
        TransformUIHelper::SetUniformScale(t, jumpStartScale);
        engine::DOScale(t, scale, 0.5f);
        engine::DOJump(t, home, 1.6f, 1, 0.5f);
        // The tap is accepted 0.1 s before the 0.5 s jump ends.
        After(0.4f, [this] { WaitForOpen(); });
    } else {
        WaitForOpen();
    }
}

// One button serves both steps: here it carries Open under the Txt_Open prompt, with the claim
// label hidden. A null or invalid box skips the animation, but the player can still tap on to the
// rewards.
void RewardTipUPanel::WaitForOpen() {
    if (m_SpineBox && m_SpineBox->valid()) SkeletonAnimUtils::PlayAnimation(m_SpineBox.get(), "idle", true);
    SetShown(Txt_Open.get(), true);
    if (Txt_Open) PopIn(Txt_Open->transform());
    SetShown(ExBtn_Claim.get(), true);
    if (ExBtn_Claim) ExBtn_Claim->SetInteractable(true);
    SetShown(Txt_Claim.get(), false);
    SetAction(&RewardTipUPanel::Open);
}

void RewardTipUPanel::Open() {
    // Claim goes back on the button, which then stays hidden until LayOut brings it back, so the
    // box is opened by a single tap.
    SetAction(&RewardTipUPanel::Claim);
    SetShown(Txt_Open.get(), false);
    SetShown(ExBtn_Claim.get(), false);
    SetShown(Txt_Claim.get(), true);
    if (m_SpineBox && m_SpineBox->valid()) {
        m_SpineBox->state().SetAnimation(0, "open", false);
        m_SpineBox->state().AddAnimation(0, "opened", true, 0);
    }
    After(0.3f, [this] { LayOut(); });
}

void RewardTipUPanel::LayOut() {
    m_cells.clear();
    const bool boxed = mIsHasBox();
    if (boxed)
        if (engine::Transform* fx = transform()->Find("GameObject/Ef_BoxOpen_Ui")) fx->gameObject()->SetActive(true);
    // Rewards past the ninth get no cell; they stay in m_owed and are credited at the close.
    const int count = static_cast<int>(std::min<size_t>(m_rewards.size(), kMaxCells));
    const int n = std::max(count, 1);
    // The layout is picked by the number of cells: three rewards use "Frame/Pos3" with slots p0 to
    // p2. If the layout or a slot is missing, the cell sits at the popup's own position.
    engine::Transform* layout = transform()->Find("Frame/Pos" + std::to_string(n));
    if (!layout) engine::Log::Warning(engine::Format("RewardTipUPanel: no slot layout \"Frame/Pos{0}\"", n));
    for (int i = 0; i < count; ++i) {
        RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell();
        // A reward whose cell could not be spawned is still owed, so the close credits it.
        if (!cell) continue;
        cell->transform()->SetParent(transform(), true);
        engine::Transform* slot = layout ? layout->Find("p" + std::to_string(i)) : nullptr;
        cell->transform()->SetPosition(slot ? slot->position() : transform()->position());
        cell->transform()->SetLocalPosition(cell->transform()->localPosition() +
                                            engine::Vector3{0, boxed ? 0.0f : -80.0f, 0});
        cell->InitRewardItemCell(m_rewards[static_cast<size_t>(i)], kCellScale);
        cell->gameObject()->SetActive(false);
        engine::Ref<RewardItemCell> ref(cell);
        m_cells.push_back(ref);
        // Spreads the cells over 0.3 s, each in the middle of its share: three cells appear at
        // 0.05, 0.15 and 0.25 s.
        After(0.3f / static_cast<float>(n) * (static_cast<float>(i) + 0.5f), [this, ref] { ShowCell(ref); });
    }
    After(0.5f, [this] {
        SetShown(ExBtn_Claim.get(), true);
        // The button shows at 0.5 s but takes no tap until 0.7 s. By then the last of nine cells,
        // shown at about 0.28 s with a 0.3 s move, has reached its slot, so the cells can leave
        // the mask and a claim may start.
        if (ExBtn_Claim) ExBtn_Claim->SetInteractable(false);
        SetShown(Txt_Claim.get(), true);
        if (Txt_Claim) PopIn(Txt_Claim->transform());
        After(0.2f, [this] {
            if (ExBtn_Claim) ExBtn_Claim->SetInteractable(true);
            m_claimable = true;
            for (auto& cell : m_cells)
                if (cell) cell->transform()->SetParent(transform(), true);
        });
    });
}

void RewardTipUPanel::ShowCell(const engine::Ref<RewardItemCell>& cell) {
    if (!cell) return;
    cell->gameObject()->SetActive(true);
    engine::Transform* t = cell->transform();
    if (mIsHasBox()) {
        if (engine::Transform* mask = transform()->Find("GameObject/Mask")) t->SetParent(mask, true);
        // Read before the cell is put at the box; the slot position would otherwise be lost and
        // the move would have no distance to cover.
        const engine::Vector3 home = t->position();
        if (m_SpineBox) t->SetPosition(m_SpineBox->transform()->position());
        engine::DOMove(t, home, 0.3f).SetEase(engine::Ease::OutBack);
    }
    engine::DOPunchScale(t, {0.4f, 0.4f, 0.4f}, 0.4f, 1, 1).SetEase(engine::Ease::OutBack);
    After(0.1f, [cell] {
        if (!cell) return;
        if (engine::Transform* fx = UIEffectSpawner::Spawn(UIEffectSpawner::szWpgx, cell->transform(), {}, 1.4f))
            fx->SetAsFirstSibling();
    });
}

void RewardTipUPanel::Claim() {
    if (!isClaimable()) return;
    // Set at once, so a second tap during the flights fails isClaimable and cannot start them
    // again.
    m_claimed = true;
    if (ExBtn_Claim) {
        ExBtn_Claim->SetInteractable(false);
        ShrinkAway(ExBtn_Claim->transform());
    }
    if (Img_Title) ShrinkAway(Img_Title->transform());
    if (m_AdBut) ShrinkAway(m_AdBut.get());
    if (m_SpineBox) ShrinkAway(m_SpineBox->transform());
    if (Img_Bg) engine::DOFade(Img_Bg.get(), 0.0f, 0.2f);
    // Waits out the 0.2 s shrink. FlyItems must run ahead of FlyCoins, because it records where
    // the coin cell stands and FlyCoins gives that cell back.
    After(0.2f, [this] {
        const float items = FlyItems();
        const float energy = FlyEnergy();
        const float coins = FlyCoins();
        // The close waits for the longest of the three. If no cell flies, all three are 0 and the
        // close credits the whole list without delay.
        After(std::max({items, energy, coins}), [this] { CloseAndCallBack(); });
    });
}

// Takes a landing off what is owed before crediting it, so that the close pays just the rest: of
// 25 owed, a share of 3 leaves 22. The min keeps the owed amount from going below zero.
void RewardTipUPanel::Give(int32_t id, int32_t amount, const std::string& source) {
    if (amount <= 0) return;
    for (RewardItem& o : m_owed)
        if (o.ItemID == id) {
            o.ItemValue -= std::min(o.ItemValue, amount);
            break;
        }
    ItemManager::Instance().GiveCacheItem(id, amount, source);
}

void RewardTipUPanel::Forget(RewardItemCell* cell) {
    // Off the list before it returns to the pool, or the close would despawn the same cell a
    // second time.
    std::erase_if(m_cells, [cell](const engine::Ref<RewardItemCell>& c) { return c.get() == cell; });
    PoolRegistry::Despawn(cell);
}

float RewardTipUPanel::FlyItems() {
    for (auto& cell : m_cells)
        if (cell && cell->reward().IsItem88888()) {
            // Done ahead of the early return below, so a list of coins alone also gets its start
            // place.
            if (Obj_CoinStartFlyStart) Obj_CoinStartFlyStart->SetPosition(cell->transform()->position());
            engine::Transform* t = cell->transform();
            engine::DOScale(t, 0.0f, 0.1f).SetEase(engine::Ease::InBack).OnComplete([cell] {
                if (!cell) return;
                cell->gameObject()->SetActive(false);
                TransformUIHelper::SetUniformScale(cell->transform(), 1);
            });
            break;
        }
    std::vector<engine::Ref<RewardItemCell>> items;
    for (auto& cell : m_cells)
        if (cell && ItemsIsPropItem(cell->reward().ItemID)) items.push_back(cell);
    if (items.empty()) return 0;
    const engine::Vector3 target = WorldOf(Obj_ItemFlyEnd.get(), transform()->position());
    for (size_t j = 0; j < items.size(); ++j) {
        After(0.1f * static_cast<float>(j), [this, cell = items[j], target] {
            if (!cell) return;
            engine::Transform* t = cell->transform();
            // Stops whatever tween from the cell's appearance still runs, so it does not compete
            // with the flight.
            engine::Tweens::Kill(t);
            engine::DOPunchScale(t, {0.1f, 0.1f, 0.1f}, 0.4f, 1, 1).OnComplete([this, cell, target] {
                if (!cell) return;
                engine::DOMove(cell->transform(), target, 0.8f).SetEase(engine::Ease::InBack).OnComplete([this, cell] {
                    if (!cell) return;
                    // Copied first, because Forget hands the cell back to the pool.
                    const RewardItem r = cell->reward();
                    engine::Tweens::Kill(cell->transform());
                    Give(r.ItemID, r.ItemValue, r.Source);
                    Forget(cell.get());
                    if (Obj_ItemFlyEnd)
                        UIHelper::PunchWithEffect(Obj_ItemFlyEnd.get(), UIEffectSpawner::szWpgx, Obj_ItemFlyEnd.get(),
                                                  {});
                });
            });
        });
    }
    // Punch and move take 1.2 s. With three items the last starts at 0.2 s and lands at 1.4 s, and
    // the 1.5 s returned puts the close after it.
    return 0.8f + 0.4f + 0.1f * static_cast<float>(items.size());
}

// Same staggered pattern as FlyItems, but a cell swells to 1.2 for 0.4 s, then shrinks back while
// it moves for 0.8 s. Two cells land by 1.3 s and 1.4 s is returned.
float RewardTipUPanel::FlyEnergy() {
    std::vector<engine::Ref<RewardItemCell>> cells;
    for (auto& cell : m_cells)
        if (cell && (cell->reward().ItemID == 99999 || cell->reward().ItemID == 30001)) cells.push_back(cell);
    if (cells.empty()) return 0;
    const engine::Vector3 target = WorldOf(Obj_EnergyEndPos.get(), transform()->position());
    for (size_t j = 0; j < cells.size(); ++j) {
        After(0.1f * static_cast<float>(j), [this, cell = cells[j], target] {
            if (!cell) return;
            engine::Transform* t = cell->transform();
            engine::Tweens::Kill(t);
            engine::DOScale(t, 1.2f, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([this, cell, target] {
                if (!cell) return;
                engine::DOScale(cell->transform(), 1.0f, 0.8f).SetEase(engine::Ease::InExpo);
                engine::DOMove(cell->transform(), target, 0.8f).SetEase(engine::Ease::InExpo).OnComplete([this, cell] {
                    if (!cell) return;
                    const RewardItem r = cell->reward();
                    engine::Tweens::Kill(cell->transform());
                    Give(r.ItemID, r.ItemValue, r.Source);
                    Forget(cell.get());
                    // The caller's counter plays its own animation; without one, an effect marks
                    // the end place.
                    if (m_EnergyNode) m_EnergyNode->PlayAddCacheAni();
                    else if (Obj_EnergyEndPos)
                        UIEffectSpawner::Spawn(UIEffectSpawner::szWpgx, Obj_EnergyEndPos.get(), {}, 1.4f);
                });
            });
        });
    }
    return 1.2f + 0.1f * static_cast<float>(cells.size());
}

float RewardTipUPanel::FlyCoins() {
    auto it = std::find_if(m_cells.begin(), m_cells.end(),
                           [](const engine::Ref<RewardItemCell>& c) { return c && c->reward().IsItem88888(); });
    if (it == m_cells.end()) return 0;
    RewardItemCell* cell = it->get();
    // Copied because the cell goes back to the pool before the coins fly; from here on they need
    // just the amount and the source.
    const RewardItem reward = cell->reward();
    engine::Tweens::Kill(cell->transform());
    Forget(cell);
    if (reward.ItemValue <= 0) return 0;
    const engine::Vector3 start = WorldOf(Obj_CoinStartFlyStart.get(), transform()->position());
    // Without an end place the coins fly to their own start, and the shares are credited all the
    // same.
    const engine::Vector3 end = WorldOf(Obj_CoinEndPos.get(), start);
    for (int i = 0; i < kCoins; ++i) {
        // The first coins carry the remainder, so the shares add up exactly: 25 gives five coins
        // of 3 and five of 2. With 3, seven coins carry 0, which Give ignores.
        const int32_t share = reward.ItemValue / kCoins + (i < reward.ItemValue % kCoins ? 1 : 0);
        After(0.1f * static_cast<float>(i), [this, share, start, end, source = reward.Source] {
            // Holds the popup by Ref and tests it, since the coin runs this after its flight and
            // the popup may be gone by then.
            auto land = [self = engine::Ref<RewardTipUPanel>(this), share, end, source] {
                if (!self) return;
                self->Give(88888, share, source);
                if (self->m_CoinNode) self->m_CoinNode->PlayAddCacheAni();
                else if (self->Obj_CoinEndPos)
                    UIEffectSpawner::Spawn(UIEffectSpawner::szJinBGlow, self->Obj_CoinEndPos.get(), end, 1);
            };
            FlyingCoin* coin = CommonUiSpawner::SpawnFlyingCoin();
            // With no coin to fly, the share is credited at its launch time instead of being
            // dropped.
            if (!coin) {
                land();
                return;
            }
            coin->transform()->SetParent(transform(), true);
            coin->PlayCoinImgAni(start, end, land);
        });
    }
    if (PopTxtCell* pop = CommonUiSpawner::SpawnPopTxtCell()) {
        pop->transform()->SetParent(transform(), true);
        pop->PlayPopCoinAni(start, reward.ItemValue, kCoins, 0.1f);
    }
    // The tenth coin starts at 0.9 s, so it lands 0.1 s before the time returned.
    return FlyingCoin::kFlightTime + 1.0f;
}

void RewardTipUPanel::CloseAndCallBack() {
    if (m_closed) return;
    // Set first: it blocks a second close and makes Instance open a new popup, so the close action
    // can show another list.
    m_closed = true;
    // Covers rewards that had no cell or did not land; for a list that landed in full, nothing is
    // left here.
    for (const RewardItem& o : m_owed)
        if (o.ItemValue > 0) ItemManager::Instance().GiveCacheItem(o.ItemID, o.ItemValue, o.Source);
    m_owed.clear();
    for (auto& cell : m_cells)
        if (cell) PoolRegistry::Despawn(cell.get());
    m_cells.clear();
    // Closing may destroy this popup at once (outside a frame): nothing of it is used after.
    Action done = std::move(m_OnCallBack);
    m_OnCallBack = nullptr;
    ClosePanel();
    if (done) done();
}

}  // namespace game
