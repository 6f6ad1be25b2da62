/*
 * Finds the button child once and switches it on or off from the debug gate. Awake looks it up,
 * wires the press, subscribes to the event and hides it; Start then sets the first visibility, and
 * later events change it. Without the child, Awake returns early and SetShown does nothing on the
 * empty reference.
 */
#include "game/debug/GmEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerDataHub.h"
#include "game/debug/GmPanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/PanelMgr.h"

namespace game {

void GmEntry::Awake() {
    engine::Transform* t = transform()->Find("ExBtn_Gm");
    if (!t) {
        engine::Log::Warning("GmEntry: no child \"ExBtn_Gm\"; the GM entry is off");
        return;
    }
    m_button = engine::Ref<engine::GameObject>(t->gameObject());
    if (auto* button = t->gameObject()->GetComponent<engine::Button>())
        button->onClick().AddListener([] {
            // Checked again: the gate may have closed since the button showed.
            if (PlayerDataHub::IsDebugMode() && PanelMgr::bCheckExist()) PanelMgr::Instance().ShowPop<GmPanel>();
        });
    GameEventBus::Instance().AddListener(GameEvents::OpenDebugMode,
                                         GameEventHandler::Bind(this, &GmEntry::OnOpenDebugMode));
    // Hidden until Start reads the gate, so the button does not show in between.
    SetShown(false);
}

void GmEntry::Start() { SetShown(PlayerDataHub::IsDebugMode()); }

void GmEntry::OnDestroy() {
    GameEventBus::Instance().RemoveListener(GameEvents::OpenDebugMode,
                                            GameEventHandler::Bind(this, &GmEntry::OnOpenDebugMode));
}

// An event without a bool counts as false and hides the button.
void GmEntry::OnOpenDebugMode(EventArgs& args) { SetShown(args.GetOr<bool>(0, false) && PlayerDataHub::IsDebugMode()); }

void GmEntry::SetShown(bool on) {
    if (m_button) m_button->SetActive(on);
}

bool GmEntry::isButtonShown() const { return m_button && m_button->activeSelf(); }

}  // namespace game
