#pragma once
// The energy refill popup: the energy with its recovery countdown, the full
// label or the unlimited-energy countdown, and two refills, by a rewarded video
// (capped per UTC day) or for coins. A granted refill is booked as pending energy
// at once (with the day's ad count saved) and credited when the button's icon
// lands in the heart, so a kill in between loses neither. args: [0] the source
// (int), [1] an action run after the popup has closed.

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace game {

class AdButClick;

class BuyEnergyUIPanel : public BasePanel {
    ENGINE_COMPONENT(BuyEnergyUIPanel)
public:
    static constexpr const char* PathFormat = "Sprites/Atlas/BuyEnergyUI/{0}";
    static constexpr const char* szHeart = "BuyEnergyUI_4";
    static constexpr const char* szWatchPlacement = "Watch ad To Get Energy";

    BuyEnergyUIPanel() = default;
    BuyEnergyUIPanel(const BuyEnergyUIPanel& o) : BasePanel(o) {}

    // PanelMgr.ShowPop with [fromType, onClose]; logged when there is no panel manager.
    static BuyEnergyUIPanel* Open(int32_t fromType, std::function<void()> onClose = nullptr);

    void Watch();
    void Buy();
    void Close();

    int32_t m_nFromType = 0;
    std::function<void()> m_onClickCallBack;
    bool m_bMaxEnergy = false;
    engine::Ref<engine::Transform> m_Frame, m_Bg, m_TransFullTip, m_TxtCDTipTrans;
    engine::Ref<engine::Text> m_TxtTitle, m_TxtCDTip, m_TxtCD, m_TxtHeardNum;
    engine::Ref<engine::Image> m_ImgHeart;
    engine::Ref<engine::Button> m_BtnClose, m_BtnCoinBuy;
    engine::Ref<AdButClick> m_BtnAd;

    bool adButtonEnabled() const;
    bool coinButtonEnabled() const;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    void OnEnergyRecovery(EventArgs& args);
    void OnEnergyVip(EventArgs& args);
    void SetButtons(bool full);
    // Pays and books the energy; false (nothing changed) without the coins.
    bool TryBuy();
    void FlyIcon(engine::Transform* button, int32_t amount, const std::string& source);
    bool m_inited = false;
    bool m_vip = false;
    // The refill in flight, credited on landing (or when the popup goes first).
    int32_t m_flyingAmount = 0;
    std::string m_flyingSource;
};

}  // namespace game
