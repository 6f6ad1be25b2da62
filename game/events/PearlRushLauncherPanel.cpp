/*
 * Shows the introduction and hands the player on: Play closes the dialog and calls the static
 * homePlay hook, while closing leads to the ranking or to a refresh of the home page. It signs
 * nobody up; that happens in PearlRushManager when a level is won.
 */
#include "game/events/PearlRushLauncherPanel.h"

#include "engine/core/Log.h"
#include "game/events/PearlRushManager.h"
#include "game/events/PearlRushPanel.h"
#include "game/framework/LogTools.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/framework/UIEventIds.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/UIMaterialHelper.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

PearlRushLauncherPanel* PearlRushLauncherPanel::Open() {
    engine::GameObject* go = PanelMgr::Instance().ShowPanelPsdModules(PearlRushManager::kPackageName,
                                                                      UILayers::s_popPanel.get(), szAssetPath);
    // A prefab that loads without this component counts as a failed load and is destroyed, so no
    // dead dialog is left on the popup layer.
    auto* panel = go ? go->GetComponent<PearlRushLauncherPanel>() : nullptr;
    if (!panel) {
        engine::Log::Error(std::string(PearlRushPanel::szLoadFailed) + szAssetPath);
        if (go) engine::Destroy(go);
    }
    return panel;
}

// Fields already set are kept, and a child that is not found leaves its field empty; InitUI and
// RefreshTime check for that.
void PearlRushLauncherPanel::BindFields(modules::UIBinder& b) {
    DialogBase::BindFields(b);
    // Buttons are images with a press listener: the scene objects themselves.
    for (auto [field, name] : {std::pair{&Btn_Play, "Frame/Btn_Play"}, std::pair{&Btn_Close, "Frame/Btn_Close"}})
        if (!*field)
            if (engine::Transform* t = transform()->Find(name)) *field = t->gameObject();
    if (!countDown)
        if (engine::Transform* t = transform()->Find("Frame/countDown"))
            countDown = t->gameObject()->GetComponent<modules::CountDown>();
}

void PearlRushLauncherPanel::InitUI() {
    AutoBindingUI();
    PearlRushManager& pearl = PearlRushManager::Instance();
    // Points into the manager's record; the panel does not own it.
    pearlRushData = &pearl.Data();
    if (countDown) countDown->UpdateSecond(pearl.Config().endTime);
    if (Btn_Play)
        modules::UIEventListener::Get(Btn_Play.get())->onClick = [this](engine::GameObject*) { OnPlayClick(); };
    if (Btn_Close)
        modules::UIEventListener::Get(Btn_Close.get())->onClick = [this](engine::GameObject*) { OnCloseClick(); };
}

// Grey changes the look only. The press listener stays attached, and OnPlayClick does not ask
// about the deadline.
void PearlRushLauncherPanel::RefreshTime() {
    if (!Btn_Play) return;
    if (PearlRushManager::Instance().Config().IsBeforeSignUpDeadline()) UIMaterialHelper::ClearGray(Btn_Play.get());
    else UIMaterialHelper::SetGray(Btn_Play.get());
}

void PearlRushLauncherPanel::OnPlayClick() {
    LogTools::Log(PearlRushManager::kLogTag, "PearlRushLauncherPanel OnPlayClick");
    Close(gameObject());
    if (homePlay) homePlay();
    else engine::Log::Warning("PearlRushLauncherPanel: no home page to play from");
}

void PearlRushLauncherPanel::OnCloseClick() {
    Close(gameObject());
    // With no ranking to show, the event lets the home page bring its entry button up to date.
    if (PearlRushManager::Instance().State().IsSignedUp()) PearlRushPanel::Open();
    else UIEventDispatcher::Instance().Dispatch(UIEventIds::RefreshMainActivity, EventArgs::None());
}

}  // namespace game
