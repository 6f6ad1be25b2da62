#pragma once
// The popup that sells one booster for coins: its picture, name, text, the
// pieces sold and the coin price. Paying flies the icon to the booster's skill
// button (or the panel's end point) and grants it; too few coins open the shop
// popup, and the payment is tried again when the shop closes. Arguments: the
// item id and the opener's callback, run once the panel has closed.

#include <cstdint>
#include <functional>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/SkillConfigRow.h"
#include "game/framework/BasePanel.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class BuyItemUIPanel : public BasePanel {
    ENGINE_COMPONENT(BuyItemUIPanel)
public:
    static constexpr const char* kSource = "CoinBuy";
    static constexpr const char* kShopSource = "BattleBuyItem";
    static constexpr const char* kEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";

    void Awake() override;

    void RefreshView();
    void OnCoinBuyClick();
    void RetryCoinBuy();
    void OnCloseClick();
    void HideAndClose();
    bool sold() const { return m_bSold; }

    SkillConfigRow m_SkillModel;
    std::function<void()> m_onClickCallBack;
    bool m_bBoughtSuccess = false;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Text> m_TxtTitle;
    engine::Ref<engine::Image> m_ImgItemIcon;
    engine::Ref<engine::Text> m_TxtItemNum;
    engine::Ref<engine::Text> m_TxtTip;
    engine::Ref<engine::Transform> m_BtnClose;
    engine::Ref<engine::Transform> m_BtnCoinBuy;
    engine::Ref<engine::Text> m_TxtItemPrice;
    engine::Ref<engine::Transform> m_FlyEndPos;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    bool Spend();
    void PlayBuySuccess();
    engine::Vector3 FlyTarget() const;
    bool m_bSold = true;  // false for a booster without a skill row
    bool m_bClosing = false;
};

}  // namespace game
