#pragma once
// One row of the shop list: shows its pack by kind (1 bundle, 2 remove ads,
// 3 coins) and buys it through the purchase front.

#include <map>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/ShopPackConfig.h"
#include "game/framework/BasePanel.h"
#include "game/shop/RewardItemView.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class ShopItem : public engine::Component {
    ENGINE_COMPONENT(ShopItem)
public:
    static constexpr const char* kShopSprites = "Sprites/Atlas/ShopUI/";
    static constexpr const char* kSource = "ShopBuy";

    ShopItem() = default;
    ShopItem(const ShopItem& o) : Component(o) {}

    void InitShopItem(const ShopPackConfig& pack, BasePanel* owner);
    void OnBuyClick();
    void ShowBuyReward();
    // The price text shown now (tests, screenshots).
    std::string PriceText() const;

    std::optional<ShopPackConfig> m_ShopModel;
    engine::Ref<engine::Image> Img_Title_1;
    engine::Ref<engine::Image> Img_discount_1;
    engine::Ref<engine::Text> Txt_tite_1;  // spelled as the row asset spells it
    engine::Ref<engine::Image> Img_box_1;
    std::map<int32_t, RewardItemView> m_mapRewardDict_1;
    engine::Ref<engine::Transform> ExBtn_Buy_1;
    engine::Ref<engine::Text> Txt_Price_1;
    engine::Ref<engine::Transform> ExBtn_Buy_2;
    engine::Ref<engine::Text> Txt_Price_2;
    engine::Ref<engine::Image> m_ImgIcon_2;
    engine::Ref<engine::Text> Txt_count_3;
    engine::Ref<engine::Transform> ExBtn_Buy_3;
    engine::Ref<engine::Text> Txt_Price_3;
    engine::Ref<engine::Image> m_ImgIcon_3;
    engine::Ref<BasePanel> m_BaseUIPanel;

private:
    void BindBundle(const ShopPackConfig& pack);
    void BindRemoveAds();
    void BindCoins(const ShopPackConfig& pack);
    void BindBuyButton(engine::Transform* button, engine::Text* price, const ShopPackConfig& pack);
    engine::Text* PriceOfKind() const;
};

}  // namespace game
