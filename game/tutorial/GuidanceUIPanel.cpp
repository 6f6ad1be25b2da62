#include "game/tutorial/GuidanceUIPanel.h"

#include <utility>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UILayers.h"

namespace game {

GuidanceUIPanel* GuidanceUIPanel::Instance() {
    PanelMgr& mgr = PanelMgr::Instance();
    if (GuidanceUIPanel* open = mgr.GetPanel<GuidanceUIPanel>()) return open;
    return mgr.ShowPanel<GuidanceUIPanel>(UILayers::s_popPanel.get());
}

void GuidanceUIPanel::ShowGuidance(const GuidanceConfigRow& row, int step, Action callback) {
    PanelMgr::Instance().EnableUIEventSystem(true);
    m_row = row;
    m_step = step;
    m_callback = std::move(callback);
    if (step < 1 || static_cast<size_t>(step) > m_row->Detail.size()) {
        CloseAndContinue();
        return;
    }
    const GuidanceStepConfig& config = m_row->Detail[static_cast<size_t>(step - 1)];
    engine::GameObject* stepObject = StepObject(config.emType);
    if (!stepObject) {
        engine::Log::Error(engine::Format("{0}{1} {2}", kStepAssetError, m_row->ID, config.emType));
        CloseAndContinue();
        return;
    }
    if (config.emType != GuidanceConfigRow::kClickGuide && ConfigRegistry::GetABTestConfig()->BanGuide) {
        CloseAndContinue();
        return;
    }
    ShowStep(stepObject, config);
}

engine::GameObject* GuidanceUIPanel::StepObject(const std::string& emType) {
    if (engine::GameObject* loaded = m_stepObjects[emType].get()) return loaded;
    engine::GameObject* go = ResMgr::Instance().Load<engine::GameObject>(kStepAssetFolder + emType);
    if (!go) return nullptr;
    go->transform()->SetParent(transform(), false);
    go->SetActive(false);
    // A tap anywhere on the step ends it.
    if (auto* button = go->GetComponent<engine::Button>()) {
        engine::Ref<GuidanceUIPanel> self(this);
        button->onClick().AddListener([self] {
            if (GuidanceUIPanel* panel = self.get()) panel->EndStep();
        });
    }
    m_stepObjects[emType] = go;
    return go;
}

// The least form of a click guide and of an introduction: the step's text over
// the step's own layout, until a tap.
void GuidanceUIPanel::ShowStep(engine::GameObject* stepObject, const GuidanceStepConfig& config) {
    if (engine::GameObject* previous = m_shown.get(); previous && previous != stepObject) previous->SetActive(false);
    if (engine::Transform* tip = stepObject->transform()->FindDeep(kTipText))
        if (auto* text = tip->gameObject()->GetComponent<engine::Text>())
            text->SetText(engine::Localization::GetTranslation(config.TipDesc));
    stepObject->SetActive(true);
    stepObject->transform()->SetAsLastSibling();
    m_shown = stepObject;
}

void GuidanceUIPanel::EndStep() {
    if (!m_row || !m_shown) return;
    m_shown->SetActive(false);
    m_shown.reset();
    // The hub may hand the same row back: pass a copy.
    const GuidanceConfigRow row = *m_row;
    PlayerDataHub::ShowGuidanceStep(&row, m_step + 1, m_callback);
}

void GuidanceUIPanel::CloseAndContinue() {
    Action callback = std::move(m_callback);
    m_callback = nullptr;
    PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
    if (callback) callback();
}

}  // namespace game
