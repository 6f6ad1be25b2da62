/*
 * Drives the leaderboard in its two forms, the popup and the ranking page, over one shared base.
 * Rank events, tab presses and panel opening all end in ShowRankList, which copies the hub's list,
 * works out the own row and hands the row count to the recycling list view. The view then asks
 * OnGetItemByIndex for rows, and each form's FillRow puts its own row component on them. Loading
 * events run beside this and control the mask, the spinner and the timeout tip. Widgets have to be
 * bound before a list is shown, and listeners added in OnPanelInit are removed in OnPanelDestroy.
 */
#include "game/events/RankUIPanel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/assets/Resources.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Outline.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIUtility.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/RankItem.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/ui/views/PageView.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/rewards/ItemNode.h"

namespace game {

namespace {

// Warns only about a missing child; a child that lacks the component gives an empty Ref silently.
template <class T> engine::Ref<T> Widget(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning("leaderboard: no child \"" + path + "\"");
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

engine::Ref<engine::Transform> Child(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    if (!t) engine::Log::Warning("leaderboard: no child \"" + path + "\"");
    return engine::Ref<engine::Transform>(t);
}

// The activeSelf test skips needless SetActive calls, which matters because the pinned row passes
// through here every frame.
void SetShown(engine::Transform* t, bool on) {
    if (t && t->gameObject()->activeSelf() != on) t->gameObject()->SetActive(on);
}
void SetShown(engine::Component* c, bool on) {
    if (c) SetShown(c->transform(), on);
}

// The whole name has to be a number: "12" gives 12, while "12a", an empty name or a number too
// large for int32_t gives 0.
int32_t ParseIndex(const std::string& name) {
    int32_t v = 0;
    auto [ptr, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
    return ec == std::errc() && ptr == name.data() + name.size() ? v : 0;
}

// Reads the hub's stored lists directly, for the fallback in OnRankLoading. Null means the hub
// holds no rank data at all; a type other than World gets the local list.
const std::vector<RankEntry>* StoredList(RankType type) {
    if (!PlayerDataHub::m_AllRankData) return nullptr;
    return type == RankType::World ? &PlayerDataHub::m_AllRankData->WorldRankPackModels
                                   : &PlayerDataHub::m_AllRankData->LocalityRankPackModels;
}

}  // namespace

// ---------------------------------------------------------------- shared

void RankListPanel::BindList(engine::Transform* root, engine::Transform* area, const char* templatePath) {
    if (engine::Transform* sv = area ? area->Find("ScrollView") : nullptr) {
        ScrollView = engine::Ref<engine::ScrollRect>(sv->gameObject()->GetComponent<engine::ScrollRect>());
        m_ListView = engine::Ref<RecyclingListView>(sv->gameObject()->GetComponent<RecyclingListView>());
    } else {
        engine::Log::Warning("leaderboard: no child \"ScrollView\"");
    }
    if (ScrollView) m_Content = engine::Ref<engine::Transform>(ScrollView->content());
    m_MyRankTrans = Child(area, "MyRankItem");
    m_CopyTrans = Child(area, templatePath);
    m_BtnTop = Widget<ButtonEx>(root, "ButTop");
    m_BtnDown = Widget<ButtonEx>(root, "ButDown");
    m_LoadMaskTrans = Child(root, "LoadMask");
    m_ImgCircleTrans = Child(root, "LoadMask/ImgCircle");
    // The template may come without the list item component, so it is added here before the view
    // receives it.
    if (m_ListView && m_CopyTrans) {
        auto* templ = m_CopyTrans->gameObject()->GetComponent<RecyclingListViewItem>();
        if (!templ) templ = m_CopyTrans->gameObject()->AddComponent<RecyclingListViewItem>();
        // OnGetItemByIndex requests rows under this same name, so the two must stay in step.
        m_CopyTrans->gameObject()->SetName(szRowTemplate);
        m_ListView->SetTemplate(templ);
        m_ListView->RowPadding = 0;
    }
}

void RankListPanel::BindButtons() {
    engine::Ref<RankListPanel> self(this);
    auto on = [&self](ButtonEx* b, void (RankListPanel::*fn)()) {
        if (!b) return;
        // The listener outlives this function, so it copies self, although the helper around it
        // only refers to the local one. The Ref is tested again at each press.
        b->onClick().AddListener([self, fn] {
            if (RankListPanel* p = self.get()) (p->*fn)();
        });
    };
    on(ExBtn_World.get(), &RankListPanel::OnWorldTabClick);
    on(ExBtn_Country.get(), &RankListPanel::OnCountryTabClick);
    on(m_BtnTop.get(), &RankListPanel::OnTopButtonClick);
    on(m_BtnDown.get(), &RankListPanel::OnDownButtonClick);
}

// A null list and an empty one both hide the rows, but only null leaves m_bHasList false, which
// lets OnRankLoading fall back to the stored list or the tip when a download ends.
void RankListPanel::ShowRankList(RankType type, const std::vector<RankEntry>* list) {
    SetJumpButtonsActive(false);
    m_emRankType = type;
    if (type == RankType::World || type == RankType::Locality) SetTabLook(type);
    m_bHasList = list != nullptr;
    // A copy is needed because one row may be replaced below. Rows keep pointers into this vector,
    // so a row's m_RankData from an earlier fill must not be read until that row is filled again.
    if (list) m_listShowingRankPack.assign(list->begin(), list->end());
    else m_listShowingRankPack.clear();
    if (m_listShowingRankPack.empty()) {
        SetShown(m_MyRankTrans.get(), false);
        SetShown(m_CopyTrans.get(), false);
        if (m_ListView) SetShown(m_ListView.get(), false);
        return;
    }
    if (m_ListView) SetShown(m_ListView.get(), true);
    auto [own, rank] = PlayerDataHub::GetOwnRank(type);
    // The rank returned beside the entry replaces the entry's own RankNum, so the pinned row and
    // the visibility test use the same figure.
    m_MyRankPackModel = std::move(own);
    m_MyRankPackModel.RankNum = rank;
    // Outside a full list the player stands in for its last row, in this copy only.
    if (rank > kMaxShownRank) {
        // Searched by RankNum, not by position, so a list without an entry at kMaxShownRank stays
        // as it is. The replaced row carries the player's real rank, not the rank of the row it
        // took.
        auto it = std::find_if(m_listShowingRankPack.begin(), m_listShowingRankPack.end(),
                               [](const RankEntry& e) { return e.RankNum == kMaxShownRank; });
        if (it != m_listShowingRankPack.end()) *it = m_MyRankPackModel;
    }
    SetShown(TipTrans(), false);
    const int count = static_cast<int>(m_listShowingRankPack.size());
    if (m_ListView) {
        // m_bChangedPate is false only until the first list that has entries. That one initialises
        // the view with the row callback; later ones change the count, return to the top and
        // refill the shown rows, since a new list can have the same length but other contents.
        if (m_bChangedPate) {
            m_ListView->SetListItemCount(count, true);
            m_ListView->MovePanelToItemIndex(0, 0);
            m_ListView->RefreshAllShownItem();
        } else {
            m_bChangedPate = true;
            engine::Ref<RankListPanel> self(this);
            m_ListView->InitListView(count, [self](RecyclingListView* view, int index) -> RecyclingListViewItem* {
                RankListPanel* p = self.get();
                return p ? p->OnGetItemByIndex(view, index) : nullptr;
            });
        }
    }
    RefreshMyRankItem();
}

void RankListPanel::ChangeRankType(RankType type) {
    // Pressing the tab already shown does nothing, so the scroll position is kept.
    if (type == m_emRankType) return;
    ShowRankList(type, PlayerDataHub::GetRankList(type));
}

RecyclingListViewItem* RankListPanel::OnGetItemByIndex(RecyclingListView* listView, int index) {
    // The view may ask for an index outside the current list; null tells it there is no row.
    if (!listView || index < 0 || index >= static_cast<int>(m_listShowingRankPack.size())) return nullptr;
    RecyclingListViewItem* item = listView->NewListViewItem(szRowTemplate);
    if (!item) return nullptr;
    // The object's name carries the row index, and GetShownIndexRange reads it back from there.
    // Renaming rows would break the jump buttons.
    item->gameObject()->SetName(engine::ToText(index));
    FillRow(item->transform(), &m_listShowingRankPack[static_cast<size_t>(index)]);
    return item;
}

// Finds the lowest and highest index among the active rows by parsing their names. With rows "4",
// "5" and "6" active it gives {4, 6}; with none active the start values remain, so the first is
// greater than the second and AutoScroll can tell that nothing is shown.
std::pair<int32_t, int32_t> RankListPanel::GetShownIndexRange() const {
    int32_t lo = std::numeric_limits<int32_t>::max(), hi = std::numeric_limits<int32_t>::min();
    if (!m_Content) return {lo, hi};
    for (engine::Transform* child : m_Content->children()) {
        // Inactive children are skipped, as their names may still hold the index of an earlier
        // use.
        if (!child->gameObject()->activeSelf()) continue;
        const int32_t i = ParseIndex(child->gameObject()->name());
        lo = std::min(lo, i);
        hi = std::max(hi, i);
    }
    return {lo, hi};
}

void RankListPanel::RefreshMyRankItem() {
    if (m_MyRankTrans) FillRow(m_MyRankTrans.get(), &m_MyRankPackModel);
    RefreshMyRankVisibility();
}

// Decides whether the pinned own row is needed, from the scroll offset alone. Once the list has
// been scrolled far enough to reveal the player's row, the pinned one goes, and it stays hidden
// further down too.
void RankListPanel::RefreshMyRankVisibility() {
    if (!HasRowCache() || m_listShowingRankPack.empty()) return;
    engine::Transform* pinned = m_MyRankTrans.get();
    engine::RectTransform* view = ScrollView ? ScrollView->transform()->AsRect() : nullptr;
    engine::RectTransform* content = m_Content ? m_Content->AsRect() : nullptr;
    if (!pinned || !view || !content) return;
    const float H = view->rect().height;
    // A player beyond the last shown rank occupies that last row, so the rank is capped to the
    // place where the row really is.
    const float R = static_cast<float>(std::min(m_MyRankPackModel.RankNum, kMaxShownRank));
    const float y = content->anchoredPosition().y;
    // Shown while the bottom of the own row lies more than 2.5 below the visible area.
    SetShown(pinned, y < R * RowHeight() - H - 2.5f);
}

// Checked every frame, so drags, inertia and the jump tween need no notification of their own.
void RankListPanel::Update() { RefreshMyRankVisibility(); }

// ---- jump buttons ----

void RankListPanel::AutoScroll(bool toTop) {
    // An earlier jump is stopped first, even if no new one follows; otherwise two tweens would
    // pull the list to different rows.
    if (m_TwAutoMove.IsActive()) m_TwAutoMove.Kill(false);
    m_TwAutoMove = engine::Tween();
    if (!m_bHasList || m_listShowingRankPack.empty() || !m_ListView) return;
    const auto [lo, hi] = GetShownIndexRange();
    if (lo > hi) return;  // no row shown: nothing to start from
    // Starts at the shown edge nearest the target, so the first step does not move the list away
    // from it.
    const int from = toTop ? lo : hi;
    const int to = toTop ? 0 : static_cast<int>(m_listShowingRankPack.size()) - 1;
    // The time grows with the distance but stops at one second: half of kRowsPerSecond rows take
    // 0.5 s, three times as many as kRowsPerSecond still take 1 s.
    const float duration = std::clamp(static_cast<float>(std::abs(from - to)) / kRowsPerSecond, 0.0f, 1.0f);
    engine::Ref<RecyclingListView> view = m_ListView;
    // The tween runs over row indices, not pixels, and each step places the list at a whole row.
    m_TwAutoMove = engine::Tweens::Value(from, to, duration,
                                         [view](int v) {
                                             if (RecyclingListView* l = view.get()) l->MovePanelToItemIndex(v, 0);
                                         })
                       .SetTarget(this)
                       .SetLink(this);
}

void RankListPanel::SetJumpButtonsActive(bool on) {
    SetShown(m_BtnTop.get(), on);
    SetShown(m_BtnDown.get(), on);
}

// Keeps a single hide timer. Each drag end restarts the delay, so the buttons stay for the full
// kJumpHideDelay after the last one.
void RankListPanel::HideJumpButtonsLater() {
    engine::Scheduler& s = engine::Engine::Get().scheduler();
    // Left running, the timer of an earlier drag would hide the buttons too soon.
    if (delayedRoutine) s.Cancel(delayedRoutine);
    engine::Ref<RankListPanel> self(this);
    delayedRoutine = s.Delay(this, kJumpHideDelay, [self] {
        if (RankListPanel* p = self.get()) {
            p->SetJumpButtonsActive(false);
            p->delayedRoutine = engine::TimerHandle{};
        }
    });
}

void RankListPanel::OnTopButtonClick() {
    engine::Log::Info("m_BtnTop");
    SetJumpButtonsActive(false);
    AutoScroll(true);
}

void RankListPanel::OnDownButtonClick() {
    engine::Log::Info("m_BtnDown");
    SetJumpButtonsActive(false);
    AutoScroll(false);
}

void RankListPanel::OnListBeginDrag() { SetJumpButtonsActive(true); }
void RankListPanel::OnListEndDrag() { HideJumpButtonsLater(); }

void RankListPanel::OnWorldTabClick() {
    engine::Log::Info("ExBtn_World");
    ChangeRankType(RankType::World);
}

void RankListPanel::OnCountryTabClick() {
    engine::Log::Info("ExBtn_Country");
    ChangeRankType(RankType::Locality);
}

// ---- loading ----

void RankListPanel::StopLoadingSpin() {
    if (engine::Transform* circle = m_ImgCircleTrans.get()) {
        engine::Tweens::Kill(circle);
        circle->SetLocalEulerAngles({0, 0, 0});
    }
}

// Clears whatever the previous call left, spinner, both timers and tip, before applying the new
// state. Repeated calls with true therefore restart the timeout instead of stacking timers, and a
// call with false leaves nothing pending.
void RankListPanel::SetLoading(bool on) {
    StopLoadingSpin();
    engine::Scheduler& s = engine::Engine::Get().scheduler();
    s.Cancel(m_spinStopCall);
    s.Cancel(m_timeoutCall);
    SetShown(TipTrans(), false);
    SetShown(m_LoadMaskTrans.get(), on);
    if (!on) return;
    // One full turn per second, repeated without end. FastBeyond360 is needed because the shortest
    // way to -360 degrees is no movement at all.
    if (engine::Transform* circle = m_ImgCircleTrans.get())
        engine::DOLocalRotate(circle, {0, 0, -360}, 1.0f, engine::RotateMode::FastBeyond360)
            .SetLoops(-1, engine::LoopType::Incremental)
            .SetEase(engine::Ease::Linear)
            .SetLink(circle);
    engine::Ref<RankListPanel> self(this);
    m_spinStopCall = s.Delay(this, kLoadingTimeout, [self] {
        if (RankListPanel* p = self.get()) p->StopLoadingSpin();
    });
    // This is the handle IsLoadingPending looks at, so loading counts as pending until the timeout
    // fires or SetLoading cancels it.
    m_timeoutCall = s.Delay(this, kLoadingTimeout, [self] {
        if (RankListPanel* p = self.get()) p->OnLoadingTimeout();
    });
}

// Also called directly by OnRankLoading when a download ends with nothing to show, so it stops the
// spinner itself and does not count on the timer having done so.
void RankListPanel::OnLoadingTimeout() {
    StopLoadingSpin();
    SetShown(TipTrans(), true);
    SetShown(m_LoadMaskTrans.get(), false);
}

bool RankListPanel::IsLoadingPending() const { return engine::Engine::Get().scheduler().IsPending(m_timeoutCall); }

// ---- events ----

void RankListPanel::SetRankListeners(bool add) {
    auto& bus = GameEventBus::Instance();
    bus.SetListener(GameEvents::WorldRankChanged, GameEventHandler::Bind(this, &RankListPanel::OnWorldRankChanged),
                    add);
    bus.SetListener(GameEvents::LocalRankChanged, GameEventHandler::Bind(this, &RankListPanel::OnLocalRankChanged),
                    add);
    bus.SetListener(GameEvents::RankLoading, GameEventHandler::Bind(this, &RankListPanel::OnRankLoading), add);
}

// A changed list is brought to the front whichever tab is open, so this event also switches the
// tab to World; the local event does the same for its own tab.
void RankListPanel::OnWorldRankChanged(EventArgs&) {
    ShowRankList(RankType::World, PlayerDataHub::GetRankList(RankType::World));
}

void RankListPanel::OnLocalRankChanged(EventArgs&) {
    ShowRankList(RankType::Locality, PlayerDataHub::GetRankList(RankType::Locality));
}

void RankListPanel::OnRankLoading(EventArgs& args) {
    // No argument, a first argument that is not a bool, and false all count as the end of loading.
    const bool on = !args.isNone() && args.Is<bool>(0) && args.Get<bool>(0);
    // True only on the step from loading to not loading: the events true, false, false give false,
    // true, false. It has to be computed before m_bDownloadAsked takes the new value.
    const bool downloadEnded = !on && m_bDownloadAsked;
    m_bDownloadAsked = on;
    // Must come before the fallback below, since SetLoading hides the tip that OnLoadingTimeout
    // shows.
    SetLoading(on);
    // A download that ended without a list: the hub's last list, or the tip when it has none.
    if (!downloadEnded || m_bHasList) return;
    const std::vector<RankEntry>* stored = StoredList(m_emRankType);
    if (stored && !stored->empty()) ShowRankList(m_emRankType, stored);
    else OnLoadingTimeout();
}

// ---- sprites ----

const std::string& RankListPanel::GetUISprite(const std::string& name) {
    auto it = m_sprites.find(name);
    if (it != m_sprites.end()) return it->second;
    std::string path = engine::Format(AtlasFormat(), name);
    if (!engine::Resources::Exists<engine::Sprite>(path)) {
        engine::WarnOnce("leaderboard sprite:" + path, "leaderboard: no sprite \"" + path + "\"");
        path.clear();
    }
    return m_sprites.emplace(name, std::move(path)).first->second;
}

const std::string& RankListPanel::MedalSprite(int32_t rank) {
    static const std::string kNames[3] = {"RankUI_1", "RankUI_2", "RankUI_3"};
    // The clamp keeps the index inside the array: rank 2 gives index 1, "RankUI_2", and a rank of
    // 5 would give the third medal.
    return GetUISprite(kNames[std::clamp(rank, 1, 3) - 1]);
}

// Resolves each head once, on first use. Rows pass ids through ShownHeadId, which turns 20 into 0;
// the clamp here covers other callers and would turn 20 into 15.
const std::string& RankListPanel::HeadSprite(int32_t headId) {
    const size_t i = static_cast<size_t>(std::clamp(headId, 0, 15));
    // A separate flag is kept because an empty path is a valid cached result, meaning the sprite
    // was not found.
    if (!m_headResolved[i]) {
        m_headResolved[i] = true;
        std::string path = PlayerDataHub::GetHeadIconPath(static_cast<int32_t>(i));
        if (!engine::Resources::Exists<engine::Sprite>(path)) {
            engine::WarnOnce("leaderboard sprite:" + path, "leaderboard: no sprite \"" + path + "\"");
            path.clear();
        }
        m_headPaths[i] = std::move(path);
    }
    return m_headPaths[i];
}

// Sets the tab's background first and then its label, so a tab without a "Text" child still
// changes its picture. The outline is optional and sits on the label's object.
void RankListPanel::SetTab(ButtonEx* tab, const std::string& sprite, bool selected) {
    if (!tab) return;
    if (auto* image = tab->gameObject()->GetComponent<engine::Image>()) image->SetSprite(GetUISprite(sprite));
    engine::Transform* t = tab->transform()->Find("Text");
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (!text) return;
    text->SetColor(selected ? kSelectedText : kOtherText);
    if (auto* outline = t->gameObject()->GetComponent<engine::Outline>())
        outline->SetEffectColor(selected ? kSelectedOutline : kOtherOutline);
}

// ---------------------------------------------------------------- popup

void RankUIPanel::Awake() {
    // The widgets are bound before the base class wakes, so they are in place for whatever it
    // starts.
    InitUIComponents();
    BasePanel::Awake();
}

void RankUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    ImgBg = Widget<engine::Image>(root, "ImgBg");
    m_Frame = Child(root, "ImgFrame");
    engine::Transform* frame = m_Frame.get();
    // Finds a counter node and adds its component if the prefab has none. The tag argument is a
    // null pointer that only carries the type and is never dereferenced.
    auto counter = [frame](const char* path, auto* tag) {
        using T = std::remove_pointer_t<decltype(tag)>;
        engine::Transform* t = frame ? frame->Find(path) : nullptr;
        if (!t) return engine::Ref<T>();
        T* c = t->gameObject()->GetComponent<T>();
        return engine::Ref<T>(c ? c : t->gameObject()->AddComponent<T>());
    };
    m_CoinNode = counter("TopArea/TransItemNode", static_cast<ItemNode*>(nullptr));
    m_EnergyNode = counter("TopArea/TransEnergyNodel", static_cast<EnergyNode*>(nullptr));
    Img_Tip = Child(frame, "Img_Tip");
    engine::Transform* area = frame ? frame->Find("ScrowArea") : nullptr;
    ExBtn_World = Widget<ButtonEx>(area, "ExBtn_World");
    ExBtn_Country = Widget<ButtonEx>(area, "ExBtn_Country");
    ExBtn_Close = Widget<ButtonEx>(area, "ExBut_Close");
    engine::Transform* templates = area ? area->Find("ChildPrefab") : nullptr;
    std::string templatePath = "ChildPrefab";
    // The row template is the first child of "ChildPrefab", whatever its name; without children,
    // "ChildPrefab" itself is used.
    if (templates && templates->childCount() > 0) templatePath += "/" + templates->GetChild(0)->gameObject()->name();
    BindList(frame, area, templatePath.c_str());
    // Has to follow BindList, which finds the two jump buttons that get their listeners here.
    BindButtons();
    if (ExBtn_Close) {
        engine::Ref<RankUIPanel> self(this);
        ExBtn_Close->onClick().AddListener([self] {
            if (RankUIPanel* p = self.get()) p->OnCloseClick();
        });
    }
}

void RankUIPanel::OnPanelInit() {
    SetRankListeners(true);
    DoShow(m_Frame.get(), nullptr);
}

void RankUIPanel::OnPanelStart(engine::Transform*) {
    if (m_CoinNode && m_CoinNode->gameObject()->activeSelf()) m_CoinNode->gameObject()->SetActive(false);
    if (m_EnergyNode && m_EnergyNode->gameObject()->activeSelf()) m_EnergyNode->gameObject()->SetActive(false);
    if (m_ListView) {
        engine::Ref<RankUIPanel> self(this);
        // The popup hears of drags straight from its list view, while the page gets them as bus
        // signals.
        m_ListView->mOnBeginDragAction = [self] {
            if (RankUIPanel* p = self.get()) p->OnListBeginDrag();
        };
        m_ListView->mOnEndDragAction = [self] {
            if (RankUIPanel* p = self.get()) p->OnListEndDrag();
        };
    }
    // If the hub has no list yet, this hides the rows, and a later rank event fills them.
    ShowRankList(RankType::World, PlayerDataHub::GetRankList(RankType::World));
}

void RankUIPanel::OnPanelDestroy() { SetRankListeners(false); }

void RankUIPanel::OnCloseClick() {
    engine::Log::Info("ExBtn_Close");
    m_mapRankItemDict.clear();
    ClosePanel();
}

// Caches the row component by its transform, as the view reuses row objects. An entry whose Ref
// has become empty is looked up again and replaced.
RankItem* RankUIPanel::GetRankItem(engine::Transform* row) {
    if (!row) return nullptr;
    m_bRowCacheMade = true;
    auto it = m_mapRankItemDict.find(row);
    if (it != m_mapRankItemDict.end() && it->second) return it->second.get();
    RankItem* item = row->gameObject()->GetComponent<RankItem>();
    if (!item) item = row->gameObject()->AddComponent<RankItem>();
    m_mapRankItemDict[row] = engine::Ref<RankItem>(item);
    return item;
}

void RankUIPanel::FillRow(engine::Transform* row, const RankEntry* entry) {
    // The pinned row bypasses GetRankItem, so filling it neither enters it in the cache nor sets
    // m_bRowCacheMade, which stands for list rows.
    if (row == m_MyRankTrans.get()) {
        RankItem* item = row->gameObject()->GetComponent<RankItem>();
        if (!item) item = row->gameObject()->AddComponent<RankItem>();
        item->InitRankItem(entry, this);
        return;
    }
    if (RankItem* item = GetRankItem(row)) item->InitRankItem(entry, this);
}

const std::string& RankUIPanel::RowBackgroundSprite(bool own) {
    static const std::string kOwn = "RankUI_Bar2", kOther = "RankUI_Bar1";
    return GetUISprite(own ? kOwn : kOther);
}

void RankUIPanel::SetTabLook(RankType type) {
    const bool world = type == RankType::World;
    // Sprites 1 and 2 are the selected looks of the World and Country tabs, 3 and 4 their
    // unselected ones, so a switch changes both tabs.
    SetTab(ExBtn_World.get(), world ? "RankUI_But_1" : "RankUI_But_3", world);
    SetTab(ExBtn_Country.get(), world ? "RankUI_But_4" : "RankUI_But_2", !world);
}

// ---------------------------------------------------------------- page

void MainRankUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void MainRankUIPanel::InitUIComponents() {
    engine::Transform* root = transform()->Find("Panel");
    if (!root) engine::Log::Warning("leaderboard: no child \"Panel\"");
    ExBtn_World = Widget<ButtonEx>(root, "TopTag/ExBtn_World");
    ExBtn_Country = Widget<ButtonEx>(root, "TopTag/ExBtn_Country");
    m_TipMaskTrans = Child(root, "TipMask");
    engine::Transform* area = root ? root->Find("ScrowArea") : nullptr;
    // Unlike the popup, the page has its row template directly below the scroll area, under the
    // name the template is given anyway.
    BindList(root, area, szRowTemplate);
    BindButtons();
}

// Each listener added here needs its counterpart in OnPanelDestroy, with the same event name and
// method.
void MainRankUIPanel::OnPanelInit() {
    auto& bus = GameEventBus::Instance();
    bus.AddListener(ScrollView_Nest::szBeginDrag, GameEventHandler::Bind(this, &MainRankUIPanel::OnBeginDragSignal));
    bus.AddListener(ScrollView_Nest::szEndDrag, GameEventHandler::Bind(this, &MainRankUIPanel::OnEndDragSignal));
    bus.AddListener(DataEventNames::OnChangeMainTab, GameEventHandler::Bind(this, &MainRankUIPanel::OnChangeMainTab));
    SetRankListeners(true);
}

void MainRankUIPanel::OnPanelDestroy() {
    auto& bus = GameEventBus::Instance();
    bus.RemoveListener(ScrollView_Nest::szBeginDrag, GameEventHandler::Bind(this, &MainRankUIPanel::OnBeginDragSignal));
    bus.RemoveListener(ScrollView_Nest::szEndDrag, GameEventHandler::Bind(this, &MainRankUIPanel::OnEndDragSignal));
    bus.RemoveListener(DataEventNames::OnChangeMainTab,
                       GameEventHandler::Bind(this, &MainRankUIPanel::OnChangeMainTab));
    SetRankListeners(false);
}

void MainRankUIPanel::OnChangeMainTab(EventArgs& args) {
    // The type is tested before the value is read, so signals with another payload are ignored, as
    // are changes to other pages.
    if (args.isNone() || !args.Is<int32_t>(0) || args.Get<int32_t>(0) != kRankPage) return;
    // Opening the page shows the tab chosen last, read afresh from the hub and, once the view is
    // initialised, scrolled back to the top.
    ShowRankList(m_emRankType, PlayerDataHub::GetRankList(m_emRankType));
}

void MainRankUIPanel::OnBeginDragSignal(EventArgs&) { OnListBeginDrag(); }
void MainRankUIPanel::OnEndDragSignal(EventArgs&) { OnListEndDrag(); }

// Works as the popup's GetRankItem does, but with MainRankItem and its own cache.
MainRankItem* MainRankUIPanel::GetRankItem(engine::Transform* row) {
    if (!row) return nullptr;
    m_bRowCacheMade = true;
    auto it = m_mapMainRankItemDict.find(row);
    if (it != m_mapMainRankItemDict.end() && it->second) return it->second.get();
    MainRankItem* item = row->gameObject()->GetComponent<MainRankItem>();
    if (!item) item = row->gameObject()->AddComponent<MainRankItem>();
    m_mapMainRankItemDict[row] = engine::Ref<MainRankItem>(item);
    return item;
}

void MainRankUIPanel::FillRow(engine::Transform* row, const RankEntry* entry) {
    // As in the popup, the pinned row is filled outside the row cache.
    if (row == m_MyRankTrans.get()) {
        MainRankItem* item = row->gameObject()->GetComponent<MainRankItem>();
        if (!item) item = row->gameObject()->AddComponent<MainRankItem>();
        item->InitMainRankItem(entry, this);
        return;
    }
    if (MainRankItem* item = GetRankItem(row)) item->InitMainRankItem(entry, this);
}

const std::string& MainRankUIPanel::RowBackgroundSprite(bool own) {
    static const std::string kOwn = "itembg2", kOther = "itembg1";
    return GetUISprite(own ? kOwn : kOther);
}

void MainRankUIPanel::SetTabLook(RankType type) {
    const bool world = type == RankType::World;
    // Here the digit belongs to the tab and the word to its state: with World selected the pair is
    // "taglight1" and "tagdark2", otherwise "tagdark1" and "taglight2".
    SetTab(ExBtn_World.get(), world ? "taglight1" : "tagdark1", world);
    SetTab(ExBtn_Country.get(), world ? "tagdark2" : "taglight2", !world);
}

// Covers the four concrete components; the shared bases RankListPanel and RankRowView are not
// registered. A further panel or row type would need its own line here.
void RegisterRankComponents() {
    engine::ComponentRegistry::Register<RankUIPanel>();
    engine::ComponentRegistry::Register<MainRankUIPanel>();
    engine::ComponentRegistry::Register<RankItem>();
    engine::ComponentRegistry::Register<MainRankItem>();
}

}  // namespace game
