#pragma once
// The one front every paid offer buys through. An offer hands it the product,
// the action to run after the purchase and the row that describes it; the
// request (content included) is saved before the store is asked. A paid order
// is granted only when its receipt verifies, names a requested product and has
// not been granted before; the grant (the rewards booked, the offer's state,
// the day-buy count, the order's mark) reaches the disk in one flush, then the
// store is told to finish the order. An order that comes again is granted if
// unmarked, else only finished. One purchase is asked at a time. Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"
#include "game/data/ShopItemRow.h"
#include "game/framework/MonoSingleton.h"
#include "platform/store/StoreService.h"

namespace game {

// A purchase asked and not yet granted, as saved.
struct PendingPurchase {
    std::string productId;
    ShopItemRow row;            // its Reward is the content, fixed at the request
    std::string offer;          // whose state changes with the grant ("ShopPack"), or empty
    bool storePending = false;  // the store answered "pending": paid later, maybe in a later run
    std::string content;        // JSON array of the content when it is not the row's Reward, fixed at the request

    template <class V> void Fields(V& v) {
        v("productId", productId);
        v("row", row);
        v("offer", offer);
        v("storePending", storePending);
        v("content", content);
    }
};

// What an offer does with its grant: its saved state changes inside the grant's
// one flush (`record`), the popup carries its source, `onClose` runs when it closes.
struct OfferGrant {
    std::string source;
    std::function<void()> onClose;
};
using OfferHandler = std::function<OfferGrant(const PendingPurchase& request, const std::vector<RewardItem>& content)>;

class PurchaseMgr : public MonoSingleton<PurchaseMgr> {
    ENGINE_COMPONENT(PurchaseMgr)
public:
    static constexpr const char* kPendingKey = "PurchasePending";
    static constexpr const char* kGrantedKey = "PurchaseGrantedOrders";
    static constexpr const char* kShopOffer = "ShopPack";
    static constexpr const char* kPassCheckOffer = "PassCheck";  // the grant marks the pass bought
    static constexpr int32_t kAdsRemovedItem = 77777;

    // Starts the store once: the default prices, then the product list and the
    // purchases that come again; restores a missing non-consumable benefit.
    void OnInit() override;
    // False (logged) while another purchase is being asked, or for an empty product.
    bool BuyProductID(const std::string& productId, std::function<void()> onSuccess, ShopItemRow row,
                      const std::string& offer = {}, const std::string& content = {});
    // The offer kind's state change, run by every grant of that kind (also one re-delivered after a restart).
    static void RegisterOffer(const std::string& offer, OfferHandler handler);
    // A grant without a store (a free step): the state change and the booked content in one flush.
    static void GrantFree(const std::vector<RewardItem>& content, const std::string& source,
                          const std::function<void()>& record, std::function<void()> onClose);
    // Re-grants the benefit of every owned, verified non-consumable whose benefit is missing.
    void RestorePurchases();
    bool IsBuying() const { return m_active.has_value(); }

    // The store's answers.
    void OnStoreProducts(const std::vector<platform::StoreProduct>& products);
    void OnStorePurchase(const platform::StorePurchase& purchase);

    static std::vector<PendingPurchase> LoadPending();
    static bool IsGranted(const std::string& orderId);

private:
    void Grant(const platform::StoreReceipt& receipt, size_t requestIndex, std::vector<PendingPurchase>& requests);
    void ReportPurchase(const PendingPurchase& request, const platform::StoreReceipt& receipt);
    void HandleBuySuccess(const ShopItemRow& row, const std::function<void()>& onSuccess);
    void DropActive(const std::string& productId, std::vector<PendingPurchase>& requests);
    static void SavePending(const std::vector<PendingPurchase>& requests);

    std::optional<std::string> m_active;  // the product asked of the store in this run
    std::function<void()> m_onSuccess;
};

}  // namespace game
