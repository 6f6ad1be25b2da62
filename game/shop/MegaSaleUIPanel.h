#pragma once
// The one-time mega sale: its content under "Reward_1", the price, and the buy
// button. The sale is recorded bought with the grant (one flush), so it never
// runs again even when the game ends while the reward popup is open; the panel
// closes when the sale ends and after its purchase. Argument: the close callback.

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Text;
}

namespace game {

class MegaSaleUIPanel : public BasePanel {
    ENGINE_COMPONENT(MegaSaleUIPanel)
public:
    static constexpr const char* kOffer = "MegaSale";
    static constexpr const char* kSource = "MegaSale";

    void Awake() override;
    void RefreshRewards();
    void RefreshPrice();
    void OnMegaSaleMsg(EventArgs& args);
    void OnPurchaseCompleted(EventArgs& args);
    void OnBuyClick();
    void HideAndClose();
    // HideAndClose once no show or hide animation plays (the sale's end must not be dropped).
    void CloseWhenIdle();
    void BeginGrant() { m_bGranting = true; }

    std::function<void()> m_onClickCallBack;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Text> m_TxtTitle;
    engine::Ref<engine::Transform> m_BtnClose;
    engine::Ref<engine::Transform> m_BtnBuy;
    engine::Ref<engine::Text> m_TxtPrice;
    engine::Ref<engine::Transform> m_RewardArea;
    bool m_bGranting = false;  // bought: the end of the sale waits for the popup's close

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    bool m_bClosing = false;
};

}  // namespace game
