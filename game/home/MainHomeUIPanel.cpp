/*
 * Resolves the home page's children, keeps them in step with the player's data and opens the level
 * that a tap on a play button asks for. Awake fills the references and sets the list's row
 * callback; OnPanelInit subscribes the handlers that OnPanelDestroy removes; OnPanelStart
 * publishes the page and makes the first refresh. The event handlers re-run the Refresh methods,
 * which read PlayerDataHub again instead of keeping copies of levels or difficulties. Work that
 * must wait goes through Invoke with an engine::Ref to the page, tested when the delay ends
 * because the page may be gone by then.
 */
#include "game/home/MainHomeUIPanel.h"

#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/i18n/Localization.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/GameLayer.h"
#include "game/board/LevelManager.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/events/venomrace/VenomRaceHome.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/HomePopupSequencer.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/SceneObjectLoader.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/views/RecyclingListView.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/home/LevelPath.h"
#include "game/home/LevelPreviewLink.h"
#include "game/home/PageLevelItem.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/TaskBanner.h"
#include "game/rewards/TodayCountingDown.h"
#include "game/shooter/SkillItemIds.h"
#include "game/startup/GameController.h"
#include "game/startup/GameService.h"
#include "game/ui/UIHelper.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {

// The order must match the button and text arrays in InitUIComponents, which are filled by the
// same index.
constexpr const char* kPlayPaths[4] = {"Panel/ExBtn_Play", "Panel/ExBtn_Play_1", "Panel/ExBtn_Play_2",
                                       "Panel/ExBtn_Play_3"};
constexpr int32_t kEndlessEnergyItem = 30001;

// A missing child is logged and returned as null, so the page still opens with an incomplete
// layout. Code that uses the result has to accept null.
engine::Transform* Find(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    if (!t) engine::Log::Warning(engine::Format("MainHomeUIPanel: no child \"{0}\"", path));
    return t;
}

// Takes the null that Find may return and passes it on as an empty reference, so lookups can be
// nested without a check at each step.
template <class T> engine::Ref<T> PartOf(engine::Transform* t) {
    return engine::Ref<T>(t ? t->gameObject()->GetComponent<T>() : nullptr);
}

// Adds the component when the child lacks it, so the result is empty only if the child itself is
// missing.
template <class T> engine::Ref<T> PartOrAdd(engine::Transform* t) {
    if (!t) return {};
    T* c = t->gameObject()->GetComponent<T>();
    return engine::Ref<T>(c ? c : t->gameObject()->AddComponent<T>());
}

// Switches the whole game object, children included, and ignores a button that was not found.
void SetShown(engine::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}

void SetChildShown(engine::Transform* root, const char* name, bool on) {
    if (engine::Transform* t = root ? root->Find(name) : nullptr) t->gameObject()->SetActive(on);
}

}  // namespace

void MainHomeUIPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
    // Has to come after InitUIComponents, which fills recyclingListView.
    if (RecyclingListView* list = recyclingListView.get()) {
        engine::Ref<MainHomeUIPanel> self(this);
        list->ItemCallback = [self](RecyclingListViewItem* item, int row) {
            MainHomeUIPanel* page = self.get();
            auto* rowItem = dynamic_cast<PageLevelItem*>(item);
            // Rows count against the page numbers: with totalPage 5, row 0 shows page 5 and row 4
            // shows page 1. totalPage is read when the row is filled, so a list rebuilt with more
            // pages needs no new callback.
            if (page && rowItem) rowItem->SetData(page->totalPage - row);
        };
    }
    LayoutSideLists();
}

void MainHomeUIPanel::InitUIComponents() {
    engine::Transform* root = transform();
    engine::Transform* scroll = Find(root, "Panel/Scroll_Level");
    Scroll_Level = PartOf<engine::ScrollRect>(scroll);
    recyclingListView = PartOf<RecyclingListView>(scroll);
    Trans_Level = engine::Ref<engine::Transform>(Find(root, "Panel/Scroll_Level/Viewport/Trans_Level"));
    TransTopNode = engine::Ref<engine::Transform>(Find(root, "Panel/Top"));
    TransEnergyNodel = engine::Ref<engine::Transform>(Find(root, "Panel/Top/TransEnergyNodel"));
    TransItemNode = engine::Ref<engine::Transform>(Find(root, "Panel/Top/TransItemNode"));
    TransStarNode = engine::Ref<engine::Transform>(Find(root, "Panel/Top/TransStarNode"));
    m_EnergyNode = PartOrAdd<EnergyNode>(TransEnergyNodel.get());
    m_ItemNode = PartOrAdd<ItemNode>(TransItemNode.get());
    // Pointers to the members let one loop fill all four pairs. If a button is missing, its text
    // stays empty too, since the text is looked up under the button.
    engine::Ref<ButtonEx>* buttons[4] = {&ExBtn_Play, &ExBtn_Play_1, &ExBtn_Play_2, &ExBtn_Play_3};
    engine::Ref<engine::Text>* texts[4] = {&Txt_Play, &Txt_Play_1, &Txt_Play_2, &Txt_Play_3};
    for (int i = 0; i < 4; ++i) {
        engine::Transform* button = Find(root, kPlayPaths[i]);
        *buttons[i] = PartOf<ButtonEx>(button);
        *texts[i] = PartOf<engine::Text>(button ? button->Find("Txt_Play") : nullptr);
    }
    engine::Transform* task = Find(root, "Panel/TranslateTask");
    m_TaskBanner = PartOf<TaskBanner>(task);
    headTask = engine::Ref<engine::Transform>(task);
    CloudSpine = PartOf<engine::SkeletonGraphic>(Find(root, "Panel/CloudSpine"));
    FindSideButtons();
}

// Each listener added here needs its counterpart in OnPanelDestroy, or the bus would keep a
// handler bound to a destroyed page.
void MainHomeUIPanel::OnPanelInit() {
    auto& bus = GameEventBus::Instance();
    bus.AddListener(DataEventNames::CurLevelChanged, GameEventHandler::Bind(this, &MainHomeUIPanel::OnCurLevelChanged));
    bus.AddListener(DataEventNames::UnlockLevelUpdated,
                    GameEventHandler::Bind(this, &MainHomeUIPanel::OnUnlockLevelUpdated));
    bus.AddListener(DataEventNames::UpdateLevelBtn, GameEventHandler::Bind(this, &MainHomeUIPanel::OnUpdateLevelBtn));
    // All four buttons share one click handler; BtnPlayClickEvent decides by the current level,
    // not by which button was tapped.
    for (ButtonEx* button : {ExBtn_Play.get(), ExBtn_Play_1.get(), ExBtn_Play_2.get(), ExBtn_Play_3.get()}) {
        if (!button) continue;
        engine::Ref<MainHomeUIPanel> self(this);
        button->onClick().AddListener([self] {
            if (MainHomeUIPanel* page = self.get()) page->BtnPlayClickEvent();
        });
    }
    BindSideButtons();
    SetSideListeners(true);
    UIEventDispatcher::Instance().AddListener(UIEventIds::RefreshMainActivity,
                                              UIEventHandler::Bind(this, &MainHomeUIPanel::OnRefreshMainActivity));
}

// Unlike other panels, the page opens without a sound.
void MainHomeUIPanel::Start() { OnPanelStart(m_selfTransform.get()); }

void MainHomeUIPanel::OnPanelStart(engine::Transform* self) {
    // Set before the refreshes below, so code they reach can already find the page through
    // Instance().
    s_instance = engine::Ref<MainHomeUIPanel>(this);
    BasePanel::OnPanelStart(self);
    // RefreshHome only schedules the marker; BuildLevelList on the next line creates the rows it
    // will be placed on.
    RefreshHome();
    BuildLevelList();
    if (GameController::eGameMode != GameMode::Event) StartHomePopups();
    PlayerDataHub::CountLoginDay();
    RequestActivityManager::Instance().RefreshAllActivity();
    if (GameLayer* layer = GameLayer::Instance.get()) layer->HideBanner();
    InitEnergyRrocket();
}

// Has two exclusive paths. With endless energy the node's children are set by hand and Init is
// skipped; otherwise Init fills the node.
void MainHomeUIPanel::RefreshEnergyNode() {
    SetShown(m_EnergyNode.get(), true);
    EnergyNode* node = m_EnergyNode.get();
    if (!node) return;
    engine::Transform* t = node->transform();
    // The existence check comes first, so Instance() is asked for only when there is a manager.
    if (EnergyManager::bCheckExist() && EnergyManager::Instance().m_bUseEndlessEnergy()) {
        if (engine::Transform* icon = t->Find("ImgIcon")) {
            icon->gameObject()->SetActive(true);
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(ItemIconAtlas::GetItemSpritePath(kEndlessEnergyItem));
        }
        SetChildShown(t, "TxtFull", true);
        // A count, a refill timer or a button to buy more has no meaning while energy is endless,
        // so only the icon and the full text remain.
        for (const char* name : {"TxtNum", "TxtTimeLong", "TxtTimeShort", "BtnAdd"}) SetChildShown(t, name, false);
        return;
    }
    node->Init(PanelName());
}

void MainHomeUIPanel::RefreshHome() {
    if (TransStarNode) TransStarNode->gameObject()->SetActive(false);
    RefreshEnergyNode();
    if (ItemNode* coins = m_ItemNode.get()) coins->InitItemNode({PanelName(), SkillItemIds::Item_CoinID});
    RefreshCurLevel();
    if (TodayCountingDown::bCheckExist()) TodayCountingDown::Instance().BroadCastMsg();
    RefreshNoAdButton();
    SetShown(ExBtn_dial.get(), PlayerDataHub::IsTurntableOpen());
    // ShowOrHideDailyAdBut has the signature of an event handler, so the flag is packed into
    // EventArgs to call it directly.
    EventArgs dailyAd = EventArgs::Of(PlayerDataHub::IsDailyAdAvailable());
    ShowOrHideDailyAdBut(dailyAd);
    RefreshPlayButtons();
    PlayerDataHub::NotifyPiggyBankState();
    RefreshFeatureStates();
    RefreshGmButton();
    GameService::Instance().OnInit();
    PearlRushManager::Instance().OnSingletonInit();
    VenomRaceManager::Instance().OnSingletonInit();
    engine::Ref<MainHomeUIPanel> self(this);
    // The delay lets OnPanelStart finish BuildLevelList first. Run at once, the marker would look
    // for its node before the list has been filled.
    Invoke(
        [self] {
            if (MainHomeUIPanel* page = self.get()) page->ShowCurrentLevelTip();
        },
        0.1f);
}

// Rebuilds the rows for the highest level and centres the current one. It is safe to repeat: each
// call recomputes the page count and the scroll target.
void MainHomeUIPanel::BuildLevelList() {
    const int32_t max = PlayerDataHub::GetMaxLevel();
    // Must be stored before SetRowCount, because the row callback subtracts the row from it.
    totalPage = LevelPath::TotalPage(max);
    RecyclingListView* list = recyclingListView.get();
    if (!list) return;
    list->SetRowCount(totalPage);
    const LevelPath::ScrollTarget target = LevelPath::ScrollTargetOf(PlayerDataHub::GetCurrentLevel(), max, totalPage);
    list->ScrollToRow(target.row, RowAlign::Center, target.offset);
}

void MainHomeUIPanel::PlaceTipAtCurrentNode() {
    engine::Transform* tip = m_CurrentLevelTip.get();
    if (!tip || !Trans_Level) return;
    std::vector<engine::GameObject*> found;
    // Takes the first active node named TipPos under the path. With none active the marker stays
    // where it was.
    UIHelper::FindActiveDescendantsByName(Trans_Level.get(), found, "TipPos");
    if (found.empty()) return;
    tip->SetPosition(found.front()->transform()->position());
    // Puts the marker after its siblings, so that rows added since the last placement do not cover
    // it.
    tip->SetAsLastSibling();
}

// Loads the marker on the first call and only moves it on later ones. The reference is stored
// after the setup is complete, so a failed load leaves it empty and the next call tries again.
void MainHomeUIPanel::ShowCurrentLevelTip() {
    if (!m_CurrentLevelTip) {
        auto* marker = SceneObjectLoader::LoadAndInstantiate<engine::SkeletonGraphic>(kTipPath);
        if (!marker) return;  // logged by the loader; the page works on without its marker
        engine::Transform* t = marker->transform();
        t->SetParent(Trans_Level.get(), false);
        t->SetLocalScale({1, 1, 1});
        // Taps on the marker have to reach the level node beneath it.
        marker->SetRaycastTarget(false);
        // The skeleton and its animation state exist only after Initialize. The slots are reset
        // after SetSkin so that the new skin's attachments appear.
        marker->Initialize();
        marker->skeleton().SetSkin(kTipSkin);
        marker->skeleton().SetSlotsToSetupPose();
        marker->state().SetAnimation(0, kTipAnimation, true);
        m_CurrentLevelTip = engine::Ref<engine::Transform>(t);
    }
    PlaceTipAtCurrentNode();
}

// Does nothing until ShowCurrentLevelTip has created the marker.
void MainHomeUIPanel::MoveCurrentLevelTip() { PlaceTipAtCurrentNode(); }

void MainHomeUIPanel::OnUnlockLevelUpdated(EventArgs& args) {
    // The payload is the cloud's Y position as a float; an event with no arguments or another type
    // is ignored.
    if (args.isNone() || !args.Is<float>(0)) return;
    engine::SkeletonGraphic* cloud = CloudSpine.get();
    if (!cloud) return;
    cloud->gameObject()->SetActive(true);
    // Under Trans_Level the cloud scrolls along with the path. The height is set after the change
    // of parent, so the move cannot alter it.
    cloud->transform()->SetParent(Trans_Level.get(), true);
    TransformUIHelper::SetPositionY(cloud->transform(), args.Get<float>(0));
}

void MainHomeUIPanel::RefreshCurLevel() {
    const int32_t cur = PlayerDataHub::GetCurrentLevel();
    const int32_t max = PlayerDataHub::GetMaxLevel();
    // The shown number stops at the last level: with a max of 50, a player at 51 still reads 50.
    // The league button shows the stage instead.
    const int32_t n = cur < max ? cur : max;
    const std::string level = engine::Localization::GetTranslation("LevelTitle1") + engine::Format(" {0}", n);
    for (engine::Text* text : {Txt_Play.get(), Txt_Play_1.get(), Txt_Play_2.get()})
        if (text) text->SetText(level);
    if (engine::Text* league = Txt_Play_3.get())
        league->SetText(engine::Localization::GetTranslation("GoldenLeaguePanel5") +
                        engine::Format(" {0}", PlayerDataHub::GetGoldenLeagueStage()));
}

void MainHomeUIPanel::RefreshPlayButtons() {
    const int32_t cur = PlayerDataHub::GetCurrentLevel();
    const int32_t max = PlayerDataHub::GetMaxLevel();
    // -1 stands for the league and survives only when the player is past the last level and no
    // league popup is due. With a max of 50, level 30 uses its own difficulty, while level 51 uses
    // that of level 50 if the popup is due and otherwise stays at -1.
    int32_t d = -1;
    if (cur <= max) d = PlayerDataHub::GetLevelDifficultyInfo(cur).second;
    else if (PlayerDataHub::IsGoldenLeagueNeedPop()) d = PlayerDataHub::GetLevelDifficultyInfo(max).second;
    const bool league = d < 0;
    // The four conditions exclude each other, so one button is shown at a time. A difficulty that
    // is neither 1 nor 2, such as 0, falls to the plain button.
    SetShown(ExBtn_Play_1.get(), !league && d == 1);
    SetShown(ExBtn_Play_2.get(), !league && d == 2);
    SetShown(ExBtn_Play.get(), !league && d != 1 && d != 2);
    SetShown(ExBtn_Play_3.get(), league);
}

void MainHomeUIPanel::BtnPlayClickEvent() {
    int32_t level = PlayerDataHub::GetCurrentLevel();
    const int32_t max = PlayerDataHub::GetMaxLevel();
    if (level > max) {
        // The golden league draws its level from files 100 and up; with fewer levels
        // built in there is nothing to draw, so a built-in level stands in.
        level = LevelPath::GoldenLeagueLevel(max, engine::Random::value());
        if (max < LevelPath::kGoldenLeagueFirstFile)
            standin::NoteOnce("golden league: no level files from 100 on, a random built-in level is played");
    }
    // Stored before the preview opens, so the preview and the level entered from it both find the
    // chosen level in LevelManager.
    LevelManager::Instance().currentLevel = level;
    LevelPreviewLink::Open(level, [] { LevelPreviewLink::EnterMainLine(); });
}

void MainHomeUIPanel::OnUpdateLevelBtn(EventArgs&) {
    for (ButtonEx* button : {ExBtn_Play.get(), ExBtn_Play_1.get()})
        if (button) UIHelper::PunchWithEffect(button->transform(), kPlayEffect, button->transform(), engine::Vector3{});
    engine::Ref<MainHomeUIPanel> self(this);
    // The wait gives the punch time to play; swapping the buttons at once could hide the one being
    // animated.
    Invoke(
        [self] {
            if (MainHomeUIPanel* page = self.get()) {
                page->RefreshPlayButtons();
                page->RefreshCurLevel();
            }
        },
        0.3f);
}

// Repeats most of RefreshHome, without the top bar, the daily ad button and the managers' OnInit
// calls, then rebuilds the path because the level, and perhaps the page count, has changed.
void MainHomeUIPanel::OnCurLevelChanged(EventArgs&) {
    RefreshCurLevel();
    if (TodayCountingDown::bCheckExist()) TodayCountingDown::Instance().BroadCastMsg();
    RefreshNoAdButton();
    SetShown(ExBtn_dial.get(), PlayerDataHub::IsTurntableOpen());
    RefreshPlayButtons();
    PlayerDataHub::NotifyPiggyBankState();
    RefreshFeatureStates();
    RefreshGmButton();
    BuildLevelList();
    StartHomePopups();
    engine::Ref<MainHomeUIPanel> self(this);
    Invoke(
        [self] {
            if (MainHomeUIPanel* page = self.get()) page->MoveCurrentLevelTip();
        },
        0.1f);
}

// Only the delay before a run: during the run the queue's popups are up and take the taps.
bool MainHomeUIPanel::IsHomePopupRunPending() const { return m_popupWaiting; }

// The wait belongs to the page: a page gone within it starts no queue and
// gives the input back. A start while a run waits on its popup only refills
// the list that popup's continuation follows.
void MainHomeUIPanel::StartHomePopups() {
    // A second call within the delay is dropped; otherwise two timers would each start the queue.
    if (m_popupWaiting) return;
    if (HomePopupSequencer::IsRunning()) {
        HomePopupSequencer::Start(nullptr, this);
        return;
    }
    // The flag records that this page has switched the input off. Whoever clears it must switch
    // the input on again, as the timer and OnPanelDestroy both do.
    m_popupWaiting = true;
    if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(false);
    engine::Ref<MainHomeUIPanel> self(this);
    Invoke(
        [self] {
            MainHomeUIPanel* page = self.get();
            // Nothing to restore here: OnPanelDestroy has already given the input back.
            if (!page) return;
            // Flag and input are restored before the queue starts, since its popups need the taps.
            page->m_popupWaiting = false;
            if (PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(true);
            HomePopupSequencer::Start(nullptr, page);
        },
        kPopupDelay);
}

// Either pointer is null if its node was missing from the layout.
std::pair<ItemNode*, EnergyNode*> MainHomeUIPanel::GetItemAndEnergyNode() const {
    return {m_ItemNode.get(), m_EnergyNode.get()};
}

void MainHomeUIPanel::OnRefreshMainActivity(UIEventArgs&) { RefreshModuleButtons(); }

void MainHomeUIPanel::OnPanelDestroy() {
    auto& bus = GameEventBus::Instance();
    // Bind is given the same object and method as in OnPanelInit, which is what identifies the
    // handler to remove.
    bus.RemoveListener(DataEventNames::CurLevelChanged,
                       GameEventHandler::Bind(this, &MainHomeUIPanel::OnCurLevelChanged));
    bus.RemoveListener(DataEventNames::UnlockLevelUpdated,
                       GameEventHandler::Bind(this, &MainHomeUIPanel::OnUnlockLevelUpdated));
    bus.RemoveListener(DataEventNames::UpdateLevelBtn,
                       GameEventHandler::Bind(this, &MainHomeUIPanel::OnUpdateLevelBtn));
    UIEventDispatcher::Instance().RemoveListener(UIEventIds::RefreshMainActivity,
                                                 UIEventHandler::Bind(this, &MainHomeUIPanel::OnRefreshMainActivity));
    SetSideListeners(false);
    // The run's waits end with the page: late continuations open nothing.
    if (HomePopupSequencer::Owner() == this || !HomePopupSequencer::Owner()) HomePopupSequencer::End();
    // Gone within the popup wait: the input comes back, no queue starts.
    if (m_popupWaiting && PanelMgr::bCheckExist()) PanelMgr::Instance().EnableUIEventSystem(true);
    m_popupWaiting = false;
}

}  // namespace game
