#pragma once
// The piggy-bank offer: the fill bar with its three markers, a text by the fill,
// the stored coins and the countdown from "PiggyBankUpdated", and the buy button
// (grey and inert below the second mark). The purchase breaks the bank with its
// grant, paying the coins held at the tap, even with the panel gone. Argument:
// the close callback (optional).

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/PiggyBankData.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class PiggyBankPanel : public BasePanel {
    ENGINE_COMPONENT(PiggyBankPanel)
public:
    static constexpr const char* kOffer = "PiggyBank";
    static constexpr const char* kSource = "PiggyBank";

    void Awake() override;

    void RefreshView();
    void RefreshPriceAndDesc();
    void OnPiggyBankUpdated(EventArgs& args);
    void OnPurchaseCompleted(EventArgs& args);
    void OnBuyClick();
    void OnCloseClick();
    // The grant breaks the bank: the open panel ignores state broadcasts until its popup closes.
    void BeginGrant() { m_bGranting = true; }
    void EndGrant();

    // The fill text's key and its "%a" / "%b" values for the coins.
    static std::string FillText(int32_t coins, const PiggyBankTierConfig& tier);
    // Marker 2's x between markers 1 and 3 (at marker 1 when t2 equals t0).
    static float MarkerTwoX(float x1, float x3, const PiggyBankTierConfig& tier);
    static void PlaceMarkers(engine::Transform* m1, engine::Transform* m2, engine::Transform* m3,
                             const PiggyBankTierConfig& tier);

    engine::Ref<engine::Transform> Obj_Panel;
    engine::Ref<engine::Transform> Img_bg;
    engine::Ref<engine::Transform> ExBtn_close;
    engine::Ref<engine::Text> Txt_title;
    engine::Ref<engine::Text> Txt_des;
    engine::Ref<engine::Text> Txt_AddCoin;
    engine::Ref<engine::Image> m_ImgProGoldFg;
    engine::Ref<engine::Transform> m_Image_1;
    engine::Ref<engine::Transform> m_Image_2;
    engine::Ref<engine::Transform> m_Image_3;
    engine::Ref<engine::Transform> ExBtn_buy;
    engine::Ref<engine::Text> Txt_price;
    engine::Ref<engine::Text> Txt_Time;
    std::function<void()> m_onCloseCallBack;
    const PiggyBankTierConfig* m_PiggyBankReward = nullptr;
    bool m_bGranting = false;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    void Close();
    bool m_bClosed = false;
};

}  // namespace game
