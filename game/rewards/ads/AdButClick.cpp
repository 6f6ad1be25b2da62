/*
 * Gates a button's click on ad readiness, which arrives through the event bus. Init stores the
 * action, hooks the button and subscribes; readiness events then update the flag and the grey
 * look, and a click checks the flag before running the action.
 */
#include "game/rewards/ads/AdButClick.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/framework/DataEventNames.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/startup/GameController.h"

namespace game {

void AdButClick::InitAdButEvent(std::function<void()> onClick) {
    m_OnClickEvent = std::move(onClick);
    engine::Button* button = GetComponent<ButtonEx>();
    if (!button) button = GetComponent<engine::Button>();
    if (button) {
        m_ImgButGry = GetComponent<engine::Image>();
        // Clears earlier listeners so repeated init doesn't fire the action twice; listeners added
        // elsewhere go too.
        button->onClick().RemoveAllListeners();
        button->onClick().AddListener([ref = engine::Ref<AdButClick>(this)] {
            if (ref) ref->OnButtonClick();
        });
    }
    if (!m_bListening) {
        GameEventBus::Instance().AddListener(DataEventNames::IsAdReady,
                                             GameEventHandler::Bind(this, &AdButClick::SetAdReady));
        m_bListening = true;
    }
    // Comes after subscribing, so a reply sent during this call is heard.
    if (GameController::bCheckExist()) GameController::Instance().DispatchAdMsg();
}

void AdButClick::SetAdReady(EventArgs& args) {
    // An event without a value counts as not ready.
    const bool ready = args.GetOr<bool>(0, false);
    if (m_bForceGray || ready == m_bIsAdReady) return;
    m_bIsAdReady = ready;
    TransformUIHelper::SetImageGray(m_ImgButGry.get(), !ready);
}

void AdButClick::OnButtonClick() {
    if (m_bForceGray || !m_bIsAdReady || !m_OnClickEvent) return;
    m_OnClickEvent();
}

void AdButClick::ForceSetGray(bool gray) {
    m_bForceGray = gray;
    TransformUIHelper::SetImageGray(m_ImgButGry.get(), gray);
}

// Unsubscribes with the same object and method that init bound.
void AdButClick::OnDestroy() {
    if (!m_bListening) return;
    GameEventBus::Instance().RemoveListener(DataEventNames::IsAdReady,
                                            GameEventHandler::Bind(this, &AdButClick::SetAdReady));
    m_bListening = false;
}

}  // namespace game
