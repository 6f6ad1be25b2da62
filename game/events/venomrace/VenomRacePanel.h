#pragma once
// The race dialog of the "VenomRace" package: the sign-up animation until the
// player signs up, then the track, and the win view over the track at the
// finish. Every way out (the close button, the tap-to-close layer, a tap on
// the failed track, the end of the claim) runs the end action once.

#include <cstdint>
#include <functional>

#include "engine/core/GameObject.h"
#include "game/framework/ui/modules/DialogBase.h"

namespace game {

class VenomRaceSignUp;
class VenomRacePage;
class VenomRaceWin;

class VenomRacePanel : public modules::DialogBase {
    ENGINE_COMPONENT(VenomRacePanel)
public:
    VenomRacePanel() = default;
    VenomRacePanel(const VenomRacePanel& o) : DialogBase(o) {}

    engine::Ref<VenomRaceSignUp> venomRaceSignUp;
    engine::Ref<VenomRacePage> venomRacePage;
    engine::Ref<VenomRaceWin> venomRaceWin;
    engine::Ref<engine::GameObject> Go_ClickClose, Go_Tips;
    Action venomRacePageShowCallBack, venomRacePageEndBack, onCallBack;

    void InitUI() override;
    void SetVenomRacePageAction(Action onShow, Action onEnd);
    void CompleteSignUp();
    void closeBtnClick();  // the game's own name
    void HideCloseButton();
    void ShowCloseButton();
    void CloseButtonEnable(bool enable);
    void SetTipActive(bool active);
    void ShowWin(int32_t winners, VenomRacePanel* panel);

private:
    void ShowTrack();
    bool m_closing = false;
};

}  // namespace game
