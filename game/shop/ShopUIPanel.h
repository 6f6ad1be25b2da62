#pragma once
// The shop in two panels with the same content: ShopUIPanel, a popup opened
// wherever coins run short (arguments: open source, close callback; both
// optional), and MainShopUIPanel, the shop page of the main menu. Both show the
// energy and coins and one row per visible pack, and follow the price list,
// the shop list and the day.

#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace game {

class ItemNode;
class EnergyNode;
class ShopItem;
class ShopListView;

class ShopPanelBase : public BasePanel {
public:
    static constexpr const char* kRowAsset = "Prefabs/Item/ShopItem{0}";

    void Awake() override;

    void RefreshTopBar();
    // The row of the visible pack at the index, or nothing.
    ShopItem* GetShopItemByIndex(ShopListView* list, int index);
    void OnPurchaseCompleted(EventArgs& args);
    void OnShopListChanged(EventArgs& args);

    engine::Ref<ItemNode> m_ItemNode;
    engine::Ref<EnergyNode> m_EnergyNode;
    engine::Ref<engine::Transform> TransStarNode;
    engine::Ref<ShopListView> m_ShopListView;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelDestroy() override;

private:
    static int ListSize();
};

class ShopUIPanel : public ShopPanelBase {
    ENGINE_COMPONENT(ShopUIPanel)
public:
    void OnCloseClick();

    engine::Ref<engine::Transform> m_ButClose;
    std::string m_strOpenSource;
    std::function<void()> m_onCloseCallBack;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
};

class MainShopUIPanel : public ShopPanelBase {
    ENGINE_COMPONENT(MainShopUIPanel)
public:
    // A page of the menu: started without the opening sound.
    void Start() override;
};

}  // namespace game
