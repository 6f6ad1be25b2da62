#pragma once
// The remove-ads offer: the first item's amount, the price and the buy button.
// After its grant's popup closes the panel closes and the shop list is rebuilt
// (the shop's remove-ads pack leaves). Argument: the close callback (optional).

#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class RemoveAdPanel : public BasePanel {
    ENGINE_COMPONENT(RemoveAdPanel)
public:
    static constexpr const char* kOffer = "RemoveAd";
    static constexpr const char* kSource = "RemoveAd";
    static constexpr const char* kButtonSound = "Audios/Sound/btn";

    void Awake() override;
    void RefreshItems();
    void RefreshPrice();
    void OnPurchaseCompleted(EventArgs& args);
    void OnBuyClick();
    void CloseUI();

    std::function<void()> m_onCloseCallBack;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Transform> UBtn_closeBtn;
    engine::Ref<engine::Image> UImg_itemIcon;
    engine::Ref<engine::Text> UTxt_itemNum;
    engine::Ref<engine::Transform> UBtn_playBtn;
    engine::Ref<engine::Text> UTxt_playTxt;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    bool m_bClosing = false;
};

}  // namespace game
