#pragma once
// The app store the game sells through: a product list, purchases that end in
// success, cancel, failure or pending (done later, maybe in a later run), the
// finishing of a granted purchase and the owned non-consumables. A success
// carries a receipt signed with the store's Ed25519 key; the game checks it
// with the public key it holds. Purchases not finished come again after each
// start. Answers arrive on the main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform {

struct StoreProduct {
    std::string id;
    std::string title;  // localized
    std::string price;  // localized price text, "$0.99"
    double priceValue = 0;
    std::string currency;  // ISO code
    bool consumable = true;
};

struct StoreReceipt {
    std::string orderId;
    std::string productId;
    int64_t time = 0;       // Unix seconds of the payment
    std::string signature;  // Base64 of the Ed25519 signature of Payload()

    // The signed bytes: order id, product and time, one per line.
    std::string Payload() const;
    // The order record the game may pass on: the order id only.
    std::string OrderRecord() const { return orderId; }
};

enum class StorePurchaseState { Success, Cancelled, Failed, Pending };
const char* StorePurchaseStateName(StorePurchaseState state);

struct StorePurchase {
    StorePurchaseState state = StorePurchaseState::Failed;
    std::string productId;
    StoreReceipt receipt;  // success only
    std::string message;
};

class IStoreService {
public:
    using ProductsHandler = std::function<void(const std::vector<StoreProduct>&)>;
    using PurchaseHandler = std::function<void(const StorePurchase&)>;
    virtual ~IStoreService() = default;

    // Once per run. The product list comes later through onProducts, or never
    // (offline); every purchase answer, also of purchases made in earlier runs
    // and not finished, comes through onPurchase.
    virtual void Start(ProductsHandler onProducts, PurchaseHandler onPurchase) = 0;
    virtual bool Started() const = 0;
    // The answer comes through onPurchase.
    virtual void Purchase(const std::string& productId) = 0;
    // The game has granted the order: it is not delivered again.
    virtual void FinishPurchase(const std::string& orderId) = 0;
    // Receipts of the non-consumables the player owns.
    virtual std::vector<StoreReceipt> OwnedNonConsumables() const = 0;
};

class StoreServices {
public:
    static IStoreService& Store();
    static void Install(std::shared_ptr<IStoreService> store);
    // Drops the installed store; the next use makes a local one from its settings file.
    static void Reset();
};

}  // namespace platform
