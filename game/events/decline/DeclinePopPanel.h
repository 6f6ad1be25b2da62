#pragma once
// The decline challenge's announcement: title, tip and the run's countdown;
// play switches the main menu to the events page. Either button closes the
// panel and then runs the action it was opened with, on the first tap only.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"

namespace game {

class ButtonEx;
class CountDown1;

class DeclinePopPanel : public BasePanel {
    ENGINE_COMPONENT(DeclinePopPanel)
public:
    DeclinePopPanel() = default;
    DeclinePopPanel(const DeclinePopPanel& o) : BasePanel(o) {}

    // Opens the panel on the popup layer; onClose (may be empty) runs once it has closed.
    static DeclinePopPanel* Open(std::function<void()> onClose);

    void RefreshTexts();
    void OnPlayClick();
    void CloseWithAnimation();
    void OnClosed();
    bool isClosing() const { return m_bClosing; }

    std::function<void()> m_onClickCallBack;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Text> m_TxtTitle;
    engine::Ref<CountDown1> m_CountDown;
    engine::Ref<engine::Text> m_TxtTip;
    engine::Ref<ButtonEx> m_BtnClose;
    engine::Ref<ButtonEx> m_BtnPlay;

    void Awake() override;

protected:
    void OnPanelStart(engine::Transform* self) override;

private:
    bool m_bClosing = false;
};

}  // namespace game
