#pragma once
// The race's announcement dialog: the activity's countdown and a play button
// that leads to the race panel while the activity is open, and only closes the
// dialog once it is not.

#include <functional>

#include "engine/core/GameObject.h"
#include "game/events/venomrace/VenomRaceConfig.h"
#include "game/framework/ui/modules/DialogBase.h"
#include "game/ui/widgets/CountDown.h"

namespace game {

class VenomRaceLauncherPanel : public modules::DialogBase {
    ENGINE_COMPONENT(VenomRaceLauncherPanel)
public:
    static constexpr float kStartDelay = 0.5f;

    VenomRaceLauncherPanel() = default;
    VenomRaceLauncherPanel(const VenomRaceLauncherPanel& o) : DialogBase(o) {}

    engine::Ref<modules::CountDown> countDown;
    engine::Ref<engine::GameObject> Btn_Play, Go_LoadingRotate;
    Action m_onCallBack;
    VenomRaceConfig venomRaceConfig;

    void InitUI() override;
    void RefreshTime() override { RefreshLauncher(); }
    void RefreshLauncher();
    void StartRace();
    void CloseLauncher();
    bool IsOpenNow() const { return m_open; }

    // Opens the launcher from the race package under the parent; null (logged) when it cannot.
    static VenomRaceLauncherPanel* Open(engine::Transform* parent, Action onCallBack);

private:
    bool m_open = false;
    bool m_starting = false;
};

}  // namespace game
