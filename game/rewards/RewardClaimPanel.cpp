/*
 * Runs the one reward popup: it books rewards in ItemManager, shows them as cells or as a box that
 * opens, and credits each amount when its cell or coins land after the claim. A show starts
 * through StartList or StartExtra, moves on through delayed steps, waits for a click or a granted
 * ad, and ends in CloseAndCallBack. A show asked for while another is up joins a first-in,
 * first-out queue that the close drains. m_owed is the ledger that ties it together: booking fills
 * it, landings lower it, and closing pays what remains. Caller setters write through
 * m_setterTarget, which points at the live show or at the newest queued one.
 */
#include "game/rewards/RewardClaimPanel.h"

#include <algorithm>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/skeleton/BoneFollower.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UIUtility.h"
#include "game/balls/effects/texts/FlyingCoin.h"
#include "game/balls/effects/texts/PopTxtCell.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/ConfigValueParser.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/PopupSteps.h"
#include "game/rewards/ads/AdButClick.h"
#include "game/rewards/ads/LoadingAdUIPanel.h"
#include "game/rewards/ads/RewardAdHooks.h"
#include "game/ui/UIHelper.h"
#include "game/ui/effects/UIEffectSpawner.h"
#include "game/ui/rewards/RewardItemCell.h"

namespace game {

namespace {
constexpr const char* kPanelName = "RewardClaimPanel";
// The number of coins a coin reward is split into, and so also the divisor for the share that each
// one credits.
constexpr int kCoins = 10;
enum Kind { kCoinKind = 0, kEnergyKind = 1, kItemKind = 2 };

// The reference is allocated once and left undeleted, so no destructor of it runs at program exit,
// when engine objects may already be gone.
engine::Ref<RewardClaimPanel>& LiveInstance() {
    static auto* r = new engine::Ref<RewardClaimPanel>();
    return *r;
}

// The kind decides which flight takes a cell. Gold is tested before energy, and an id that is
// neither falls through to the prop flight.
int KindOf(int32_t id) {
    if (RewardClaimPanel::ItemsIsGoldItem(id)) return kCoinKind;
    return RewardClaimPanel::ItemsIsEnergyItem(id) ? kEnergyKind : kItemKind;
}

template <class T> engine::Ref<T> Part(engine::Component* self, const char* path) {
    return popup_steps::Part<T>(self, "RewardClaimPanel", path);
}
engine::Ref<engine::Transform> Place(engine::Component* self, const char* path) {
    return popup_steps::Place(self, "RewardClaimPanel", path);
}
using popup_steps::SetShown;
// Adds a Transform version to the overloads brought in from popup_steps, with null accepted
// because a child may not be bound.
void SetShown(engine::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
// Scale 0, then 1 over 0.2 s with OutBack.
void PopIn(engine::Transform* t) {
    if (!t) return;
    TransformUIHelper::SetUniformScale(t, 0);
    engine::DOScale(t, 1.0f, 0.2f).SetEase(engine::Ease::OutBack);
}
// The completion callback holds a reference, not the raw pointer, because the transform may be
// destroyed during the 0.2 s. Killing the tweens at the end also stops other tweens still running
// on it.
void ShrinkAway(engine::Transform* t) {
    if (!t) return;
    engine::DOScale(t, 0.0f, 0.2f).SetEase(engine::Ease::InBack).OnComplete([ref = engine::Ref<engine::Transform>(t)] {
        if (ref) engine::Tweens::Kill(ref.get());
    });
}
// Compares the squared length, so the limit of 1e-10 means a vector shorter than 0.00001. The
// position setters use this to read a zero vector as "leave the node where it is".
bool IsZero(engine::Vector3 v) { return v.x * v.x + v.y * v.y + v.z * v.z < 1e-10f; }
engine::Vector3 WorldOf(engine::Transform* t, engine::Vector3 fallback) { return t ? t->position() : fallback; }

// The queue owns its entries through raw pointers: RunNextHeld moves the front one into a
// unique_ptr, and ResetForTests deletes the rest.
std::deque<RewardClaimPanel::HeldShow*>& Held() {
    static auto* q = new std::deque<RewardClaimPanel::HeldShow*>();
    return *q;
}
}  // namespace

// --- the one popup -------------------------------------------------------------

RewardClaimPanel* RewardClaimPanel::Instance() {
    // A popup that is closed but not yet destroyed still fills the reference, so the m_bClosed
    // test is what makes a new one open. The result is null when there is no panel manager or
    // popup layer, and callers have to check for that.
    engine::Ref<RewardClaimPanel>& live = LiveInstance();
    if (live && !live->m_bClosed) return live.get();
    if (!PanelMgr::bCheckExist() || !UILayers::s_popPanel) {
        engine::Log::Error("RewardClaimPanel: no panel manager or popup layer to open in");
        return nullptr;
    }
    RewardClaimPanel* panel = PanelMgr::Instance().ShowPanel<RewardClaimPanel>(UILayers::s_popPanel.get());
    live = panel;
    if (panel) panel->BindChildren();
    return panel;
}

// Unlike Instance, this opens nothing: it gives null unless a show is running right now.
RewardClaimPanel* RewardClaimPanel::Current() {
    RewardClaimPanel* live = LiveInstance().get();
    return live && live->m_bOnShow && !live->m_bClosed ? live : nullptr;
}

size_t RewardClaimPanel::HeldShows() { return Held().size(); }

// Forgets the live popup without closing it, so no callback runs and nothing owed is credited
// here.
void RewardClaimPanel::ResetForTests() {
    LiveInstance().reset();
    for (HeldShow* h : Held()) delete h;
    Held().clear();
}

void RewardClaimPanel::Awake() {
    BindChildren();
    BasePanel::Awake();
}

void RewardClaimPanel::OnDestroy() {
    m_cells.clear();
    BasePanel::OnDestroy();
}

// Awake, Instance and both start methods call this, so the children are bound whichever comes
// first. The flag makes the later calls do nothing.
void RewardClaimPanel::BindChildren() {
    if (m_bInited) return;
    m_bInited = true;
    InitUIComponents();
}

void RewardClaimPanel::InitUIComponents() {
    Img_Bg = Part<engine::Image>(this, "Img_Bg");
    Txt_Title = Part<engine::Text>(this, "Txt_Title");
    // Must be read before a show writes its own title, because this text is the fallback for shows
    // that come with an empty one.
    if (Txt_Title) m_DefaultTitle = Txt_Title->text();
    Img_Title = Part<engine::Image>(this, "Img_Title");
    Tran_Energy = Place(this, "TransEnergyNodel");
    Tran_EnergyEnd = Place(this, "TransEnergyNodel/ImgIcon");
    if (Tran_Energy) m_EnergyNode = Tran_Energy->gameObject()->GetOrAddComponent<EnergyNode>();
    Tran_Item = Place(this, "TransItemNode");
    Tran_CoinEnd = Place(this, "TransItemNode/Image");
    if (Tran_Item) m_ItemNode = Tran_Item->gameObject()->GetOrAddComponent<ItemNode>();
    Tran_CoinStartFlyStart = Place(this, "Obj_Pos/Obj_CoinStartFlyStart");
    Tran_ItemFlyEnd = Place(this, "Obj_Pos/Obj_ItemFlyEnd");
    Tran_ItemShowCenter = Place(this, "Obj_Pos/Obj_ItemShowCenter");
    Tran_RewardExFlyEnd = Place(this, "Obj_Pos/Obj_RewardExFlyEnd");
    m_SpineBox = Part<engine::SkeletonGraphic>(this, "Obj_SpineBox");
    m_SpineLiHe = Part<engine::SkeletonGraphic>(this, "Obj_SpineLiHe");
    ExBtn_Claim = Part<ButtonEx>(this, "ExBtn_Claim");
    Txt_Open = Part<engine::Text>(this, "Txt_Open");
    Txt_Claim = Part<engine::Text>(this, "ExBtn_Claim/Txt_Claim");
    if (engine::Transform* ad = Place(this, "ExBtn_Ad").get()) {
        m_AdBut = ad->gameObject()->GetOrAddComponent<AdButClick>();
        // The handler checks a reference so that a click arriving after the popup is destroyed
        // does nothing.
        m_AdBut->InitAdButEvent([ref = engine::Ref<RewardClaimPanel>(this)] {
            if (ref) ref->OnAdButClick();
        });
    }
    Tran_SkeletonRoot = Place(this, "Frame/SkeletonRoot");
    Tran_SkeletonRoot_LiHe = Place(this, "Frame/SkeletonRoot_LiHe");
    Tran_RewardEx = Place(this, "Obj_RewardEx");
    Tran_Ef_backGlow_Ui = Place(this, "Obj_RewardEx/Ef_backGlow_Ui");
    ImgIcon = Part<engine::Image>(this, "Obj_RewardEx/ImgIcon");
    Txt_Des = Part<engine::Text>(this, "Txt_Des");
    Tran_BoxFollower = Place(this, "GameObject");
    engine::Log::Info("ExBtn_Claim");
    // ClaimRewards is the button's normal action; WaitForBoxOpen swaps it for the opening step
    // while a box is shut.
    SetClaimAction(&RewardClaimPanel::ClaimRewards);
}

// --- predicates ------------------------------------------------------------------

bool RewardClaimPanel::IsHasChest() const { return m_SpineBoxName.find("bx") != std::string::npos; }

// The chest wins when a name holds both marks, so at most one of the two box kinds applies to a
// show.
bool RewardClaimPanel::IsHasLiHe() const { return !IsHasChest() && m_SpineBoxName.find("lh") != std::string::npos; }

// The ad button is offered only for sources listed in NeedADDouble. With no config loaded the
// answer is no.
bool RewardClaimPanel::IsPopADBtn() const {
    const auto ab = ConfigRegistry::GetABTestConfig();
    if (!ab) return false;
    return std::find(ab->NeedADDouble.begin(), ab->NeedADDouble.end(), m_Source) != ab->NeedADDouble.end();
}

// m_bClaimable turns true only once the claim button has been enabled at the end of the entrance.
// Together with the other two flags it keeps a claim from running early, twice or after the close.
bool RewardClaimPanel::isClaimable() const { return m_bClaimable && !m_bClaimed && !m_bClosed; }

// --- shows -------------------------------------------------------------------------

RewardClaimPanel* RewardClaimPanel::ShowRewardTipUIPanel(const std::vector<RewardItem>* rewards,
                                                         const std::string& title, const std::string& spineBoxName,
                                                         const std::string& source, Action onClose) {
    if (!rewards) engine::Log::Warning("RewardClaimPanel: no reward list; shown as an empty one");
    std::vector<RewardItem> copy = rewards ? *rewards : std::vector<RewardItem>{};
    // While another show is up the rewards are booked at once but shown later. The last field of
    // the held entry, true, records this so that StartList does not book them a second time.
    if (m_bOnShow && !m_bClosed) {
        ItemManager::Instance().AddCacheItemToMap(copy);
        auto* held =
            new HeldShow{false, std::move(copy), title, spineBoxName, source, {}, std::move(onClose), {}, {}, {}, true};
        Held().push_back(held);
        // Setters chained onto the returned pointer now describe the waiting show and leave the
        // one on screen alone.
        m_setterTarget = &held->placement;
        m_heldTarget = held;
        engine::Log::Info("RewardClaimPanel: a list is on show; this one waits for its close");
        return this;
    }
    StartList(std::move(copy), title, spineBoxName, source, std::move(onClose));
    return this;
}

// Parses the text form and passes it to the list version. Text that yields no reward is still
// shown, as an empty list, so onClose gets its call.
RewardClaimPanel* RewardClaimPanel::ShowRewardTipUIPanel(const std::string& rewards, const std::string& title,
                                                         const std::string& spineBoxName, const std::string& source,
                                                         Action onClose) {
    const std::vector<RewardItem> list = ConfigValueParser::ParseRewardList(rewards, source);
    if (list.empty() && !rewards.empty())
        engine::Log::Warning("RewardClaimPanel: no reward in \"" + rewards + "\"; shown as an empty list");
    return ShowRewardTipUIPanel(&list, title, spineBoxName, source, std::move(onClose));
}

// Shows a single named reward that has no amount: it books nothing and credits nothing, so the
// queued entry carries only names, the placement and the callback.
RewardClaimPanel* RewardClaimPanel::ShowRewardExTipUIPanel(const std::string& rewardName, const std::string& title,
                                                           Action onClose) {
    if (m_bOnShow && !m_bClosed) {
        auto* held = new HeldShow{true, {}, title, {}, {}, rewardName, std::move(onClose), {}, {}, {}};
        Held().push_back(held);
        m_setterTarget = &held->placement;
        m_heldTarget = held;
        return this;
    }
    StartExtra(rewardName, title, std::move(onClose));
    return this;
}

// Prepares a list show: resets the setters to the live placement, merges and books the rewards,
// fills the ledger and hides the parts. A true value for booked means the amounts were already
// booked when the show was queued.
void RewardClaimPanel::StartList(std::vector<RewardItem> rewards, const std::string& title, const std::string& boxName,
                                 const std::string& source, Action onClose, bool booked) {
    BindChildren();
    Show({});
    m_bOnShow = true;
    m_setterTarget = &m_live;
    m_heldTarget = nullptr;
    m_OnCallBack = std::move(onClose);
    m_Source = source;
    // An empty list is not displayed. The popup closes, and the callback runs before this method
    // returns.
    if (rewards.empty()) {
        CloseAndCallBack();
        return;
    }
    // One entry per id, so that every booked amount has a cell to land with.
    std::vector<RewardItem> merged;
    for (const RewardItem& r : rewards) {
        auto same =
            std::find_if(merged.begin(), merged.end(), [&](const RewardItem& m) { return m.ItemID == r.ItemID; });
        // Adding in 64 bits lets the range test see a sum that would overflow 32 bits:
        // 2,000,000,000 + 500,000,000 is above 2,147,483,647. For ordinary amounts, 3 and 4 of one
        // id become a single entry of 7, which keeps the Source of the first.
        const int64_t sum = same == merged.end() ? 0 : static_cast<int64_t>(same->ItemValue) + r.ItemValue;
        if (same != merged.end() && sum <= std::numeric_limits<int32_t>::max() &&
            sum >= std::numeric_limits<int32_t>::min()) {
            same->ItemValue = static_cast<int32_t>(sum);
            continue;
        }
        if (same != merged.end())
            engine::Log::Warning(
                engine::Format("RewardClaimPanel: item {0} would pass a 32-bit amount; kept apart", r.ItemID));
        merged.push_back(r);
    }
    m_rewards = std::move(merged);
    if (!booked) ItemManager::Instance().AddCacheItemToMap(m_rewards);
    SortRewardList();
    m_TitleName = title;
    m_SpineBoxName = boxName;
    // Built from the merged list, after m_Source is set, since CreditSource falls back to it.
    // Entries of zero or less are left out because there is nothing to credit for them.
    m_owed.clear();
    for (const RewardItem& r : m_rewards)
        if (r.ItemValue > 0) m_owed.push_back({r.ItemID, r.ItemValue, CreditSource(r)});

    if (m_ItemNode) m_ItemNode->InitItemNode({std::string(kPanelName), int32_t{88888}});
    if (m_EnergyNode) m_EnergyNode->Init(kPanelName);
    // Everything starts hidden, the title at scale 0 and the background transparent, so that the
    // entrance steps can bring the parts in one by one.
    SetShown(Tran_Item.get(), false);
    SetShown(Tran_Energy.get(), false);
    if (m_AdBut) SetShown(m_AdBut.get(), false);
    SetShown(ExBtn_Claim.get(), false);
    SetShown(m_SpineBox.get(), false);
    SetShown(m_SpineLiHe.get(), false);
    if (Img_Title) TransformUIHelper::SetUniformScale(Img_Title->transform(), 0);
    TransformUIHelper::SetImageAlpha(Img_Bg.get(), 0);
    // The short delay lets the caller chain setters onto the returned pointer first. StartShow
    // then reads the placement they wrote to m_live.
    After(0.01f, [this] { StartShow(); });
}

// Takes the same opening steps as StartList but leaves the reward list and the ledger untouched.
// An empty name closes and calls back at once.
void RewardClaimPanel::StartExtra(const std::string& rewardName, const std::string& title, Action onClose) {
    BindChildren();
    Show({});
    m_bOnShow = true;
    m_setterTarget = &m_live;
    m_heldTarget = nullptr;
    m_OnCallBack = std::move(onClose);
    if (rewardName.empty()) {
        CloseAndCallBack();
        return;
    }
    m_RewardName = rewardName;
    m_TitleName = title;
    if (m_ItemNode) m_ItemNode->InitItemNode({std::string(kPanelName), int32_t{88888}});
    if (m_EnergyNode) m_EnergyNode->Init(kPanelName);
    SetShown(Tran_Item.get(), false);
    SetShown(Tran_Energy.get(), false);
    After(0.01f, [this] { StartRewardExShow(); });
}

// Orders by id and then puts the coin entry first, so ids 3 and 5 with a coin end up as coin, 3,
// 5. The front matters twice: without a box PlayJumpIn shows only the first reward, and
// LayOutRewardCells drops those past kMaxCells.
void RewardClaimPanel::SortRewardList() {
    std::stable_sort(m_rewards.begin(), m_rewards.end(),
                     [](const RewardItem& a, const RewardItem& b) { return a.ItemID < b.ItemID; });
    auto coin = std::find_if(m_rewards.begin(), m_rewards.end(), [](const RewardItem& r) { return r.IsItem88888(); });
    // Rotating only the range up to the coin moves it to the front and keeps the others in order,
    // which a plain swap would not.
    if (coin != m_rewards.end()) std::rotate(m_rewards.begin(), coin, coin + 1);
}

// --- setters ---------------------------------------------------------------------

RewardClaimPanel* RewardClaimPanel::SetJumpAnm(engine::Vector3 startPos, float startScale) {
    // Like the other placement setters, this writes to whichever show the last request made, live
    // or waiting, and returns the popup for chaining.
    m_setterTarget->jumpStartPos = startPos;
    m_setterTarget->jumpStartScale = startScale;
    return this;
}

RewardClaimPanel* RewardClaimPanel::SetCoinPos(engine::Vector3 pos, bool isShow) {
    // A zero position leaves the node in place but still applies isShow, so a caller can hide the
    // counter without moving it.
    m_setterTarget->moveCoin = !IsZero(pos);
    m_setterTarget->coinPos = pos;
    m_setterTarget->showCoin = isShow;
    return this;
}

RewardClaimPanel* RewardClaimPanel::SetEnergyPos(engine::Vector3 pos, bool isShow) {
    m_setterTarget->moveEnergy = !IsZero(pos);
    m_setterTarget->energyPos = pos;
    m_setterTarget->showEnergy = isShow;
    return this;
}

RewardClaimPanel* RewardClaimPanel::SetPropPos(engine::Vector3 pos) {
    m_setterTarget->moveProp = !IsZero(pos);
    m_setterTarget->propPos = pos;
    return this;
}

RewardClaimPanel* RewardClaimPanel::SetRewardExPos(engine::Vector3 pos) {
    m_setterTarget->moveRewardEx = !IsZero(pos);
    m_setterTarget->rewardExPos = pos;
    return this;
}

RewardClaimPanel* RewardClaimPanel::SetBoxPath(const std::string& skeletonDataPath, const std::string& skinName) {
    // A missing asset is logged and the current skeleton kept, so a bad path costs only the custom
    // look.
    if (!engine::Resources::Exists<engine::SkeletonData>(skeletonDataPath)) {
        engine::Log::Error("无法加载新的资源，请检查路径是否正确！ (" + skeletonDataPath + ")");
        return this;
    }
    // For a waiting show the choice is only recorded; loading it now would change the box of the
    // show on screen.
    if (m_heldTarget) {
        m_heldTarget->skeletonPath = skeletonDataPath;
        m_heldTarget->skinName = skinName;
        return this;
    }
    if (m_SpineBox) {
        m_SpineBox->skeletonInstance().dataPath = skeletonDataPath;
        m_SpineBox->skeletonInstance().initialSkinName = skinName;
        m_SpineBox->Initialize(true);
    }
    m_SpineBoxName = skinName;
    return this;
}

// Moves only the nodes whose position was given. The coin and energy targets are children of the
// nodes moved here, so the flights end at the new place as well.
void RewardClaimPanel::ApplyPlacement() {
    const Placement& p = m_live;
    if (p.moveCoin && Tran_Item) Tran_Item->SetPosition(p.coinPos);
    if (p.moveEnergy && Tran_Energy) Tran_Energy->SetPosition(p.energyPos);
    if (p.moveProp && Tran_ItemFlyEnd) Tran_ItemFlyEnd->SetPosition(p.propPos);
    if (p.moveRewardEx && Tran_RewardExFlyEnd) Tran_RewardExFlyEnd->SetPosition(p.rewardExPos);
}

// --- timing helpers ----------------------------------------------------------------

void RewardClaimPanel::After(float seconds, std::function<void()> fn) {
    // Callers capture a raw this in their callbacks, so delayed steps have to go through here,
    // where the helper receives the popup and its closed flag along with the callback.
    popup_steps::After(this, &RewardClaimPanel::m_bClosed, seconds, std::move(fn));
}

// One button serves two steps, opening the box and claiming, and this switches between them.
void RewardClaimPanel::SetClaimAction(void (RewardClaimPanel::*step)()) {
    popup_steps::SetClick(ExBtn_Claim.get(), this, step);
}

// Gives null both for a show without a box and for one whose graphic is not bound, so callers test
// the result even when IsHasBox is true.
engine::SkeletonGraphic* RewardClaimPanel::Box() const {
    if (IsHasChest()) return m_SpineBox.get();
    return IsHasLiHe() ? m_SpineLiHe.get() : nullptr;
}

// Loads the box skeleton with the skin named by m_SpineBoxName and ties the follower node to it.
// Failures are only logged, because the claim and the credits do not depend on the box.
void RewardClaimPanel::PrepareBox(engine::SkeletonGraphic* box) {
    if (!box) {
        engine::Log::Warning("RewardClaimPanel: no box graphic for \"" + m_SpineBoxName + "\"");
        return;
    }
    box->gameObject()->SetActive(true);
    box->skeletonInstance().initialSkinName = m_SpineBoxName;
    // Cleared before Initialize so that no preset animation starts; the steps that follow choose
    // the animation themselves.
    box->skeletonInstance().startingAnimation.clear();
    box->Initialize(true);
    if (!box->valid()) {
        engine::Log::Warning("RewardClaimPanel: the box skeleton is missing; the rewards still fly");
        return;
    }
    if (!box->skeleton().SetSkin(m_SpineBoxName))
        engine::Log::Warning("RewardClaimPanel: the box has no skin \"" + m_SpineBoxName + "\"");
    if (Tran_BoxFollower)
        if (auto* follower = Tran_BoxFollower->gameObject()->GetComponent<engine::BoneFollower>()) {
            // Boxed cells are parented under this follower's Mask child, so following the bone
            // "box" carries them along with the skeleton.
            follower->boneName = "box";
            follower->SetSkeleton(box);
        }
}

// A reward's own source wins, and the source of the show stands in only where the reward has none.
std::string RewardClaimPanel::CreditSource(const RewardItem& reward) const {
    return reward.Source == RewardItem::kUnknownSource ? m_Source : reward.Source;
}

// The way landed amounts reach ItemManager. It first lowers the matching ledger entry, so the
// close does not pay the same amount again: with 20 owed, a landing of 2 leaves 18 for
// CloseAndCallBack.
void RewardClaimPanel::Credit(int32_t id, int32_t amount, const std::string& source) {
    if (amount <= 0) return;
    for (Owed& o : m_owed) {
        if (o.id != id || o.amount <= 0) continue;
        // Taking the smaller of the two keeps the entry from going below zero.
        const int64_t take = std::min<int64_t>(o.amount, amount);
        o.amount -= take;
        break;
    }
    ItemManager::Instance().GiveCacheItem(id, amount, source);
}

void RewardClaimPanel::CloseAndCallBack() {
    // The flag makes a second close do nothing. It is set before the callback runs, so a callback
    // that asks for a new show gets a fresh popup from Instance instead of this one.
    if (m_bClosed) return;
    m_bClosed = true;
    m_bOnShow = false;
    // What was booked and did not land is credited now, before the caller hears back.
    for (const Owed& o : m_owed)
        if (o.amount > 0) ItemManager::Instance().GiveCacheItem(o.id, static_cast<int32_t>(o.amount), o.source);
    m_owed.clear();
    // Cells still on show belong to their pool, not to this popup.
    for (auto& cell : m_cells)
        if (cell) PoolRegistry::Despawn(cell.get());
    m_cells.clear();
    // Closing may destroy this popup at once (outside a frame): nothing of it is used after.
    Action done = std::move(m_OnCallBack);
    // The callback now lives in a local variable, so it can still be called after ClosePanel has
    // destroyed the popup.
    m_OnCallBack = nullptr;
    ClosePanel();
    if (done) done();
    RunNextHeld();
}

// Starts the oldest waiting show. A queued empty list closes inside StartList and comes back here,
// so it does not block the shows behind it.
void RewardClaimPanel::RunNextHeld() {
    if (Held().empty()) return;
    RewardClaimPanel* next = Instance();
    // The queue stays as it is in this case; the close of that other show calls this method again.
    if (!next || (next->m_bOnShow && !next->m_bClosed)) return;  // a show from the close action runs first
    std::unique_ptr<HeldShow> show(Held().front());
    Held().pop_front();
    // The start methods do not fill in a placement, so the one gathered while waiting is copied
    // over before the delayed step reads it.
    next->m_live = show->placement;
    if (show->extra) {
        next->StartExtra(show->rewardName, show->title, std::move(show->onClose));
    } else {
        if (!show->skeletonPath.empty()) next->SetBoxPath(show->skeletonPath, show->skinName);
        next->StartList(std::move(show->rewards), show->title, show->boxName, show->source, std::move(show->onClose),
                        show->booked);
    }
}

// --- presentation --------------------------------------------------------------------

void RewardClaimPanel::StartShow() {
    // Placement comes first because later steps read the positions of the nodes it moves.
    ApplyPlacement();
    if (Txt_Title) Txt_Title->SetText(m_TitleName.empty() ? m_DefaultTitle : m_TitleName);
    if (Img_Bg) engine::DOFade(Img_Bg.get(), 0.85f, 0.5f);
    if (Img_Title) engine::DOScale(Img_Title->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).SetDelay(0.4f);
    m_cells.clear();
    // Only the jump path prepares a box and waits for it to be opened. Without a jump the cells
    // are laid out directly, even for a boxed list.
    if (IsHasJump()) PlayJumpIn();
    else LayOutRewardCells();
}

// Makes one object jump in: the box if the show has one, otherwise a cell for the first reward.
// Rewards without a cell are still in m_owed and get credited on close.
void RewardClaimPanel::PlayJumpIn() {
    engine::Transform* jumper = nullptr;
    engine::Vector3 target;
    float targetScale = 1;
    engine::SkeletonGraphic* box = Box();
    if (IsHasBox()) {
        engine::Transform* root = IsHasChest() ? Tran_SkeletonRoot.get() : Tran_SkeletonRoot_LiHe.get();
        targetScale = 0.95f;
        if (box) {
            jumper = box->transform();
            // Read before the box is moved to its start, because its own position is the fallback
            // target when the root is missing.
            target = WorldOf(root, jumper->position());
            jumper->SetPosition(m_live.jumpStartPos);
            TransformUIHelper::SetUniformScale(jumper, m_live.jumpStartScale);
            PrepareBox(box);
            SkeletonAnimUtils::PlayAnimation(box, "idle", true);
        }
    } else if (!m_rewards.empty()) {
        target = WorldOf(Tran_ItemShowCenter.get(), transform()->position());
        if (RewardItemCell* cell = CreateRewardCell(m_rewards.front(), m_live.jumpStartScale)) {
            jumper = cell->transform();
            jumper->SetPosition(m_live.jumpStartPos);
        }
    }
    if (jumper) {
        engine::DOScale(jumper, targetScale, 0.5f).SetEase(engine::Ease::InSine);
        engine::DOJump(jumper, target, 3.0f, 1, 0.5f).SetEase(engine::Ease::InSine);
    }
    // The wait matches the 0.5 s jump. It runs even when nothing could jump, so a missing graphic
    // or cell does not leave the player without a button.
    After(0.5f, [this] {
        if (IsHasBox()) WaitForBoxOpen();
        else ShowButtons(0);
    });
}

// Offers the claim button as an opening button, with its claim label hidden. m_bClaimable is still
// false here, so opening cannot count as a claim.
void RewardClaimPanel::WaitForBoxOpen() {
    SetShown(Txt_Open.get(), true);
    if (Txt_Open) PopIn(Txt_Open->transform());
    SetShown(ExBtn_Claim.get(), true);
    if (ExBtn_Claim) ExBtn_Claim->SetInteractable(true);
    SetShown(Txt_Claim.get(), false);
    SetClaimAction(&RewardClaimPanel::OnBoxOpenClick);
}

// Restores the claim action and hides the button at once, so a second click cannot open the box
// again; ShowButtons brings it back later.
void RewardClaimPanel::OnBoxOpenClick() {
    SetClaimAction(&RewardClaimPanel::ClaimRewards);
    SetShown(Txt_Open.get(), false);
    SetShown(ExBtn_Claim.get(), false);
    SetShown(Txt_Claim.get(), true);
    if (engine::SkeletonGraphic* box = Box(); box && box->valid()) {
        // Plays "open" once and queues the looping "opened" behind it, so the box stays open until
        // the claim.
        box->state().SetAnimation(0, "open", false);
        box->state().AddAnimation(0, "opened", true, 0);
    }
    After(0.3f, [this] { LayOutRewardCells(); });
}

// Creates the cells inactive, puts them in their slots and reveals them one after another. Rewards
// beyond kMaxCells, or with no cell from the pool, are skipped here and credited on close.
void RewardClaimPanel::LayOutRewardCells() {
    const bool boxed = IsHasBox();
    if (boxed) {
        if (engine::Transform* fx = transform()->Find("GameObject/Ef_BoxOpen_Ui")) fx->gameObject()->SetActive(true);
    }
    const int count = static_cast<int>(std::min<size_t>(m_rewards.size(), kMaxCells));
    // At least 1, so that an empty list still names a layout and the delay below does not divide
    // by zero.
    const int n = std::max(count, 1);
    const float offset = boxed ? 0.0f : -80.0f;
    engine::Transform* layout = transform()->Find("Frame/Pos" + std::to_string(n));
    if (!layout) engine::Log::Warning(engine::Format("RewardClaimPanel: no slot layout \"Frame/Pos{0}\"", n));
    for (int i = 0; i < count; ++i) {
        engine::Transform* slot = layout ? layout->Find("p" + std::to_string(i)) : nullptr;
        // The fallback without a slot is a centred row, 1.6 apart: three cells land at -1.6, 0 and
        // 1.6 from the popup.
        engine::Vector3 at = transform()->position() + engine::Vector3{(i - (count - 1) * 0.5f) * 1.6f, 0, 0};
        float scale = 0.6f;
        if (slot) {
            at = slot->position();
            // A slot width of 300 stands for scale 1, so a slot 180 wide gives 0.6, the same as
            // the fallback.
            if (auto* rt = slot->AsRect()) scale = rt->sizeDelta().x / 300.0f;
        }
        RewardItemCell* cell = CreateRewardCell(m_rewards[static_cast<size_t>(i)], scale);
        if (!cell) continue;
        cell->transform()->SetPosition(at);
        // The offset is added in local units, after the world position is set, and lowers the
        // cells only in shows without a box.
        cell->transform()->SetLocalPosition(cell->transform()->localPosition() + engine::Vector3{0, offset, 0});
        cell->gameObject()->SetActive(false);
        engine::Ref<RewardItemCell> ref(cell);
        // Spreads the reveals over half a second: four cells appear at 0.125, 0.25, 0.375 and 0.5
        // s. The last one thus comes at the 0.5 s given to ShowButtons.
        After(0.5f * static_cast<float>(i + 1) / static_cast<float>(n), [this, ref] {
            if (ref) ShowRewardCell(ref.get());
        });
    }
    ShowButtons(0.5f);
}

RewardItemCell* RewardClaimPanel::CreateRewardCell(const RewardItem& reward, float scale) {
    RewardItemCell* cell = CommonUiSpawner::SpawnRewardItemCell();
    if (!cell) {
        engine::Log::Warning("RewardClaimPanel: no reward cell from the pool");
        return nullptr;
    }
    cell->InitRewardItemCell(reward, scale)->SetItemBanner(IsTaskAward());
    cell->transform()->SetParent(transform(), true);
    // Listing the cell here is what lets the claim find it and the close return it to the pool.
    m_cells.emplace_back(cell);
    return cell;
}

// Reveals a cell made by LayOutRewardCells. With a box it travels from the box to its slot while
// growing; otherwise it punches in place. Both end in a bobbing loop.
void RewardClaimPanel::ShowRewardCell(RewardItemCell* cell) {
    cell->gameObject()->SetActive(true);
    engine::Transform* t = cell->transform();
    engine::Ref<engine::Transform> ref(t);
    if (IsHasBox()) {
        if (engine::Transform* mask = transform()->Find("GameObject/Mask")) t->SetParent(mask, true);
        // The slot position and the cell's own scale are saved here, because the next steps
        // overwrite both with the starting values of the animation.
        const engine::Vector3 home = t->position();
        const float own = cell->mItemScale();
        engine::SkeletonGraphic* box = Box();
        t->SetPosition(box ? box->transform()->position() : home);
        engine::DOMove(t, home, 0.3f).SetEase(engine::Ease::OutBack);
        TransformUIHelper::SetUniformScale(t, 0);
        engine::DOScale(t, own, 0.3f).SetEase(engine::Ease::OutBack);
        engine::DOLocalRotate(t, {0, 0, 0}, 0.3f).OnComplete([ref] {
            if (ref) UIHelper::PlayBobLoop(ref.get(), false);
        });
    } else {
        engine::DOPunchScale(t, {0.3f, 0.3f, 0.3f}, 0.3f, 1, 1).OnComplete([ref] {
            if (ref) UIHelper::PlayBobLoop(ref.get(), true);
        });
    }
    // By now the cell may have gone, so the reference is checked before an effect is attached to
    // it.
    After(0.1f, [ref] {
        if (!ref) return;
        if (engine::Transform* fx = UIEffectSpawner::Spawn(szCellEffect, ref.get(), {}, 1.4f)) fx->SetAsFirstSibling();
    });
}

void RewardClaimPanel::ShowButtons(float t) {
    After(t + 0.2f, [this] {
        auto showClaim = [this] {
            SetShown(ExBtn_Claim.get(), true);
            if (ExBtn_Claim) ExBtn_Claim->SetInteractable(false);
            SetShown(Txt_Claim.get(), true);
            if (Txt_Claim) PopIn(Txt_Claim->transform());
            After(0.3f, [this] {
                if (ExBtn_Claim) ExBtn_Claim->SetInteractable(true);
                m_bClaimable = true;
                // Takes the cells out of the box's Mask node before a claim is possible, so they
                // no longer follow the box when they fly.
                for (auto& cell : m_cells)
                    if (cell) cell->transform()->SetParent(transform(), true);
            });
        };
        if (IsPopADBtn() && m_AdBut) {
            SetShown(m_AdBut.get(), true);
            PopIn(m_AdBut->transform());
            After(0.3f, showClaim);
        } else {
            showClaim();
        }
    });
}

// --- the double -------------------------------------------------------------------------

void RewardClaimPanel::OnAdButClick() {
    if (m_bAdButClicked || m_bClaimed || m_bClosed) return;
    // No flag is set at the request, so an ad that grants nothing leaves the button usable. The
    // reference covers a popup that is destroyed while the ad plays.
    LoadingAdUIPanel::Request(
        [ref = engine::Ref<RewardClaimPanel>(this)] {
            if (ref) ref->OnDoubleRewardGranted();
        },
        nullptr, szDoublePlacement);
}

// Applies the double to the data first and to the cells afterwards. For a reward of 5, another 5
// is booked, the list entry becomes 10 and so does the ledger entry.
void RewardClaimPanel::OnDoubleRewardGranted() {
    // Tested again because the player may have claimed, closed or been granted a double since the
    // ad was requested.
    if (m_bAdButClicked || m_bClaimed || m_bClosed) {
        engine::Log::Info("RewardClaimPanel: a double after the claim or a first double is not applied");
        return;
    }
    m_bAdButClicked = true;
    std::vector<RewardItem> extra;
    for (RewardItem& r : m_rewards) {
        if (r.ItemValue <= 0) continue;
        // Half of the 32-bit maximum is 1,073,741,823; a larger amount would overflow when
        // doubled, so it stays single.
        if (r.ItemValue > std::numeric_limits<int32_t>::max() / 2) {
            engine::Log::Warning(
                engine::Format("RewardClaimPanel: item {0} x2 would pass a 32-bit amount; not doubled", r.ItemID));
            continue;
        }
        // Holds only the added half and must be taken before the entry doubles, since the first
        // half was booked at the start.
        extra.push_back({r.ItemID, r.ItemValue, r.Source});
        r.ItemValue *= 2;
        for (Owed& o : m_owed)
            if (o.id == r.ItemID) {
                o.amount += extra.back().ItemValue;
                break;
            }
    }
    ItemManager::Instance().AddCacheItemToMap(extra);
    After(0.2f, [this] {
        // A claim made in these 0.2 s already uses the doubled amounts, so only the cell refresh
        // and the automatic claim are dropped.
        if (m_bClaimed) return;
        for (auto& cell : m_cells) {
            if (!cell) continue;
            auto it = std::find_if(m_rewards.begin(), m_rewards.end(),
                                   [&](const RewardItem& r) { return r.ItemID == cell->reward().ItemID; });
            if (it != m_rewards.end()) cell->InitRewardItemCell(*it, RewardItemCell::kDefaultScale);
            engine::DOPunchScale(cell->transform(), {0.4f, 0.4f, 0.4f}, 0.2f, 1, 1).SetEase(engine::Ease::OutBack);
            if (engine::Transform* fx = UIEffectSpawner::Spawn(szCellEffect, cell->transform(), {}, 1.4f))
                fx->SetAsFirstSibling();
        }
        After(0.3f, [this] { ClaimRewards(); });
    });
}

// --- the claim and the flights -----------------------------------------------------------

void RewardClaimPanel::ClaimRewards() {
    // Both the button and the automatic claim after a double arrive here, and this test lets only
    // the first one through.
    if (!isClaimable()) return;
    m_bClaimed = true;
    if (ExBtn_Claim) ExBtn_Claim->SetInteractable(false);
    if (Img_Title) ShrinkAway(Img_Title->transform());
    if (m_SpineBox) ShrinkAway(m_SpineBox->transform());
    if (m_SpineLiHe) ShrinkAway(m_SpineLiHe->transform());
    if (m_AdBut) ShrinkAway(m_AdBut->transform());
    if (ExBtn_Claim) ShrinkAway(ExBtn_Claim->transform());
    if (Txt_Des) ShrinkAway(Txt_Des->transform());
    if (Img_Bg) engine::DOFade(Img_Bg.get(), 0.0f, 0.2f);
    // Waits out the 0.2 s in which the other parts shrink away, then starts the flights.
    After(0.2f, [this] { FlyAllRewards(); });
}

// Each flight returns how long it needs, or 0 if it has nothing to move. They run side by side,
// and the popup closes 0.1 s after the longest.
void RewardClaimPanel::FlyAllRewards() {
    const float props = FlyPropItems();
    const float energy = FlyEnergyItems();
    const float coins = FlyCoins();
    const float extra = FlyRewardEx();
    After(std::max({props, energy, coins, extra}) + 0.1f, [this] { CloseAndCallBack(); });
}

// Returns copies of the references, so callers can loop over them while landings remove entries
// from m_cells.
std::vector<engine::Ref<RewardItemCell>> RewardClaimPanel::CellsOf(int kind) const {
    std::vector<engine::Ref<RewardItemCell>> out;
    for (const auto& cell : m_cells)
        if (cell && KindOf(cell->reward().ItemID) == kind) out.push_back(cell);
    return out;
}

// Ends a prop or energy flight: credits the reward, tells listeners and gives the cell back to the
// pool. The tweens are killed first so that none keeps moving a pooled cell.
void RewardClaimPanel::Land(RewardItemCell* cell, const char* eventName) {
    engine::Tweens::Kill(cell->transform());
    cell->gameObject()->SetActive(false);
    const int32_t id = cell->reward().ItemID;
    auto it = std::find_if(m_rewards.begin(), m_rewards.end(), [id](const RewardItem& r) { return r.ItemID == id; });
    // The amount comes from the reward list and not from the cell, so a double counts even if the
    // cell was not refreshed.
    if (it != m_rewards.end()) Credit(id, it->ItemValue, CreditSource(*it));
    GameEventBus::Instance().Send(eventName, id);
    // Removed from the list before it goes to the pool; otherwise CloseAndCallBack would despawn
    // it a second time.
    std::erase_if(m_cells, [cell](const engine::Ref<RewardItemCell>& c) { return c.get() == cell; });
    PoolRegistry::Despawn(cell);
}

// Sends the cells of one kind to their target, each 0.1 s after the one before, and returns the
// time to wait for them.
float RewardClaimPanel::FlyCells(bool energy) {
    const auto cells = CellsOf(energy ? kEnergyKind : kItemKind);
    if (cells.empty()) return 0;
    if (energy && m_live.showEnergy) SetShown(Tran_Energy.get(), true);
    engine::Transform* end = energy ? Tran_EnergyEnd.get() : Tran_ItemFlyEnd.get();
    const engine::Vector3 target = WorldOf(end, transform()->position());
    const char* eventName = energy ? "EnergyClaim" : "PropItemClaim";
    for (size_t j = 0; j < cells.size(); ++j) {
        if (!energy) engine::Log::Info("PlayPropItemListAni");
        After(0.1f * static_cast<float>(j), [this, cell = cells[j], target, eventName] {
            if (!cell) return;
            engine::Transform* t = cell->transform();
            // Stops the bobbing loop, which would otherwise keep working against the flight.
            engine::Tweens::Kill(t);
            engine::DOScale(t, 0.3f, 0.5f).SetEase(engine::Ease::InBack);
            engine::DOMove(t, target, 0.5f)
                .SetEase(engine::Ease::InBack)
                .OnComplete([self = engine::Ref<RewardClaimPanel>(this), cell, eventName] {
                    if (self && cell) self->Land(cell.get(), eventName);
                });
        });
    }
    // For three cells this gives 0.8 s, while the last one starts at 0.2 s and lands at 0.7 s.
    // Energy waits 0.3 s longer.
    const float time = 0.5f + 0.1f * static_cast<float>(cells.size());
    return energy ? time + 0.3f : time;
}

float RewardClaimPanel::FlyPropItems() { return FlyCells(false); }
float RewardClaimPanel::FlyEnergyItems() { return FlyCells(true); }

// Replaces the coin cell with kCoins flying coins that each credit a share, so the balance climbs
// as they land. The amount comes from the reward list, which already includes a double.
float RewardClaimPanel::FlyCoins() {
    const auto cells = CellsOf(kCoinKind);
    if (cells.empty()) return 0;
    if (m_live.showCoin) SetShown(Tran_Item.get(), true);
    RewardItemCell* cell = cells.front().get();
    auto it = std::find_if(m_rewards.begin(), m_rewards.end(), [](const RewardItem& r) { return r.IsItem88888(); });
    // A copy, because the cell goes back to the pool before the amount and source are used.
    const RewardItem reward = it != m_rewards.end() ? *it : cell->reward();
    const std::string source = CreditSource(reward);
    const engine::Vector3 start = cell->transform()->position();
    if (Tran_CoinStartFlyStart) Tran_CoinStartFlyStart->SetPosition(start);
    engine::Tweens::Kill(cell->transform());
    cell->gameObject()->SetActive(false);
    std::erase_if(m_cells, [cell](const engine::Ref<RewardItemCell>& c) { return c.get() == cell; });
    PoolRegistry::Despawn(cell);
    const int32_t amount = reward.ItemValue;
    if (amount <= 0) return 0;
    const engine::Vector3 target = WorldOf(Tran_CoinEnd.get(), start);
    for (int i = 0; i < kCoins; ++i) {
        // Shares that sum to the amount: the rest of the division goes one by one to the first coins.
        const int32_t share = amount / kCoins + (i < amount % kCoins ? 1 : 0);
        // An amount of 23 gives three coins of 3 and seven of 2. An amount of 4 gives four coins
        // of 1 and six of 0, which still fly and send their event but which Credit ignores.
        After(0.1f * static_cast<float>(i), [this, i, share, start, target, source] {
            FlyingCoin* coin = CommonUiSpawner::SpawnFlyingCoin();
            // The event is sent even if the popup is gone, and its last argument marks the final
            // coin.
            auto land = [self = engine::Ref<RewardClaimPanel>(this), i, share, source] {
                if (self) self->Credit(88888, share, source);
                GameEventBus::Instance().Send("CoinItemClaim", int32_t{88888}, i == kCoins - 1);
            };
            // With no coin from the pool the share lands at once, so neither the credit nor the
            // event is lost.
            if (!coin) {
                land();
                return;
            }
            coin->transform()->SetParent(transform(), true);
            coin->PlayCoinImgAni(start, target, land);
        });
    }
    if (PopTxtCell* pop = CommonUiSpawner::SpawnPopTxtCell()) {
        pop->transform()->SetParent(transform(), true);
        pop->PlayPopCoinAni(start, amount, kCoins, 0.1f);
    }
    // The last coin starts at 0.9 s, so this leaves 0.4 s to spare after a flight of kFlightTime.
    // The wait must stay longer than the last landing: the close pays all that is still owed, and
    // a later coin would credit its share on top.
    return FlyingCoin::kFlightTime + 1.0f + 0.3f;
}

// Flies the named reward of a StartExtra show; in a list show the name is empty and it takes no
// time. Landing only hides the node and sends the event, as there is no amount to credit.
float RewardClaimPanel::FlyRewardEx() {
    if (m_RewardName.empty() || !Tran_RewardEx) return 0;
    SetShown(Tran_Ef_backGlow_Ui.get(), false);
    engine::Transform* t = Tran_RewardEx.get();
    engine::Tweens::Kill(t);
    engine::DOScale(t, 0.3f, 0.5f).SetEase(engine::Ease::InBack);
    engine::DOMove(t, WorldOf(Tran_RewardExFlyEnd.get(), t->position()), 0.5f)
        .SetEase(engine::Ease::InBack)
        .OnComplete([ref = engine::Ref<engine::Transform>(t)] {
            if (ref) {
                engine::Tweens::Kill(ref.get());
                ref->gameObject()->SetActive(false);
            }
            GameEventBus::Instance().Dispatch("PropItemClaim");
        });
    return 0.5f;
}

// The entrance for a named reward. It creates no cells, so after the claim FlyRewardEx is the one
// flight with something to move.
void RewardClaimPanel::StartRewardExShow() {
    ApplyPlacement();
    if (Txt_Title) Txt_Title->SetText(m_TitleName.empty() ? m_DefaultTitle : m_TitleName);
    if (ImgIcon) ImgIcon->SetSprite(szRewardExIcon);
    if (Txt_Des) Txt_Des->SetText(engine::Localization::GetTranslation(szRewardExTerm));
    if (Tran_RewardEx) {
        // Set before the node is shown at 0.4 s, so that it appears at the start of its jump.
        Tran_RewardEx->SetPosition(m_live.jumpStartPos);
        TransformUIHelper::SetUniformScale(Tran_RewardEx.get(), m_live.jumpStartScale);
    }
    m_cells.clear();
    if (Img_Bg) engine::DOFade(Img_Bg.get(), 0.85f, 0.5f);
    After(0.4f, [this] {
        SetShown(Tran_RewardEx.get(), true);
        if (Img_Title) engine::DOScale(Img_Title->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
        if (engine::Transform* t = Tran_RewardEx.get()) {
            engine::DOScale(t, 1.0f, 0.5f).SetEase(engine::Ease::InSine);
            engine::DOJump(t, WorldOf(Tran_ItemShowCenter.get(), t->position()), 2.0f, 1, 0.5f)
                .SetEase(engine::Ease::InSine);
        }
    });
    // The jump starts at 0.4 s and takes 0.5 s, so the glow and the description appear just as it
    // lands.
    After(0.9f, [this] {
        SetShown(Tran_Ef_backGlow_Ui.get(), true);
        SetShown(Txt_Des.get(), true);
        if (Txt_Des) PopIn(Txt_Des->transform());
    });
    After(1.1f, [this] {
        SetShown(ExBtn_Claim.get(), true);
        if (ExBtn_Claim) ExBtn_Claim->SetInteractable(false);
        SetShown(Txt_Claim.get(), true);
        if (Txt_Claim) PopIn(Txt_Claim->transform());
    });
    // The button is visible from 1.1 s but takes clicks only from here, once its label has
    // finished popping in.
    After(1.3f, [this] {
        if (ExBtn_Claim) ExBtn_Claim->SetInteractable(true);
        m_bClaimable = true;
    });
}

}  // namespace game
