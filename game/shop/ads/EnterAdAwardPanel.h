#pragma once
// The level-start offer: one free pre-level booster for a rewarded video, or a
// decline. Either way the level then starts (the continuation, argument 0).
// The offer threshold (how many failures open it again) is kept in memory:
// +1 per decline, -1 per watch down to 1, starting at the A/B row's value.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"

namespace game {

class EnterAdAwardPanel : public BasePanel {
    ENGINE_COMPONENT(EnterAdAwardPanel)
public:
    static constexpr const char* kPlacement = "Enter Level Preview Watch Ad 2";
    static constexpr const char* kViewEvent = "ShowAdPreviewPropsView";
    static constexpr const char* kButtonSound = "Audios/Sound/btn";
    static constexpr std::array<int32_t, 4> kPropIds{20001, 20002, 20004, 20005};

    EnterAdAwardPanel() = default;
    EnterAdAwardPanel(const EnterAdAwardPanel& o) : BasePanel(o) {}

    // Opens the offer by name on the pop layer; without a panel the continuation runs at once.
    static EnterAdAwardPanel* Open(std::function<void()> onCallBack);

    static int32_t ShowAdPreviewPropsFailTime();
    static void ResetForTests();

    void WatchClick();
    void GrantRandomProp();
    void ThanksClick();
    void Close();

    std::function<void()> m_onCallBack;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> watch;
    engine::Ref<engine::Transform> thanks;

    void Awake() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    // Closes the panel and runs the continuation, once.
    void Finish();
    static int32_t PickProp();
    static inline std::optional<int32_t> s_failTime;
    bool m_bDone = false;
};

}  // namespace game
