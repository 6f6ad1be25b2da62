/*
 * Turns button presses and typed numbers into changes of the player's stored data, then sends
 * events so that other screens can follow. Awake looks the controls up by path, OnPanelInit binds
 * each one found to its On method, and OnPanelStart sets the item view and the skip-ads toggle. A
 * missing child leaves its reference empty, and the rest of the panel goes on working without it.
 * Typed text goes through ParseInt before it reaches any data. OnItem builds the item rows on
 * demand, and their buttons work on their own copies of the row.
 */
#include "game/debug/GmPanel.h"

#include <charconv>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/data/ABTestOverrides.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/TaskDataManager.h"
#include "game/debug/FPS.h"
#include "game/debug/LogConsole.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/home/MainHomeUIPanel.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/PassCheckUIPanel.h"
#include "game/rewards/SignUIPanel.h"
#include "game/shooter/SkillItemIds.h"
#include "game/startup/GameController.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {

constexpr float kRowPitch = 122;  // item view rows, top to top

// Indexed by button number, so slot 0 stays null and the loops run from 1. The spelling gains an
// underscore from 6 on, so a path cannot be built from the number in one way.
constexpr const char* kEnergyPaths[13] = {
    nullptr,
    "Obj_Panel/ExBtn_Energy1",
    "Obj_Panel/ExBtn_Energy2",
    "Obj_Panel/ExBtn_Energy3",
    "Obj_Panel/ExBtn_Energy4",
    "Obj_Panel/ExBtn_Energy5",
    "Obj_Panel/ExBtn_Energy_6",
    "Obj_Panel/ExBtn_Energy_7",
    "Obj_Panel/ExBtn_Energy_8",
    "Obj_Panel/ExBtn_Energy_9",
    "Obj_Panel/ExBtn_Energy_10",
    "Obj_Panel/ExBtn_Energy_11",
    "Obj_Panel/ExBtn_Energy_12",
};

void PlayBtnSound() {
    if (AudioMgr::bCheckExist()) AudioMgr::Instance().PlaySound(GmPanel::kBtnSound);
}

// A missing child is named once per path for the process.
void LogMissingOnce(const std::string& path) {
    static std::set<std::string> logged;
    if (logged.insert(path).second) engine::Log::Warning("GmPanel: no child at \"" + path + "\"; its control is off");
}

std::optional<int32_t> ParseField(const engine::Ref<engine::InputField>& field) {
    return field ? GmPanel::ParseInt(field->text()) : std::nullopt;
}

// A null button is skipped, which switches off just that control. The handler holds a reference
// and checks it at each press instead of trusting a raw panel pointer that might be gone by then.
template <class F> void Bind(engine::Button* button, GmPanel* panel, F&& f) {
    if (!button) return;
    engine::Ref<GmPanel> self(panel);
    button->onClick().AddListener([self, f] {
        if (GmPanel* p = self.get()) f(*p);
    });
}

// Loads the wheel record on first use and hands out the hub's own copy. A change made through the
// reference stays in memory until SaveTurntableData is called, so callers that edit it save
// afterwards.
TurntableData& WheelRecord() {
    if (!PlayerDataHub::m_TurnTableData) PlayerDataHub::LoadTurntableData(false);
    return *PlayerDataHub::m_TurnTableData;
}

void Dispatch(const char* name) { GameEventBus::Instance().Dispatch(name); }

}  // namespace

// from_chars skips no spaces and takes no plus sign, hence the step over "+" first. It must also
// stop exactly at the end of the text: "-5" gives -5 and "+5" gives 5, while "5 ", "5a", a lone
// "+" and "3000000000", which overflows 32 bits, give nothing.
std::optional<int32_t> GmPanel::ParseInt(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* first = text.data();
    const char* last = first + text.size();
    if (*first == '+') ++first;  // "+5" as the invariant integer style reads it
    int32_t value = 0;
    auto [end, ec] = std::from_chars(first, last, value);
    if (ec != std::errc() || end != last) return std::nullopt;
    return value;
}

// The 60000 form is tested first because such a number is above 50000 too. 60012 gives level 12
// with offset 60000, 50012 gives level 12 with offset 50000, and 12 stays level 12 with offset 0.
// Both comparisons are strict, so 50000 itself is read as a plain level. The range check uses the
// level after the offset is taken off.
std::optional<GmPanel::Jump> GmPanel::ParseJump(const std::string& text, int32_t maxLevel) {
    const std::optional<int32_t> n = ParseInt(text);
    if (!n) return std::nullopt;
    Jump jump{*n, 0};
    if (*n > 60000) jump = {*n - 60000, 60000};
    else if (*n > 50000) jump = {*n - 50000, 50000};
    if (jump.level < 1 || jump.level > maxLevel) {
        engine::Log::Warning(
            engine::Format("GmPanel: jump to {0} refused; levels run from 1 to {1}", jump.level, maxLevel));
        return std::nullopt;
    }
    return jump;
}

// A child that exists but lacks the component is logged and left empty just like a missing child.
template <class T> engine::Ref<T> GmPanel::Part(const char* path) {
    engine::Transform* t = transform()->Find(path);
    T* part = t ? t->gameObject()->GetComponent<T>() : nullptr;
    if (!part) LogMissingOnce(path);
    return engine::Ref<T>(part);
}

// The fields are filled before the base Awake runs, so whatever it sets off finds the controls in
// place.
void GmPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void GmPanel::InitUIComponents() {
    Obj_Panel = engine::Ref<engine::Transform>(transform()->Find("Obj_Panel"));
    if (!Obj_Panel) LogMissingOnce("Obj_Panel");
    ExBtn_close = Part<engine::Button>("Obj_Panel/ExBtn_close");
    Input_Level = Part<engine::InputField>("Obj_Panel/Input_Level");
    ExBtn_jump = Part<engine::Button>("Obj_Panel/ExBtn_jump");
    ExBtn_jumpNext = Part<engine::Button>("Obj_Panel/ExBtn_jumpNext");
    ExBtn_jumpPre = Part<engine::Button>("Obj_Panel/ExBtn_jumpPre");
    for (int i = 1; i <= 12; ++i) ExBtn_Energy[i] = Part<engine::Button>(kEnergyPaths[i]);
    ExBtn_Item = Part<engine::Button>("Obj_Panel/ExBtn_Item");
    ExBtn_AddPassCheck = Part<engine::Button>("Obj_Panel/ExBtn_AddPassCheck");
    // The amount fields share the name Input_Level with the jump field, so each is reached through
    // its own button; a search by name alone could find the wrong one.
    Input_PassCheck = Part<engine::InputField>("Obj_Panel/ExBtn_AddPassCheck/Input_Level");
    ExBtn_AddTopExpCheck = Part<engine::Button>("Obj_Panel/ExBtn_AddTopExpCheck");
    Input_TopExpCheck = Part<engine::InputField>("Obj_Panel/ExBtn_AddTopExpCheck/Input_Level");
    ExBtn_ResetTopExp = Part<engine::Button>("Obj_Panel/ExBtn_ResetTopExp");
    ExBtn_AddTurnCountCheck = Part<engine::Button>("Obj_Panel/ExBtn_AddTurnCountCheck");
    Input_TurnCountCheck = Part<engine::InputField>("Obj_Panel/ExBtn_AddTurnCountCheck/Input_Level");
    ExBtn_ResetRankData = Part<engine::Button>("Obj_Panel/ExBtn_ResetRankData");
    ExBtn_ResetDecline = Part<engine::Button>("Obj_Panel/ExBtn_ResetDecline");
    TogSkipAd = Part<engine::Toggle>("Obj_Panel/TogSkipAd");
    ItemView = engine::Ref<engine::Transform>(transform()->Find("Obj_Panel/ItemView"));
    if (!ItemView) LogMissingOnce("Obj_Panel/ItemView");
}

void GmPanel::OnPanelInit() {
    Bind(ExBtn_close.get(), this, [](GmPanel& p) { p.ClosePanel(); });
    Bind(ExBtn_jump.get(), this, [](GmPanel& p) { p.OnJump(); });
    Bind(ExBtn_jumpNext.get(), this, [](GmPanel& p) { p.OnJumpNext(); });
    Bind(ExBtn_jumpPre.get(), this, [](GmPanel& p) { p.OnJumpPre(); });
    // The number is captured by value, so each button keeps its own after the loop has moved on.
    for (int i = 1; i <= 12; ++i) Bind(ExBtn_Energy[i].get(), this, [i](GmPanel& p) { p.OnEnergy(i); });
    Bind(ExBtn_Item.get(), this, [](GmPanel& p) { p.OnItem(); });
    Bind(ExBtn_AddPassCheck.get(), this, [](GmPanel& p) { p.OnAddPassCheck(); });
    Bind(ExBtn_AddTopExpCheck.get(), this, [](GmPanel& p) { p.OnAddTopExp(); });
    Bind(ExBtn_ResetTopExp.get(), this, [](GmPanel& p) { p.OnResetTopExp(); });
    Bind(ExBtn_AddTurnCountCheck.get(), this, [](GmPanel& p) { p.OnAddTurnCount(); });
    Bind(ExBtn_ResetRankData.get(), this, [](GmPanel& p) { p.OnResetRankData(); });
    Bind(ExBtn_ResetDecline.get(), this, [](GmPanel& p) { p.OnResetDecline(); });
    if (TogSkipAd) {
        engine::Ref<GmPanel> self(this);
        TogSkipAd->onValueChanged().AddListener([self](bool on) {
            if (GmPanel* p = self.get()) p->OnSkipAd(on);
        });
    }
}

void GmPanel::OnPanelStart(engine::Transform* self) {
    BasePanel::OnPanelStart(self);
    if (ItemView) ItemView->gameObject()->SetActive(false);
    // Set without notifying, so showing the current flag does not run OnSkipAd. With no
    // GameController the toggle shows off.
    if (TogSkipAd)
        TogSkipAd->SetIsOnWithoutNotify(GameController::bCheckExist() && GameController::Instance().bSkipVideo);
}

void GmPanel::OnDestroy() { BasePanel::OnDestroy(); }

// ---- levels ----

void GmPanel::OnJump() {
    if (!Input_Level) return;
    const std::optional<Jump> jump = ParseJump(Input_Level->text(), PlayerDataHub::GetMaxLevel());
    if (!jump) return;
    // The level's file mapping is added before the progress changes and the events go out, so
    // listeners that react to the new level already find it. A plain jump has offset 0 and adds
    // none.
    if (jump->offset) ABTestOverrides::AppendLevelMap(jump->offset, jump->level);
    // The target itself must stay unpassed to be the one played next: a jump to 12 passes 11 here,
    // and a jump to 1 passes 0.
    PlayerDataHub::MarkLevelsPassedUpTo(jump->level - 1);
    Dispatch(GameEvents::RefreshTaskUI);
    Dispatch(GameEvents::CurLevelChanged);
    Dispatch(GameEvents::UpdateEventItems);
}

// Plays out a win of the current level without a fight. The level is read once at the start, so
// the result is recorded for that level whatever the rocket calls do. At the highest level nothing
// happens.
void GmPanel::OnJumpNext() {
    const int32_t current = PlayerDataHub::GetCurrentLevel();
    if (current >= PlayerDataHub::GetMaxLevel()) return;
    PlayerDataHub::OnEnergyRocketLevelWon();
    if (!PlayerDataHub::m_EnergyRocketData) PlayerDataHub::LoadEnergyRocketData();
    // The last rank is set equal to the present one before the home page, if it exists, sets up
    // its rocket again.
    PlayerDataHub::LastRocketRank = PlayerDataHub::m_EnergyRocketData->RocketRank;
    if (MainHomeUIPanel* home = MainHomeUIPanel::Instance()) home->InitEnergyRrocket();
    PlayerDataHub::RecordLevelResult(current, 3, 100);
    Dispatch(GameEvents::RefreshTaskUI);
    Dispatch(GameEvents::CurLevelChanged);
}

// Steps back by taking the newest pass away: at level 12, level 11 is removed. Level 1 has nothing
// before it, so the press is ignored.
void GmPanel::OnJumpPre() {
    const int32_t current = PlayerDataHub::GetCurrentLevel();
    if (current <= 1) return;
    PlayerDataHub::RemovePassedLevel(current - 1);
    Dispatch(GameEvents::RefreshTaskUI);
    Dispatch(GameEvents::CurLevelChanged);
}

// ---- energy, wheel, sign-in and the rest of the numbered buttons ----

void GmPanel::OnEnergy(int index) {
    switch (index) {
        case 1: EnergyManager::Instance().bAddEnergy(1); break;
        case 2: EnergyManager::Instance().bAddEnergy(-1); break;
        case 3: EnergyManager::Instance().AddEnergyVipTime(3600); break;
        case 4: EnergyManager::Instance().RemoveVIP_Debug(); break;
        case 5: DeleteAllAndQuit(); break;
        case 6: TaskDataManager::Instance().SwitchTaskType(); break;
        case 7:
            // The flag is cleared before the event goes out, so a listener that reads the gate
            // finds it closed. GmEntry hides its button on this false.
            PlayerDataHub::SetDebugFlag(false);
            GameEventBus::Instance().Send(GameEvents::OpenDebugMode, false);
            ClosePanel();
            break;
        case 8:
            if (LogConsole* console = LogConsole::FindOrCreate()) console->Show();
            break;
        case 9:
            // Attached to the controller's object, so the display does not depend on this panel
            // staying open.
            if (GameController::bCheckExist()) FPS::GetOrAdd(GameController::Instance().gameObject());
            break;
        case 10:
            WheelRecord().m_nTurnCount = 5;
            PlayerDataHub::SaveTurntableData();
            break;
        case 11: {
            TurntableData& wheel = WheelRecord();
            wheel.m_nTotalTurnCount = 0;
            wheel.m_listCountAwarded.emplace();
            PlayerDataHub::SaveTurntableData();
            break;
        }
        case 12:
            if (!PlayerDataHub::m_SignData) PlayerDataHub::LoadSignInData();
            // The day is reset and saved before the sign-in panel is shown, so that panel opens on
            // the reset record.
            PlayerDataHub::m_SignData->m_lLastSignDay = 0;
            PlayerDataHub::SaveSignInData();
            if (PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<SignUIPanel>();
            ClosePanel();
            break;
        default: break;
    }
}

void GmPanel::DeleteAllAndQuit() {
    // Sealed: the quit's own flushes write nothing back, so the next start is a first run.
    engine::Settings::DeleteAllAndSeal();
    engine::Log::Info("GmPanel: every stored setting deleted; quitting");
    engine::Application::Quit();
}

void GmPanel::OnAddPassCheck() {
    const std::optional<int32_t> n = ParseField(Input_PassCheck);
    if (!n) return;
    if (!PlayerDataHub::AddPassCheckExp(*n)) return;  // the pass takes no experience: the panel stays
    ClosePanel();
    PanelMgr::Instance().ShowPop<PassCheckUIPanel>();
}

void GmPanel::OnAddTopExp() {
    const std::optional<int32_t> n = ParseField(Input_TopExpCheck);
    if (!n) return;
    ClosePanel();
    TaskDataManager& tasks = TaskDataManager::Instance();
    // The experience is put in waiting first, then the overlay is shown for the same amount.
    tasks.AddWaitingExp(*n, engine::Random::Range(1, 5));
    tasks.ShowTaskExpOverlay(*n, [] {});
}

void GmPanel::OnResetTopExp() {
    TaskDataManager::Instance().ResetTaskData();
    Dispatch(GameEvents::RefreshTaskUI);
}

void GmPanel::OnAddTurnCount() {
    const std::optional<int32_t> n = ParseField(Input_TurnCountCheck);
    if (!n) return;
    // A huge count would make as many records; none or fewer would clear the progress.
    if (*n < 1 || *n > kMaxTurnCount) {
        engine::Log::Warning(engine::Format("GmPanel: turn count {0} refused; 1 to {1}", *n, kMaxTurnCount));
        return;
    }
    ClosePanel();
    // Copied as a plain number because the marks in the loop can change the record. With a total
    // of 7 and a typed 3, the loop marks 8, 9 and 10, and the total then grows by 3.
    const int32_t t0 = WheelRecord().m_nTotalTurnCount;
    for (int32_t t = t0 + 1; t <= t0 + *n; ++t) PlayerDataHub::MarkTurntableCountRewardClaimed(t);
    // The live record: a mark of the last box may have reset the total meanwhile.
    WheelRecord().m_nTotalTurnCount += *n;
    PlayerDataHub::SaveTurntableData();
}

void GmPanel::OnResetRankData() { PlayerDataHub::ResetRankData(); }

void GmPanel::OnResetDecline() {
    PlayerDataHub::ResetDecline();
    Dispatch(GameEvents::UpdateEventItems);
}

// The flag lives on GameController and is not stored here; with no controller the change is
// dropped.
void GmPanel::OnSkipAd(bool on) {
    if (GameController::bCheckExist()) GameController::Instance().bSkipVideo = on;
}

// ---- item view ----

void GmPanel::OnItem() {
    if (!ItemView) return;
    engine::GameObject* view = ItemView->gameObject();
    auto* button = view->GetComponent<engine::Button>();
    if (!button) button = view->AddComponent<engine::Button>();
    // Without this, each opening would add one more close handler to the same button.
    button->onClick().RemoveAllListeners();
    engine::Ref<engine::Transform> viewRef = ItemView;
    button->onClick().AddListener([viewRef] {
        if (viewRef) viewRef->gameObject()->SetActive(false);
    });
    // Shown before the list is checked, so even a view without rows can be closed by a click.
    view->SetActive(true);

    engine::Transform* list = ItemView->Find("itemList");
    if (!list || list->childCount() == 0) {
        LogMissingOnce("Obj_Panel/ItemView/itemList (with a row)");
        return;
    }
    // The first row serves as the template. A list with one row gets four copies, and the next
    // opening finds five and adds none.
    while (list->childCount() < 5) {
        engine::GameObject* copy = engine::Instantiate(list->GetChild(0)->gameObject(), list);
        copy->transform()->SetAsLastSibling();
    }
    rows.assign(5, GmItemRow{});
    for (int i = 0; i < 5; ++i) {
        engine::Transform* row = list->GetChild(i);
        const int32_t id = kItemIds[i];
        row->gameObject()->SetName(std::to_string(id));
        // Copies land on the first row: one under the other from the list's top.
        if (auto* rect = dynamic_cast<engine::RectTransform*>(row)) {
            rect->SetAnchors({0.5f, 1}, {0.5f, 1});
            rect->SetPivot({0.5f, 1});
            // Row 0 sits at 0, row 1 at -122 and row 4 at -488, measured down from the list's top
            // edge.
            rect->SetAnchoredPosition({0, -kRowPitch * static_cast<float>(i)});
        }
        GmItemRow& r = rows[static_cast<size_t>(i)];
        r.itemId = id;
        if (engine::Transform* icon = row->Find("itemIcon"))
            if (auto* image = icon->gameObject()->GetComponent<engine::Image>())
                image->SetSprite(ItemIconAtlas::GetItemSpritePath(id));
        // Searches the row at any depth, so the fields and buttons need not be its direct
        // children.
        auto findInput = [row](const char* name) -> engine::InputField* {
            engine::Transform* t = TransformUIHelper::FindChildDeep(row, name);
            return t ? t->gameObject()->GetComponent<engine::InputField>() : nullptr;
        };
        auto findButton = [row](const char* name) -> engine::Button* {
            engine::Transform* t = TransformUIHelper::FindChildDeep(row, name);
            return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
        };
        r.inputNum = engine::Ref<engine::InputField>(findInput("InputField_Num"));
        r.inputTime = engine::Ref<engine::InputField>(findInput("InputField_Time"));
        // Both presets are written again at each opening, replacing what was typed before.
        if (r.inputNum) r.inputNum->SetText("999");
        if (r.inputTime) r.inputTime->SetText("300");
        // The bindings keep a copy of the row alive, as the buttons own their handlers.
        GmItemRow copy = r;
        if (engine::Button* b = findButton("Button")) {
            // The row outlives one opening; with the old handler left in, one press would add the
            // item several times.
            b->onClick().RemoveAllListeners();
            // The copy is captured by value, and a lambda's captures are const by default, so
            // mutable is needed to call the non-const method.
            b->onClick().AddListener([copy]() mutable { copy.OnAddItem(); });
        }
        if (engine::Button* b = findButton("Button2")) {
            b->onClick().RemoveAllListeners();
            b->onClick().AddListener([copy]() mutable { copy.OnAddTimedItem(); });
        }
    }
}

// A negative number is passed on as typed, so "-5" asks for -5 of the item. Zero or text that is
// not a whole number adds nothing and empties the field.
void GmItemRow::OnAddItem() {
    PlayBtnSound();
    const std::optional<int32_t> n = ParseField(inputNum);
    if (n && *n != 0) {
        ItemManager::Instance().bAddItem(itemId, *n, "GM");
        return;
    }
    if (inputNum) inputNum->SetText("");
}

// Works like OnAddItem but reads the time field and swaps the item for its timed counterpart. An
// item without an entry in the map is added under its own id with the typed number.
void GmItemRow::OnAddTimedItem() {
    PlayBtnSound();
    const std::optional<int32_t> n = ParseField(inputTime);
    if (n && *n != 0) {
        const auto& timed = SkillItemIds::m_mapItemToTimeitemDict();
        const auto it = timed.find(itemId);
        ItemManager::Instance().bAddItem(it == timed.end() ? itemId : it->second, *n, "GM");
        return;
    }
    if (inputTime) inputTime->SetText("");
}

}  // namespace game
