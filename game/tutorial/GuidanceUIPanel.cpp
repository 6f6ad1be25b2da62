/*
 * Runs a guide step by step on a single overlay at a time. Instance finds or opens the overlay,
 * ShowGuidance stores the row, step number and end action and hands the step object to the
 * click-guide or card code, and NextStep goes back through the player data hub. The step object
 * shown is tracked in m_shown, apart from the map of children built at set-up. Closing paths take
 * what they need from the members before the panel goes.
 */
#include "game/tutorial/GuidanceUIPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UILayers.h"
#include "game/tutorial/GuideCard.h"
#include "game/tutorial/GuideClickMask.h"

namespace game {

engine::Ref<GuidanceUIPanel> GuidanceUIPanel::_Instance;

GuidanceUIPanel::~GuidanceUIPanel() = default;

GuidanceUIPanel* GuidanceUIPanel::Instance() {
    GuidanceUIPanel* open = _Instance.get();
    if (open && !open->IsDestroying() && !open->gameObject()->IsDestroying()) return open;
    _Instance.reset();
    if (!PanelMgr::bCheckExist()) return nullptr;
    PanelMgr& mgr = PanelMgr::Instance();
    // A closing overlay is still in the manager's map until DestoryPanel; a new one replaces it.
    if (GuidanceUIPanel* listed = mgr.GetPanel<GuidanceUIPanel>(); listed && listed->gameObject()->IsDestroying())
        mgr.DestoryPanel<GuidanceUIPanel>();
    GuidanceUIPanel* panel = mgr.ShowPanel<GuidanceUIPanel>(UILayers::s_popPanel.get());
    if (!panel) return nullptr;
    _Instance = panel;
    // Awake calls SetUp too; m_bInited turns whichever call comes second into a no-op, so the
    // RetryGame listener is added once.
    panel->SetUp();
    return panel;
}

void GuidanceUIPanel::Awake() { SetUp(); }

void GuidanceUIPanel::SetUp() {
    if (m_bInited) return;
    m_bInited = true;
    InitUIComponents();
    BasePanel::Awake();
    // A restarted level takes the guided controls away: the guide shown before
    // goes (the new level asks for its guide again).
    engine::Ref<GuidanceUIPanel> self(this);
    GameEventBus::Instance().AddListener(GameEvents::RetryGame, GameEventHandler([self](EventArgs&) {
                                             GuidanceUIPanel* panel = self.get();
                                             // A guide shown in the same frame as the retry is
                                             // kept. One shown in frame 100 survives an event in
                                             // frame 100 but is removed by one in frame 101.
                                             if (!panel || panel->m_shownFrame >= engine::Time::frameCount()) return;
                                             panel->DropClickGuide();
                                             if (PanelMgr::bCheckExist())
                                                 PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
                                         }),
                                         this);
}

void GuidanceUIPanel::OnPanelInit() {}

void GuidanceUIPanel::InitUIComponents() {
    for (engine::Transform* child : transform()->children()) {
        const std::string& name = child->gameObject()->name();
        // emplace keeps the first child of a name, so a duplicate is logged and cannot be reached
        // by its emType.
        auto [it, added] = m_mapGuidPanelDict.emplace(name, child->gameObject());
        if (!added) engine::Log::Error("GuidanceUIPanel: a second step object \"" + name + "\" is ignored");
    }
}

void GuidanceUIPanel::OnPanelDestroy() {
    DropClickGuide();
    m_AniSeqence.Kill(false);
    m_AniSeqence = {};
    m_card.reset();
    if (_Instance.get() == this) _Instance.reset();
}

engine::GameObject* GuidanceUIPanel::GetGuidPanelByName(const std::string& name) const {
    auto it = m_mapGuidPanelDict.find(name);
    return it == m_mapGuidPanelDict.end() ? nullptr : it->second.get();
}

void GuidanceUIPanel::HideAllSteps() {
    for (auto& [name, step] : m_mapGuidPanelDict)
        if (engine::GameObject* go = step.get()) go->SetActive(false);
}

void GuidanceUIPanel::ShowGuidance(const GuidanceConfigRow& model, int step, Action onDone) {
    PanelMgr::Instance().EnableUIEventSystem(true);
    m_GuidanceModel = model;
    m_nStep = step;
    m_onCallBack = std::move(onDone);
    m_shownFrame = engine::Time::frameCount();
    HideAllSteps();
    // Steps count from 1: with three entries, step 3 reads index 2, while steps 0 and 4 go to the
    // hub with a null row.
    if (step < 1 || static_cast<size_t>(step) > m_GuidanceModel->Detail.size()) {
        // Callers check the count; a short row ends the guide.
        PlayerDataHub::ShowGuidanceStep(nullptr, step, std::move(m_onCallBack));
        return;
    }
    // Copied, so the step's settings do not depend on the stored row staying as it is.
    const GuidanceStepConfig config = m_GuidanceModel->Detail[static_cast<size_t>(step - 1)];
    engine::GameObject* stepObject = GetGuidPanelByName(config.emType);
    if (!stepObject) {
        // A loaded copy is not entered in the map, so HideAllSteps does not reach it; the m_shown
        // check below is what hides it when another step follows.
        stepObject = ResMgr::Instance().Load<engine::GameObject>(kStepAssetFolder + config.emType);
        if (!stepObject) {
            engine::Log::Error(kStepAssetError + std::to_string(m_GuidanceModel->ID) + " , " + config.emType);
            CloseAndCallBack();
            return;
        }
        stepObject->transform()->SetParent(transform(), false);
        stepObject->SetActive(true);
        stepObject->transform()->SetLocalPosition({0, 0, 0});
    }
    if (engine::GameObject* previous = m_shown.get(); previous && previous != stepObject) previous->SetActive(false);
    m_shown = stepObject;
    if (config.emType == GuidanceConfigRow::kClickGuide) {
        ShowClickGuide(stepObject, *m_GuidanceModel, config);
    } else if (!ConfigRegistry::GetABTestConfig()->BanGuide) {
        ShowGuidanceStep(stepObject, *m_GuidanceModel, config);
    } else {
        CloseAndCallBack();
    }
}

void GuidanceUIPanel::NextStep() {
    if (!m_GuidanceModel) return;
    ++m_nStep;
    // The hub may hand this overlay the same row back: pass a copy.
    const GuidanceConfigRow row = *m_GuidanceModel;
    PlayerDataHub::ShowGuidanceStep(&row, m_nStep, m_onCallBack);
}

void GuidanceUIPanel::CloseAndNextStep() {
    // Closing comes first so that the overlay already reads as closed when the hub asks for one.
    // In the other order the next step could land in this overlay and vanish with it.
    ClosePanel();
    NextStep();
}

void GuidanceUIPanel::CloseAndCallBack() {
    // Destroying the panel may take the members with it, so the action is moved to a local first
    // and run afterwards. It may then open another panel or guide.
    Action callback = std::move(m_onCallBack);
    m_onCallBack = nullptr;
    PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
    if (callback) callback();
}

void GuidanceUIPanel::DropClickGuide() {
    if (m_ButClickGuid) m_ButClickGuid->Drop();
    m_ButClickGuid.reset();
}

}  // namespace game
