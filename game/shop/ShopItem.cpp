/*
 * Binds one shop row to a copy of its pack and sells that pack. InitShopItem picks a binder by
 * PackType, and each of the three binders ends in BindBuyButton, which writes the price and
 * connects the click. A click runs OnBuyClick, which goes through PurchaseMgr and comes back to
 * ShowBuyReward. m_ShopModel ties these steps together: while it is empty the row counts as
 * unbound, clicks do nothing, and the next InitShopItem binds in full. References to child parts
 * are kept across binds.
 */
#include "game/shop/ShopItem.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemNode.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shop/PurchaseMgr.h"
#include "game/shop/PurchaseService.h"
#include "game/shop/ShopUIPanel.h"
#include "game/ui/rewards/ItemIconAtlas.h"

namespace game {

namespace {
// Null for a null root, a missing child or a missing component alike, so the binders test each
// result before using it.
template <class T> T* Get(engine::Transform* root, const std::string& path) {
    engine::Transform* t = root ? root->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}
std::string ShopSprite(const std::string& name) { return ShopItem::kShopSprites + name; }
}  // namespace

void ShopItem::InitShopItem(const ShopPackConfig& pack, BasePanel* owner) {
    // The same pack for the same owner keeps its binding, which makes refilling the list cheap.
    // Only the two IDs and the owner are compared, so a new price or changed contents under the
    // same IDs show up only after m_ShopModel has been reset, as
    // ShopPanelBase::OnPurchaseCompleted does.
    if (m_ShopModel && m_ShopModel->ID == pack.ID && m_ShopModel->GoogleItemId == pack.GoogleItemId &&
        m_BaseUIPanel.get() == owner)
        return;
    m_BaseUIPanel = owner;
    // The row owns this copy, so it stays valid when the hub's list is replaced, and the Source
    // written below marks the copy's items, not the shared ones.
    m_ShopModel = pack;
    for (RewardItem& item : m_ShopModel->ItemGroup) item.Source = kSource;
    switch (pack.PackType) {
        case 1: BindBundle(*m_ShopModel); break;
        case 2: BindRemoveAds(); break;
        case 3: BindCoins(*m_ShopModel); break;
        // The model stays set for an unknown kind, but no part is bound and PriceOfKind returns
        // null.
        default: return;
    }
}

void ShopItem::BindBundle(const ShopPackConfig& pack) {
    // A bundle's parts sit under a child named "ShopItem"; the other two kinds look theirs up
    // straight from the row's own transform.
    engine::Transform* root = transform()->Find("ShopItem");
    if (!root) {
        engine::Log::Error("ShopItem: the bundle row has no child \"ShopItem\"");
        return;
    }
    // Each lookup runs only while its reference is empty, so binding another pack to this row
    // reuses the parts already found.
    if (!Img_Title_1) Img_Title_1 = Get<engine::Image>(root, "Img_title");
    if (!Img_discount_1) Img_discount_1 = Get<engine::Image>(root, "Img_title/Img_discount");
    if (!Txt_tite_1) Txt_tite_1 = Get<engine::Text>(root, "Img_title/Txt_tite");
    if (!Img_box_1) Img_box_1 = Get<engine::Image>(root, "Img_box");
    if (!ExBtn_Buy_1) ExBtn_Buy_1 = root->Find("ExBtn_Buy");
    if (!Txt_Price_1) Txt_Price_1 = Get<engine::Text>(root, "ExBtn_Buy/Txt_Price");
    if (auto* img = Img_Title_1.get()) img->SetSprite(ShopSprite(pack.DetailType == 1 ? "TitleImg_1" : "TitleImg_2"));
    if (auto* img = Img_discount_1.get()) {
        // A DiscType of 0 or less hides the badge. With 2 the sprite becomes
        // "Sprites/Atlas/ShopUI/discount2".
        img->gameObject()->SetActive(pack.DiscType >= 1);
        if (pack.DiscType >= 1) img->SetSprite(ShopSprite(engine::Format("discount{0}", pack.DiscType)));
    }
    if (auto* t = Txt_tite_1.get()) t->SetText(engine::Localization::GetTranslation(pack.TitleName));
    if (auto* img = Img_box_1.get()) {
        // The sprite has to be set before SetNativeSize, which takes the size from the sprite
        // currently in the image.
        img->SetSprite(ShopSprite(pack.AwardImg));
        img->SetNativeSize();
    }
    if (auto* bg = root->gameObject()->GetComponent<engine::Image>()) bg->SetSprite(ShopSprite(pack.BgImg));
    // The views follow this pack's items: looked up again on every bind, the others hidden.
    m_mapRewardDict_1.clear();
    if (engine::Transform* cells = root->Find("Rewards"))
        for (int i = 0; i < cells->childCount(); ++i) cells->GetChild(i)->gameObject()->SetActive(false);
    for (const RewardItem& item : pack.ItemGroup) {
        // Cells are found by item ID, so item 30001 needs a cell named "Image_30001" in the row
        // asset. An item without one is logged and not shown, yet it stays in the pack that
        // OnBuyClick sends.
        engine::Transform* cell = TransformUIHelper::FindChildDeep(root, "Image_" + std::to_string(item.ItemID));
        if (!cell) {
            engine::Log::Warning(engine::Format("ShopItem: pack {0} has no cell for item {1}", pack.ID, item.ItemID));
            continue;
        }
        cell->gameObject()->SetActive(true);
        // Keyed by item ID: two entries with the same ID share one cell and one view, and so show
        // a single count.
        RewardItemView& view = m_mapRewardDict_1[item.ItemID];
        view.m_ImgIcon = Get<engine::Image>(cell, "ImgIcon");
        view.m_TxtNum = Get<engine::Text>(cell, "Text");
    }
    for (auto& [id, view] : m_mapRewardDict_1) {
        const RewardItem* item = pack.GetRewardItem(id);
        if (!item) continue;
        if (auto* icon = view.m_ImgIcon.get()) icon->SetSprite(ItemIconAtlas::GetItemSpritePath(id));
        // An ItemValue of 3 reads "X3"; coin rows show the bare number instead.
        if (auto* t = view.m_TxtNum.get()) t->SetText("X" + std::to_string(item->ItemValue));
    }
    BindBuyButton(ExBtn_Buy_1.get(), Txt_Price_1.get(), pack);
}

void ShopItem::BindRemoveAds() {
    if (!m_ImgIcon_2) m_ImgIcon_2 = Get<engine::Image>(transform(), "Image");
    if (!ExBtn_Buy_2) ExBtn_Buy_2 = transform()->Find("ExBtn_Buy");
    if (!Txt_Price_2) Txt_Price_2 = Get<engine::Text>(transform(), "ExBtn_Buy/Txt_Price");
    // The icon is fixed by this item ID and does not depend on the pack's own image fields.
    if (auto* icon = m_ImgIcon_2.get()) icon->SetSprite(ItemIconAtlas::GetItemSpritePath(77777));
    BindBuyButton(ExBtn_Buy_2.get(), Txt_Price_2.get(), *m_ShopModel);
}

void ShopItem::BindCoins(const ShopPackConfig& pack) {
    if (!m_ImgIcon_3) m_ImgIcon_3 = Get<engine::Image>(transform(), "Image/Image");
    if (!Txt_count_3) Txt_count_3 = Get<engine::Text>(transform(), "Image/Txt_count");
    if (!ExBtn_Buy_3) ExBtn_Buy_3 = transform()->Find("ExBtn_Buy");
    if (!Txt_Price_3) Txt_Price_3 = Get<engine::Text>(transform(), "ExBtn_Buy/Txt_Price");
    if (auto* icon = m_ImgIcon_3.get()) icon->SetSprite(ItemIconAtlas::GetItemSpritePath("88888_2"));
    const RewardItem* coins = pack.GetRewardItem(88888);
    // A pack without the coin item still gets its price and buy button; only the count is left
    // blank.
    if (!coins)
        engine::Log::Warning(engine::Format("ShopItem: coin pack {0} grants no coins; no count shown", pack.ID));
    if (auto* t = Txt_count_3.get()) t->SetText(coins ? std::to_string(coins->ItemValue) : "");
    BindBuyButton(ExBtn_Buy_3.get(), Txt_Price_3.get(), pack);
}

void ShopItem::BindBuyButton(engine::Transform* button, engine::Text* price, const ShopPackConfig& pack) {
    // The price is written before the button is looked up, so it appears even when the row has no
    // Button component.
    if (price) price->SetText(PurchaseService::GetShopLocalPrice(pack.GoogleItemId));
    auto* b = button ? button->gameObject()->GetComponent<engine::Button>() : nullptr;
    if (!b) return;
    // Rows are bound again and again. Without clearing the old listeners, each bind would add one
    // more, and a single tap would start several purchases.
    b->onClick().RemoveAllListeners();
    engine::Ref<ShopItem> self = this;
    b->onClick().AddListener([self] {
        if (auto* s = self.get()) s->OnBuyClick();
    });
}

engine::Text* ShopItem::PriceOfKind() const {
    // Each kind fills its own price reference, so the kind decides which one holds the visible
    // text; an unbound row has none.
    if (!m_ShopModel) return nullptr;
    switch (m_ShopModel->PackType) {
        case 1: return Txt_Price_1.get();
        case 2: return Txt_Price_2.get();
        case 3: return Txt_Price_3.get();
        default: return nullptr;
    }
}

std::string ShopItem::PriceText() const {
    engine::Text* t = PriceOfKind();
    return t ? t->text() : std::string();
}

void ShopItem::OnBuyClick() {
    if (!m_ShopModel) return;
    const ShopPackConfig& pack = *m_ShopModel;
    ShopItemRow row;
    row.Id = pack.ID;
    row.Sku = pack.GoogleItemId;
    // Asked for again at the click instead of read off the label, so the order carries the price
    // known at that moment.
    row.Price = PurchaseService::GetShopLocalPrice(pack.GoogleItemId);
    row.ShopName = engine::Localization::GetTranslation(pack.TitleName);
    row.Reward = JsonListWrapper::ToJsonArray(pack.ItemGroup);
    // The purchase can finish after the list has destroyed this row, so the callback goes through
    // a Ref and does nothing if the row is gone.
    engine::Ref<ShopItem> self = this;
    PurchaseMgr::Instance().BuyProductID(
        pack.GoogleItemId,
        [self] {
            if (auto* s = self.get()) s->ShowBuyReward();
        },
        row, PurchaseMgr::kShopOffer);
}

void ShopItem::ShowBuyReward() {
    // The purchase front has granted the pack and opened the reward popup; coins
    // fly into the owning shop's own counter.
    auto* shop = dynamic_cast<ShopPanelBase*>(m_BaseUIPanel.get());
    // An owner that is not one of the shop panels, or that has no coin counter, leaves the popup's
    // coin target untouched.
    if (!shop || !shop->m_ItemNode) return;
    if (RewardClaimPanel* popup = RewardClaimPanel::Current())
        popup->SetCoinPos(shop->m_ItemNode->m_vecIconPosition(), false);
}

}  // namespace game
