/*
 * Shows the single remove-ads offer held in PlayerDataHub::m_RemoveAdModel and hands its purchase
 * to PurchaseMgr. Awake looks up the parts, OnPanelInit wires the buttons and the price listener,
 * and OnPanelStart takes the close callback and fills in the amount and the price. The offer is
 * read from the hub at each use and never kept here, so the texts and the purchase follow the
 * current model. Once m_bClosing is set, neither a second close nor a purchase gets through.
 */
#include "game/shop/RemoveAdPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataHub.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/shop/OfferPanelParts.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"

namespace game {

namespace {
constexpr const char* kName = "RemoveAdPanel";
constexpr const char* kRoot = "EmptyFrame/Frame";

// Logs a missing part and returns null. The text setters test for null, so a part absent from the
// asset costs one text, not the panel.
engine::Transform* Under(engine::Transform* root, const std::string& path) {
    engine::Transform* t = TransformUIHelper::FindChildDeep(root, path);
    if (!t) engine::Log::Warning(engine::Format("{0}: no part \"{1}\"", kName, path));
    return t;
}
template <class T> T* ComponentUnder(engine::Transform* root, const std::string& path) {
    engine::Transform* t = Under(root, path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
void PlayButtonSound() {
    if (AudioMgr::bCheckExist()) AudioMgr::Instance().PlaySound(RemoveAdPanel::kButtonSound);
}
}  // namespace

void RemoveAdPanel::Awake() {
    InitUIComponents();
    BasePanel::Awake();
}

void RemoveAdPanel::InitUIComponents() {
    engine::Transform* root = transform();
    const std::string f = kRoot;
    m_Frame = Under(root, f);
    UBtn_closeBtn = Under(root, f + "/CloseBut");
    UImg_itemIcon = ComponentUnder<engine::Image>(root, f + "/ViewPropsUIRoot/PropCell1/itemIcon");
    UTxt_itemNum = ComponentUnder<engine::Text>(root, f + "/ViewPropsUIRoot/PropCell1/itemNum");
    UBtn_playBtn = Under(root, f + "/BuyBut");
    UTxt_playTxt = ComponentUnder<engine::Text>(root, f + "/BuyBut/TxtPrice");
}

void RemoveAdPanel::OnPanelInit() {
    // The click handlers hold a Ref instead of a bare this, and test it, because a button may fire
    // after the panel is gone.
    engine::Ref<RemoveAdPanel> self = this;
    offer_parts::OnClick(UBtn_closeBtn.get(), [self] {
        PlayButtonSound();
        if (auto* p = self.get()) p->CloseUI();
    });
    offer_parts::OnClick(UBtn_playBtn.get(), [self] {
        PlayButtonSound();
        if (auto* p = self.get()) p->OnBuyClick();
    });
    GameEventBus::Instance().AddListener(GameEvents::PurchaseCompleted,
                                         GameEventHandler::Bind(this, &RemoveAdPanel::OnPurchaseCompleted));
    DoShow(m_Frame.get(), nullptr);
}

void RemoveAdPanel::OnPanelDestroy() {
    // Must name the same event, object and method as the AddListener call in OnPanelInit, or the
    // bus keeps a handler bound to a destroyed panel.
    GameEventBus::Instance().RemoveListener(GameEvents::PurchaseCompleted,
                                            GameEventHandler::Bind(this, &RemoveAdPanel::OnPurchaseCompleted));
}

void RemoveAdPanel::OnPanelStart(engine::Transform*) {
    m_onCloseCallBack = TransformUIHelper::GetArg<std::function<void()>>(args(), 0, nullptr);
    RefreshItems();
    RefreshPrice();
}

void RemoveAdPanel::RefreshItems() {
    const auto& offer = PlayerDataHub::m_RemoveAdModel;
    if (!offer || offer->itemGroup.empty()) {
        engine::Log::Warning("RemoveAdPanel: the offer has no items; no amount shown");
        return;
    }
    // Only the first item's amount is shown, though OnBuyClick passes on the whole group: amounts
    // 500 and 3 show "500".
    if (auto* t = UTxt_itemNum.get()) t->SetText(std::to_string(offer->itemGroup.front().ItemValue));
}

void RemoveAdPanel::RefreshPrice() {
    const auto& offer = PlayerDataHub::m_RemoveAdModel;
    if (auto* t = UTxt_playTxt.get()) t->SetText(offer ? PurchaseService::GetShopLocalPrice(offer->GoogleItemId) : "");
}

void RemoveAdPanel::OnPurchaseCompleted(EventArgs&) { RefreshPrice(); }

void RemoveAdPanel::OnBuyClick() {
    const auto& offer = PlayerDataHub::m_RemoveAdModel;
    if (!offer || m_bClosing) return;
    if (PlayerDataHub::IsAdsRemoved()) {
        engine::Log::Info("RemoveAdPanel: the ads are already removed; nothing is sold");
        return;
    }
    ShopItemRow row;
    // Id carries the offer's openLevel, in the field where ShopItem puts a pack's ID.
    row.Id = offer->openLevel;
    row.Sku = offer->GoogleItemId;
    row.Price = PurchaseService::GetShopLocalPrice(offer->GoogleItemId);
    row.Reward = JsonListWrapper::ToJsonArray(offer->itemGroup);
    row.ShopName = "RemoveAd";
    PurchaseMgr::Instance().BuyProductID(offer->GoogleItemId, nullptr, row, kOffer);
}

void RemoveAdPanel::CloseUI() {
    if (m_bClosing) return;
    m_bClosing = true;
    engine::Ref<RemoveAdPanel> self = this;
    DoHide(m_Frame.get(), [self] {
        RemoveAdPanel* p = self.get();
        if (!p) return;
        // The callback is moved into a local first, since ClosePanel may destroy the panel along
        // with its members. It runs last, when the panel has already been told to close.
        std::function<void()> callback = std::move(p->m_onCloseCallBack);
        p->ClosePanel();
        if (callback) callback();
    });
}

}  // namespace game
