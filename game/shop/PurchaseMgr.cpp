/*
 * Carries a purchase from the saved request through the store's answer to the grant. BuyProductID
 * saves a request and marks it open in m_active; OnStorePurchase then drops the request, keeps it
 * as pending or passes it to Grant. The request list is loaded afresh for each answer and handed
 * on by reference, so the method that changes it also writes it back. m_active and m_onSuccess
 * exist in memory alone: an order that arrives after a restart is granted from its saved request,
 * without the callback. Free steps go through GrantFree and touch neither the store nor the
 * requests.
 */
#include "game/shop/PurchaseMgr.h"

#include <exception>
#include <map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "game/analytics/AdValueReporter.h"
#include "game/analytics/AnalyticsHub.h"
#include "game/analytics/GameStatsReporter.h"
#include "game/analytics/ProgressionAnalytics.h"
#include "game/analytics/SocialTracker.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/GameEvents.h"
#include "game/framework/JsonListWrapper.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/PrefsStore.h"
#include "game/rewards/ItemManager.h"
#include "game/rewards/RewardClaimPanel.h"
#include "game/shop/OfferGrants.h"
#include "game/shop/PurchaseReportData.h"
#include "game/shop/PurchaseService.h"
#include "platform/CrashReporter.h"

namespace game {

namespace {

// The reward popup books the content at once and credits it as it lands; with no
// popup layer to open in (a run without UI) the content is credited here.
void ShowGrant(const std::vector<RewardItem>& content, const std::string& title, const std::string& source,
               std::function<void()> onClose) {
    // The popup takes over onClose and the function returns at once, so code after a ShowGrant
    // call must not assume that the popup has closed.
    if (RewardClaimPanel* popup = RewardClaimPanel::Instance()) {
        popup->ShowRewardTipUIPanel(content, title, "", source, std::move(onClose));
        return;
    }
    engine::Log::Warning("PurchaseMgr: no reward popup; the purchase is credited without it");
    ItemManager& items = ItemManager::Instance();
    items.AddCacheItemToMap(content);
    for (const RewardItem& r : content) items.GiveCacheItem(r.ItemID, ItemManager::kWholePending, source);
    // No popup will close later, so the close action runs here, still ahead of the caller's final
    // save.
    if (onClose) onClose();
}

}  // namespace

namespace {

constexpr const char* kBuyFailed = "购买失败";
constexpr const char* kBuySucceeded = "购买成功";

platform::IStoreService& Store() { return platform::StoreServices::Store(); }

// One order id per grant, oldest first. Grant appends to this list and IsGranted searches it from
// the start.
std::vector<std::string> LoadGranted() {
    return SaveDataSerializer::Instance().Load<std::vector<std::string>>(PurchaseMgr::kGrantedKey);
}

// Both stores flush now, so neither flushes again within the next second: the
// writes of one grant, made at once after this, reach the disk together.
void FlushAll() {
    PrefsStore::Instance().Save(true);
    LocalSaveStore::Instance().Save(true);
}

// The benefit a non-consumable product gives that can go missing: the ads removed.
bool RemovesAds(const std::string& productId) {
    // Two sources can name such a product: a shop pack whose rewards include the ads item, or the
    // separate ad-removal offer, which may not be set.
    for (const ShopPackConfig& pack : *ConfigRegistry::GetShopModel())
        if (pack.GoogleItemId == productId && pack.GetRewardItem(PurchaseMgr::kAdsRemovedItem)) return true;
    return PlayerDataHub::m_RemoveAdModel && PlayerDataHub::m_RemoveAdModel->GoogleItemId == productId;
}

}  // namespace

std::vector<PendingPurchase> PurchaseMgr::LoadPending() {
    return SaveDataSerializer::Instance().Load<std::vector<PendingPurchase>>(kPendingKey);
}

// Replaces the whole saved list. A caller that needs it on disk at once follows up with a forced
// LocalSaveStore save.
void PurchaseMgr::SavePending(const std::vector<PendingPurchase>& requests) {
    SaveDataSerializer::Instance().Save(kPendingKey, requests);
}

bool PurchaseMgr::IsGranted(const std::string& orderId) {
    for (const std::string& id : LoadGranted())
        if (id == orderId) return true;
    return false;
}

// Can be called again: BuyProductID does so when the store is not running, and the Started check
// then skips whatever has been done. Offers are registered ahead of that check because Grant looks
// up their handlers, and an order left from an earlier run may arrive as soon as the store starts.
void PurchaseMgr::OnInit() {
    OfferGrants::Register();
    platform::IStoreService& store = Store();
    if (store.Started()) return;
    // Loads the receipt key, so it has to come before the store starts and before
    // RestorePurchases; without the key VerifyReceipt refuses each receipt.
    PurchaseService::Start();
    store.Start([](const std::vector<platform::StoreProduct>& p) { Instance().OnStoreProducts(p); },
                [](const platform::StorePurchase& p) { Instance().OnStorePurchase(p); });
    RestorePurchases();
}

namespace {
// Built on first use, so a handler can be registered at any point of the program's start.
std::map<std::string, OfferHandler>& Offers() {
    static std::map<std::string, OfferHandler> offers;
    return offers;
}
}  // namespace

void PurchaseMgr::RegisterOffer(const std::string& offer, OfferHandler handler) {
    // Registering the same offer again replaces its handler, so a repeated OnInit adds no second
    // one.
    Offers()[offer] = std::move(handler);
}

// The order matters. The first flush opens the quiet second, record changes the offer's state,
// ShowGrant books the content, and the last save writes both together. Saving between record and
// ShowGrant could leave a step claimed on disk without its rewards. An empty record is allowed.
void PurchaseMgr::GrantFree(const std::vector<RewardItem>& content, const std::string& source,
                            const std::function<void()>& record, std::function<void()> onClose) {
    FlushAll();
    if (record) record();
    ShowGrant(content, "", source, std::move(onClose));
    LocalSaveStore::Instance().Save(true);
}

// True means that the store was asked, not that anything was paid. onSuccess runs later, from
// HandleBuySuccess, and is discarded if the purchase fails, is cancelled or turns pending.
bool PurchaseMgr::BuyProductID(const std::string& productId, std::function<void()> onSuccess, ShopItemRow row,
                               const std::string& offer, const std::string& content) {
    if (productId.empty()) {
        engine::Log::Error("BuyProductID: no product; refused");
        return false;
    }
    // There is one slot for the open product and its callback; a second purchase would overwrite
    // both.
    if (m_active) {
        engine::Log::Warning(
            engine::Format("BuyProductID {0}: the purchase of {1} is still open; refused", productId, *m_active));
        return false;
    }
    if (!Store().Started()) OnInit();
    // The content is fixed now and saved before the store is asked: a kill
    // between payment and grant still knows what was bought.
    std::vector<PendingPurchase> requests = LoadPending();
    // Appended even if the product already has a saved request, such as one still waiting for
    // payment. The newest request is therefore the last one, which the backward searches below
    // rely on.
    requests.push_back({productId, std::move(row), offer, false, content});
    SavePending(requests);
    LocalSaveStore::Instance().Save(true);
    // Set before the store is called, so that an answer arriving during the call already finds its
    // open purchase.
    m_active = productId;
    m_onSuccess = std::move(onSuccess);
    Store().Purchase(productId);
    return true;
}

// Closes the open purchase and removes its saved request. An answer about another product changes
// nothing, so that product's requests stay for a later order.
void PurchaseMgr::DropActive(const std::string& productId, std::vector<PendingPurchase>& requests) {
    if (!m_active || *m_active != productId) return;
    m_active.reset();
    m_onSuccess = nullptr;
    // Searches from the back for the request just asked and passes over those marked pending,
    // which may still be paid. With [A pending, A], index 1 is erased and index 0 stays. An empty
    // list ends the loop before any access.
    for (size_t i = requests.size(); i-- > 0;)
        if (requests[i].productId == productId && !requests[i].storePending) {
            requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    SavePending(requests);
}

void PurchaseMgr::OnStoreProducts(const std::vector<platform::StoreProduct>& products) {
    if (products.empty()) {
        engine::Log::Error("PurchaseMgr: the store listed no products; the default prices stay");
        return;
    }
    PurchaseService::RecordLocalizedPrices(products);
    // Sent here for new prices, with no purchase behind it, so a listener must not take this event
    // as proof of one.
    GameEventBus::Instance().Send(GameEvents::PurchaseCompleted);
}

// Each answer works on its own freshly loaded list. Just the Success case leaves the switch; the
// others return from inside it.
void PurchaseMgr::OnStorePurchase(const platform::StorePurchase& purchase) {
    std::vector<PendingPurchase> requests = LoadPending();
    switch (purchase.state) {
        case platform::StorePurchaseState::Cancelled:
        case platform::StorePurchaseState::Failed:
            engine::Log::Info(kBuyFailed);
            engine::Log::Info(engine::Format("PurchaseMgr: {0} {1}: {2}", purchase.productId,
                                             platform::StorePurchaseStateName(purchase.state), purchase.message));
            DropActive(purchase.productId, requests);
            return;
        case platform::StorePurchaseState::Pending:
            engine::Log::Info("PurchaseMgr: " + purchase.productId + " is pending; it is granted once paid");
            // The request stays saved but marked, so DropActive can no longer remove it, and
            // clearing m_active lets the player buy something else meanwhile. The callback is
            // given up: when the payment arrives, the grant runs without it.
            if (m_active && *m_active == purchase.productId) {
                for (size_t i = requests.size(); i-- > 0;)
                    if (requests[i].productId == purchase.productId && !requests[i].storePending) {
                        requests[i].storePending = true;
                        break;
                    }
                SavePending(requests);
                LocalSaveStore::Instance().Save(true);
                m_active.reset();
                m_onSuccess = nullptr;
            }
            return;
        case platform::StorePurchaseState::Success: break;
    }

    const platform::StoreReceipt& receipt = purchase.receipt;
    std::string why;
    // Comes before the receipt's order id and product are used for any lookup. A refused order is
    // not finished with the store.
    if (!PurchaseService::VerifyReceipt(receipt, why)) {
        engine::Log::Error(engine::Format("PurchaseMgr: order {0} of {1} refused, not granted: {2}", receipt.orderId,
                                          purchase.productId, why));
        engine::Log::Info(kBuyFailed);
        DropActive(purchase.productId, requests);
        return;
    }
    // Reached when the app was killed after the grant was saved but before the store was told.
    // Granting again would pay out twice; finishing is all that is left to do.
    if (IsGranted(receipt.orderId)) {
        engine::Log::Info("PurchaseMgr: order " + receipt.orderId + " was granted before; only finished");
        Store().FinishPurchase(receipt.orderId);
        return;
    }
    // The request of this product: the one asked now first, else one saved earlier.
    const bool askedNow = m_active && *m_active == receipt.productId;
    // With requests [A pending, A], a purchase asked now takes index 0 and then moves on to index
    // 1, the newest unmarked one. An order that was not asked now keeps index 0, the oldest.
    std::optional<size_t> match;
    for (size_t i = 0; i < requests.size(); ++i) {
        if (requests[i].productId != receipt.productId) continue;
        if (!match || (askedNow && !requests[i].storePending)) match = i;
    }
    if (!match) {
        engine::Log::Error(engine::Format("PurchaseMgr: order {0} is for {1}, which was not asked; not granted",
                                          receipt.orderId, receipt.productId));
        // The receipt may name another product than the one asked. The open purchase is closed all
        // the same, or later purchases would be refused as long as it stayed open.
        if (m_active && *m_active == purchase.productId) DropActive(purchase.productId, requests);
        return;
    }
    Grant(receipt, *match, requests);
}

void PurchaseMgr::Grant(const platform::StoreReceipt& receipt, size_t requestIndex,
                        std::vector<PendingPurchase>& requests) {
    // A copy, because the erase below would invalidate a reference into the list.
    const PendingPurchase request = requests[requestIndex];
    // The callback belongs to the request asked in this run. A request marked pending does not
    // take it, even when the same product is open again.
    const bool asked = m_active && *m_active == request.productId && !request.storePending;
    std::function<void()> onSuccess = asked ? std::move(m_onSuccess) : nullptr;
    // Cleared before any handler or callback runs, so one that starts a new purchase is not
    // refused, and that purchase's state is not wiped afterwards.
    if (asked) {
        m_active.reset();
        m_onSuccess = nullptr;
    }

    // Marked with the grant: a pass paid after its panel closed is still bought.
    if (request.offer == kPassCheckOffer) PlayerDataHub::MarkPassCheckBought();
    // From here to the save below, the removed request, the order's mark, the offer's state and
    // the booked content must go to disk as one. A kill before that save leaves the request saved
    // and the order unmarked, so it can be granted in full when it comes again. Slow work or
    // another forced save in between would break this.
    FlushAll();
    requests.erase(requests.begin() + static_cast<std::ptrdiff_t>(requestIndex));
    SavePending(requests);
    std::vector<std::string> granted = LoadGranted();
    granted.push_back(receipt.orderId);
    SaveDataSerializer::Instance().Save(kGrantedKey, granted);

    std::vector<RewardItem> content =
        JsonListWrapper::FromJsonArray<RewardItem>(request.content.empty() ? request.row.Reward : request.content)
            .value_or(std::vector<RewardItem>{});
    const bool shopPack = request.offer == kShopOffer;
    if (shopPack) PlayerDataHub::AddShopDayBuyCount(request.row.Id, 1, false);
    // The popup books the content at once; a shop pack leaves the list when it closes.
    std::function<void()> onClose;
    std::string source = shopPack ? "ShopBuy" : "Purchase";
    std::string title = request.row.ShopName;
    if (shopPack) onClose = [] { PlayerDataHub::RefreshShopList(); };
    // A registered handler runs inside the flush and replaces the source and close action chosen
    // above, even with empty ones. A handler for the shop's own offer would have to refresh the
    // shop list itself.
    if (auto it = Offers().find(request.offer); it != Offers().end() && it->second) {
        OfferGrant offer = it->second(request, content);
        source = std::move(offer.source);
        onClose = std::move(offer.onClose);
        title.clear();
    }
    // An order with no content opens no empty popup.
    if (!content.empty()) ShowGrant(content, title, source, std::move(onClose));
    else if (onClose) onClose();
    LocalSaveStore::Instance().Save(true);
    engine::Log::Info(engine::Format("PurchaseMgr: order {0} of {1} granted", receipt.orderId, request.productId));
    // Told only after the save: in the reverse order, a kill in between could leave a finished
    // order whose rewards were never stored.
    Store().FinishPurchase(receipt.orderId);

    ReportPurchase(request, receipt);
    HandleBuySuccess(request.row, onSuccess);
    GameEventBus::Instance().Send(GameEvents::PurchaseCompleted);
}

// Without a listed store product the report falls back to the row's name, the default price and
// "USD".
void PurchaseMgr::ReportPurchase(const PendingPurchase& request, const platform::StoreReceipt& receipt) {
    const platform::StoreProduct* product = PurchaseService::Product(request.productId);
    const std::string title = product ? product->title : request.row.ShopName;
    const double price = product ? product->priceValue : PurchaseService::DefaultPrice(request.productId);
    const std::string currency = product && !product->currency.empty() ? product->currency : "USD";
    // A standard exception from tracking ends here, so the success callback and the completion
    // event in Grant still follow.
    try {
        AdValueReporter::Instance().MarkPurchased();
        SocialTracker::LogPurchase(title, price, currency, 0);
        // The order id only: no receipt or signature goes to the tracking queue.
        AnalyticsHub::ReportPurchase(price, title, currency, request.productId, receipt.OrderRecord(), "True");
    } catch (const std::exception& e) {
        platform::CrashReporter::ReportHandledException("ProcessPurchase",
                                                        std::string("ProcessPurchase  : ") + e.what());
    }
}

void PurchaseMgr::HandleBuySuccess(const ShopItemRow& row, const std::function<void()>& onSuccess) {
    engine::Log::Info(kBuySucceeded);
    // Empty for an order granted after a restart or after a pending payment; the reports below are
    // sent either way.
    if (onSuccess) onSuccess();
    // Id 3, name Gold, price 4.99 and channel Mart give "3_Gold_4.99_Mart" here and
    // "mart:3:Gold:4.99" for the design event.
    const std::string text = engine::Format("{0}_{1}_{2}_{3}", row.Id, row.ShopName, row.Price, row.channel);
    PurchaseReportData record = PurchaseReportData::FromShopItemRow(row, row.channel);
    GameStatsReporter::ReportStoreBuy(row.channel, text, record, true);
    ProgressionAnalytics::DesignEvent(engine::Format("mart:{0}:{1}:{2}", row.Id, row.ShopName, row.Price));
}

// Tests the benefit itself rather than the list of granted orders, so an order marked long ago can
// still bring back a lost benefit. Ad removal is the one benefit handled; other owned products
// pass through unchanged.
void PurchaseMgr::RestorePurchases() {
    for (const platform::StoreReceipt& receipt : Store().OwnedNonConsumables()) {
        std::string why;
        if (!PurchaseService::VerifyReceipt(receipt, why)) {
            engine::Log::Error("RestorePurchases: order " + receipt.orderId + " refused: " + why);
            // One refused receipt does not keep the remaining ones from being checked.
            continue;
        }
        if (RemovesAds(receipt.productId) && !PlayerDataHub::IsAdsRemoved()) {
            PlayerDataHub::SetRemovedAd(true);
            PlayerDataHub::RefreshShopList();
            LocalSaveStore::Instance().Save(true);
            engine::Log::Info("RestorePurchases: the ads are removed again (order " + receipt.orderId + ")");
        }
    }
}

}  // namespace game
