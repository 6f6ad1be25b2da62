/*
 * Runs the race dialog from opening to close. InitUI finds the three views and hooks up the taps,
 * then picks the first view from the manager's isJoin flag: the track for a player who has joined,
 * otherwise the sign-up. The tap that ends the sign-up leads through CompleteSignUp to ShowTrack,
 * which hands the page the two stored actions. For a joined player that happens inside InitUI, so
 * SetVenomRacePageAction has to come first. The ways of closing handled here share m_closing.
 */
#include "game/events/venomrace/VenomRacePanel.h"

#include "engine/core/Log.h"
#include "game/events/venomrace/VenomRaceManager.h"
#include "game/events/venomrace/VenomRacePage.h"
#include "game/events/venomrace/VenomRaceSignUp.h"
#include "game/events/venomrace/VenomRaceWin.h"
#include "game/framework/ui/modules/UIEventListener.h"
#include "game/ui/UIHelper.h"

namespace game {

namespace {

// Gives null both when the path is missing and when the object there has no T, so callers check a
// single pointer.
template <class T> T* FindView(engine::Transform* root, const char* path) {
    engine::Transform* t = root->Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

}  // namespace

void VenomRacePanel::InitUI() {
    DialogBase::InitUI();
    AutoBindingUI();
    if (engine::Transform* t = transform()->Find("Frame/Go_ClickClose")) Go_ClickClose = t->gameObject();
    if (engine::Transform* t = transform()->Find("Frame/Go_Tips")) Go_Tips = t->gameObject();
    // The handlers below hold this reference and test it at each tap, so a tap that finds the
    // panel gone does nothing to it.
    engine::Ref<VenomRacePanel> self(this);
    if (Go_ClickClose)
        modules::UIEventListener::Get(Go_ClickClose.get())->onClick = [self](engine::GameObject*) {
            if (VenomRacePanel* p = self.get()) p->closeBtnClick();
        };
    // The close button also ends a level's race animation: without the end
    // action the level flow that opened the panel would never go on.
    BindCloseButton(gameObject(), [self, callBack = onCallBack] {
        // onCallBack is copied when the button is bound, so a later change to it has no effect
        // here. The end action is read from the panel at the tap.
        VenomRacePanel* p = self.get();
        if (p && !p->m_closing && p->venomRacePageEndBack) {
            p->m_closing = true;
            p->venomRacePageEndBack();
        }
        if (callBack) callBack();
    });
    venomRaceSignUp = FindView<VenomRaceSignUp>(transform(), "Frame/SignUp");
    venomRacePage = FindView<VenomRacePage>(transform(), "Frame/Page");
    venomRaceWin = FindView<VenomRaceWin>(transform(), "Frame/Win");
    if (Go_ClickClose) Go_ClickClose->SetActive(false);
    if (Go_Tips) {
        Go_Tips->SetActive(false);
        modules::UIEventListener::Get(Go_Tips.get())->onClick = [self](engine::GameObject*) {
            if (VenomRacePanel* p = self.get()) p->SetTipActive(false);
        };
    }
    if (venomRaceWin) venomRaceWin->gameObject()->SetActive(false);
    // A joined player skips the sign-up, and the close button is not hidden on this path.
    if (VenomRaceManager::Instance().State().isJoin) {
        if (venomRaceSignUp) venomRaceSignUp->gameObject()->SetActive(false);
        ShowTrack();
        return;
    }
    if (venomRacePage) venomRacePage->gameObject()->SetActive(false);
    // Once hidden here, the button comes back through CompleteSignUp if the sign-up is refused, or
    // through ShowTrack if there is no track view.
    HideCloseButton();
    if (venomRaceSignUp) {
        venomRaceSignUp->PlaySignUpAnimation([self] {
            if (VenomRacePanel* p = self.get()) p->CompleteSignUp();
        });
    } else {
        engine::Log::Error("VenomRacePanel: no sign-up view; the race cannot be joined here");
        ShowCloseButton();
    }
}

void VenomRacePanel::ShowTrack() {
    if (!venomRacePage) {
        // Without a track the player still needs a way out, so the close button is turned on.
        engine::Log::Error("VenomRacePanel: no track view");
        ShowCloseButton();
        return;
    }
    venomRacePage->gameObject()->SetActive(true);
    venomRacePage->Show(this, venomRacePageShowCallBack, venomRacePageEndBack);
}

void VenomRacePanel::SetVenomRacePageAction(Action onShow, Action onEnd) {
    venomRacePageShowCallBack = std::move(onShow);
    venomRacePageEndBack = std::move(onEnd);
}

void VenomRacePanel::CompleteSignUp() {
    // On a refusal the track stays closed and the player can only leave.
    if (!VenomRaceManager::Instance().SignUp()) {
        ShowCloseButton();
        return;
    }
    if (venomRaceSignUp) venomRaceSignUp->gameObject()->SetActive(false);
    ShowTrack();
}

void VenomRacePanel::closeBtnClick() {
    if (m_closing) return;  // the end action runs once
    // Set before the end action runs, so an action that calls back into this method returns at the
    // check above.
    m_closing = true;
    if (venomRacePageEndBack) venomRacePageEndBack();
    Close(gameObject());
}

void VenomRacePanel::HideCloseButton() {
    if (engine::GameObject* b = GetCloseButton(gameObject())) b->SetActive(false);
}

void VenomRacePanel::ShowCloseButton() {
    if (engine::GameObject* b = GetCloseButton(gameObject())) b->SetActive(true);
}

// The button stays visible; only its listener is switched, and the listener's flag has the
// opposite sense.
void VenomRacePanel::CloseButtonEnable(bool enable) {
    if (engine::GameObject* b = GetCloseButton(gameObject()))
        if (auto* listener = b->GetComponent<modules::UIEventListener>()) listener->disable = !enable;
}

void VenomRacePanel::SetTipActive(bool active) {
    engine::GameObject* tips = Go_Tips.get();
    if (!tips) return;
    tips->SetActive(active);
    // The sequence starts only after the tips object is active; hiding needs no animation.
    if (active) UIHelper::ShowTipSequence(tips->transform());
}

void VenomRacePanel::ShowWin(int32_t winners, VenomRacePanel* panel) {
    if (venomRaceWin) venomRaceWin->PlayWinAnimation(winners, panel);
}

}  // namespace game
