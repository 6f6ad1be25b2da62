/*
 * Shows the dialog that announces the race and, on its button, either leads into the race or
 * closes. Open creates the dialog and then hands it the callback; InitUI copies the manager's
 * configuration and binds the button, and RefreshLauncher decides from that copy what the button
 * does. A start passes the callback on to the race panel, while CloseLauncher runs it directly.
 */
#include "game/events/venomrace/VenomRaceLauncherPanel.h"

#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Text.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePanel.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/ui/UIMaterialHelper.h"
#include "game/framework/ui/modules/UIEventListener.h"

namespace game {

namespace {

// A missing child or Text component is passed over, so a prefab without one of the labels still
// opens.
void SetChildText(engine::Transform* root, const char* path, const char* term) {
    engine::Transform* t = root->Find(path);
    auto* text = t ? t->gameObject()->GetComponent<engine::Text>() : nullptr;
    if (text) text->SetText(engine::Localization::GetTranslation(term));
}

}  // namespace

VenomRaceLauncherPanel* VenomRaceLauncherPanel::Open(engine::Transform* parent, Action onCallBack) {
    engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(VenomRaceManager::kPackageName, parent,
                                                                      VenomRaceManager::kLauncherPath);
    auto* launcher = go ? go->GetComponent<VenomRaceLauncherPanel>() : nullptr;
    // The component must sit on the prefab's root object. Without it the instance is destroyed
    // again, so a null result leaves no dialog behind.
    if (!launcher) {
        engine::Log::Error("VenomRaceLauncherPanel: the launcher cannot be opened");
        if (go) engine::Destroy(go);
        return nullptr;
    }
    launcher->m_onCallBack = std::move(onCallBack);
    return launcher;
}

void VenomRaceLauncherPanel::InitUI() {
    DialogBase::InitUI();
    AutoBindingUI();
    BindCloseButton(gameObject(), m_onCallBack);
    venomRaceConfig = VenomRaceManager::Instance().Config();
    if (engine::Transform* t = transform()->Find("Frame/content/CountDown"))
        countDown = t->gameObject()->GetComponent<modules::CountDown>();
    if (engine::Transform* t = transform()->Find("Frame/content/PlayButton")) Btn_Play = t->gameObject();
    if (engine::Transform* t = transform()->Find("Frame/content/Go_LoadingRotate")) Go_LoadingRotate = t->gameObject();
    if (Go_LoadingRotate) Go_LoadingRotate->SetActive(false);
    if (countDown) countDown->UpdateSecond(venomRaceConfig.endTime);
    if (Btn_Play) {
        engine::Ref<VenomRaceLauncherPanel> self(this);
        modules::UIEventListener::Get(Btn_Play.get())->onClick = [self](engine::GameObject*) {
            VenomRaceLauncherPanel* p = self.get();
            if (!p) return;
            // m_open is read at the tap, as the last refresh left it, so a dialog whose activity
            // has run out closes instead of leading to the race.
            if (p->m_open) p->StartRace();
            else p->CloseLauncher();
        };
    }
    RefreshLauncher();
}

void VenomRaceLauncherPanel::RefreshLauncher() {
    // Judged on the copy made in InitUI, so a description that arrives later does not change this
    // dialog.
    m_open = venomRaceConfig.IsOpen(0);
    engine::Transform* root = transform();
    if (m_open) {
        if (Btn_Play) UIMaterialHelper::ClearGray(Btn_Play.get());
        SetChildText(root, "Frame/content/PlayButton/Text", "VenomRaceLauncherPanel2");
        SetChildText(root, "Frame/content/describe", "VenomRaceLauncherPanel1");
    } else {
        SetChildText(root, "Frame/content/PlayButton/Text", "VenomRaceLauncherPanel4");
        SetChildText(root, "Frame/content/describe", "VenomRaceLauncherPanel3");
    }
}

void VenomRaceLauncherPanel::StartRace() {
    // The start is delayed, so a second tap within that half second must not queue another.
    if (m_starting) return;
    m_starting = true;
    if (Go_LoadingRotate) Go_LoadingRotate->SetActive(true);
    if (Btn_Play) Btn_Play->SetActive(false);
    Delay(
        [this] {
            // Parent and callback are copied before Close, so the race panel can be opened and
            // given them without reading a dialog that is already closing.
            engine::Transform* parent = transform()->parent();
            Action onCallBack = m_onCallBack;
            Close(gameObject());
            engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(VenomRaceManager::kPackageName, parent,
                                                                              VenomRaceManager::kPanelPath);
            if (auto* panel = go ? go->GetComponent<VenomRacePanel>() : nullptr) panel->onCallBack = onCallBack;
            else engine::Log::Error("VenomRaceLauncherPanel: the race panel cannot be opened");
        },
        kStartDelay);
}

void VenomRaceLauncherPanel::CloseLauncher() {
    Close(gameObject());
    if (m_onCallBack) m_onCallBack();
    UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity);
}

}  // namespace game
