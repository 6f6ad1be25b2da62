/*
 * Feeds the packs in PlayerDataHub::m_ProperShopList to a ShopListView and keeps the rows in step
 * with price, shop list and day events. ShopPanelBase holds the shared path: it finds the parts,
 * subscribes, fills the top bar and, a frame later, starts the list with GetShopItemByIndex as its
 * provider. Events that arrive before that are skipped through inited(), since the first fill
 * reads the current list anyway. ShopUIPanel adds the close button and its callback, while
 * MainShopUIPanel starts itself from Start.
 */
#include "game/shop/ShopUIPanel.h"

#include "engine/core/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/IEnumeratorHelper.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/EnergyManager.h"
#include "game/rewards/ItemNode.h"
#include "game/shop/ShopItem.h"
#include "game/shop/ShopListView.h"
#include "game/shop/ads/AdMediationManager.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
constexpr int32_t kCoins = 88888;
constexpr int32_t kUnlimitedEnergy = 30001;

template <class T> T* Get(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void SetActive(engine::Transform* root, const std::string& path, bool on) {
    if (engine::Transform* t = root ? root->Find(path) : nullptr) t->gameObject()->SetActive(on);
}
}  // namespace

void ShopPanelBase::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void ShopPanelBase::InitUIComponents() {
    engine::Transform* root = transform();
    m_ItemNode = Get<ItemNode>(root, "Panel/Top/TransItemNode");
    // These paths must match the panel asset letter for letter, "TransEnergyNodel" included. A
    // miss leaves the reference empty, and the code using it skips that part.
    m_EnergyNode = Get<EnergyNode>(root, "Panel/Top/TransEnergyNodel");
    TransStarNode = root->Find("Panel/Top/TransStarNode");
    m_ShopListView = Get<ShopListView>(root, "Panel/ScrowViewRoot/ScrollView");
}

void ShopPanelBase::OnPanelInit() {
    GameEventBus& bus = GameEventBus::Instance();
    bus.AddListener(GameEvents::PurchaseCompleted, GameEventHandler::Bind(this, &ShopPanelBase::OnPurchaseCompleted));
    bus.AddListener(GameEvents::ShopListChanged, GameEventHandler::Bind(this, &ShopPanelBase::OnShopListChanged));
    // A new day shares the shop list handler, since both mean that the visible packs may differ.
    bus.AddListener(GameEvents::NextDay, GameEventHandler::Bind(this, &ShopPanelBase::OnShopListChanged));
}

void ShopPanelBase::OnPanelDestroy() {
    GameEventBus& bus = GameEventBus::Instance();
    // Each removal mirrors an AddListener in OnPanelInit; a listener added there needs its
    // counterpart here, or the bus would call into a destroyed panel.
    bus.RemoveListener(GameEvents::PurchaseCompleted,
                       GameEventHandler::Bind(this, &ShopPanelBase::OnPurchaseCompleted));
    bus.RemoveListener(GameEvents::ShopListChanged, GameEventHandler::Bind(this, &ShopPanelBase::OnShopListChanged));
    bus.RemoveListener(GameEvents::NextDay, GameEventHandler::Bind(this, &ShopPanelBase::OnShopListChanged));
}

int ShopPanelBase::ListSize() {
    const auto& list = PlayerDataHub::m_ProperShopList;
    // A list not yet set counts as empty, which gives a shop without rows.
    return list ? static_cast<int>(list->size()) : 0;
}

void ShopPanelBase::RefreshTopBar() {
    if (auto* star = TransStarNode.get()) star->gameObject()->SetActive(false);
    if (EnergyNode* energy = m_EnergyNode.get()) {
        energy->gameObject()->SetActive(true);
        engine::Transform* e = energy->transform();
        // With endless energy the node's own Init is skipped and its children are switched by
        // hand: the icon and "TxtFull" show, while the amount, the timers and the add button are
        // hidden.
        if (EnergyManager::Instance().m_bUseEndlessEnergy()) {
            if (auto* icon = Get<engine::Image>(e, "ImgIcon")) {
                icon->gameObject()->SetActive(true);
                icon->SetSprite(ItemIconAtlas::GetItemSpritePath(kUnlimitedEnergy));
            }
            SetActive(e, "TxtFull", true);
            for (const char* hidden : {"TxtNum", "TxtTimeLong", "TxtTimeShort", "BtnAdd"}) SetActive(e, hidden, false);
        } else {
            energy->Init(PanelName());
        }
    }
    if (ItemNode* coins = m_ItemNode.get()) coins->InitItemNode({PanelName(), kCoins});
    engine::Ref<ShopPanelBase> self = this;
    // The list starts a frame later, and the panel may be gone by then, hence the Ref. ListSize is
    // read when the delayed call runs, so a shop list that changed in between is already counted.
    IEnumeratorHelper::Instance().DelayFrameToDo(
        1,
        [self] {
            ShopPanelBase* p = self.get();
            ShopListView* list = p ? p->m_ShopListView.get() : nullptr;
            if (!list) return;
            // The list stores this provider and calls it on each later fill, so it checks the
            // panel again every time.
            list->InitListView(ListSize(), [self](ShopListView* l, int index) -> ShopItem* {
                ShopPanelBase* owner = self.get();
                return owner ? owner->GetShopItemByIndex(l, index) : nullptr;
            });
        },
        1);
}

ShopItem* ShopPanelBase::GetShopItemByIndex(ShopListView* list, int index) {
    const auto& packs = PlayerDataHub::m_ProperShopList;
    // Returning null makes the list destroy whatever stood at that index and close the gap.
    if (!list || !packs || index < 0 || index >= static_cast<int>(packs->size())) return nullptr;
    const ShopPackConfig& pack = (*packs)[static_cast<size_t>(index)];
    if (pack.PackType < 1 || pack.PackType > 3) {
        engine::Log::Error(
            engine::Format("ShopUIPanel: pack {0} has the unknown PackType {1}; no row", pack.ID, pack.PackType));
        return nullptr;
    }
    // The kind selects the asset: PackType 2 loads "Prefabs/Item/ShopItem2". If that index already
    // has a row from the same asset, that row comes back and InitShopItem keeps its binding when
    // the pack is unchanged.
    ShopItem* item = list->NewListViewItem(engine::Format(kRowAsset, pack.PackType));
    if (item) item->InitShopItem(pack, this);
    return item;
}

void ShopPanelBase::OnPurchaseCompleted(EventArgs&) {
    if (ShopListView* list = m_ShopListView.get(); list && list->inited()) {
        // The price may have changed: every shown row binds afresh.
        for (int i = 0; i < list->ItemCount(); ++i)
            if (ShopItem* item = list->ItemAt(i)) item->m_ShopModel.reset();
        list->RefreshAllShownItem();
    }
}

void ShopPanelBase::OnShopListChanged(EventArgs&) {
    if (ShopListView* list = m_ShopListView.get(); list && list->inited()) {
        // Going from 5 packs to 3 destroys the rows at indexes 3 and 4. Of the remaining rows,
        // those whose pack stayed at its index keep their binding; the others are bound anew, or
        // rebuilt when the kind differs.
        list->SetListItemCount(ListSize());
        list->RefreshAllShownItem();
    }
}

// --- the popup ----------------------------------------------------------------------------

void ShopUIPanel::InitUIComponents() {
    // The base finds the shared parts; only the popup has a close button to add.
    ShopPanelBase::InitUIComponents();
    m_ButClose = transform()->Find("Panel/Top/ExBtn_Close");
}

void ShopUIPanel::OnPanelInit() {
    if (auto* b = m_ButClose ? m_ButClose->gameObject()->GetComponent<engine::Button>() : nullptr) {
        engine::Ref<ShopUIPanel> self = this;
        b->onClick().AddListener([self] {
            if (auto* p = self.get()) p->OnCloseClick();
        });
    }
    // The in-level banner goes while the shop covers the level.
    if (AdMediationManager::bCheckExist() && AdMediationManager::Instance().IsRealShowBanner())
        AdMediationManager::Instance().HideBanner("BattleUI");
    ShopPanelBase::OnPanelInit();
}

void ShopUIPanel::OnPanelStart(engine::Transform*) {
    // The arguments are positional, source first and callback second; a missing one falls back to
    // an empty string or no callback.
    m_strOpenSource = TransformUIHelper::GetArg<std::string>(args(), 0, std::string());
    m_onCloseCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 1, nullptr);
    RefreshTopBar();
}

void ShopUIPanel::OnCloseClick() {
    // Moved out and cleared before the call, so a second click while the panel is closing cannot
    // run the callback twice. The explicit nullptr matters because a moved-from std::function may
    // still hold something. Unlike in RemoveAdPanel, the callback runs before ClosePanel.
    std::function<void()> callback = std::move(m_onCloseCallBack);
    m_onCloseCallBack = nullptr;
    if (callback) callback();
    ClosePanel();
}

// --- the menu page ------------------------------------------------------------------------

void MainShopUIPanel::Start() {
    // The page calls the panel start itself. It does not override OnPanelStart as the popup does,
    // so the top bar and the list are filled by the separate call below.
    OnPanelStart(transform());
    RefreshTopBar();
}

}  // namespace game
