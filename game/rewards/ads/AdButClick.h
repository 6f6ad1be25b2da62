#pragma once
// The ad button's guard: greys the button while no rewarded video is ready
// ("IsAdReady") and lets a click through only then. The owner may force the
// button grey; readiness updates are ignored until it releases it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
}

namespace game {

class AdButClick : public engine::Component {
    ENGINE_COMPONENT(AdButClick)
public:
    // Binds the button on this object (its click runs onClick while allowed)
    // and asks the game controller for the current readiness.
    void InitAdButEvent(std::function<void()> onClick);
    void ForceSetGray(bool gray);
    void SetAdReady(EventArgs& args);
    void OnButtonClick();
    void OnDestroy() override;

    bool IsAdReady() const { return m_bIsAdReady; }
    bool IsForcedGray() const { return m_bForceGray; }

    std::function<void()> m_OnClickEvent;
    engine::Ref<engine::Image> m_ImgButGry;
    bool m_bIsAdReady = true;
    bool m_bForceGray = false;

private:
    bool m_bListening = false;
};

}  // namespace game
