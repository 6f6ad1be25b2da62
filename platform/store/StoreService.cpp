/*
 * Keeps the one store shared by the whole program in a lazily filled slot, and builds the text
 * that a receipt's signature covers.
 */
#include "platform/store/StoreService.h"

#include "platform/store/LocalStoreService.h"

namespace platform {

// No newline follows the time: order "A1", product "gems" and time 5 give "A1\ngems\n5".
std::string StoreReceipt::Payload() const { return orderId + "\n" + productId + "\n" + std::to_string(time); }

const char* StorePurchaseStateName(StorePurchaseState state) {
    switch (state) {
        case StorePurchaseState::Success: return "success";
        case StorePurchaseState::Cancelled: return "cancel";
        case StorePurchaseState::Failed: return "failure";
        case StorePurchaseState::Pending: return "pending";
    }
    return "failure";
}

namespace {
std::shared_ptr<IStoreService>& Slot() {
    static auto* s = new std::shared_ptr<IStoreService>();
    return *s;
}
}  // namespace

IStoreService& StoreServices::Store() {
    auto& s = Slot();
    if (!s) s = std::make_shared<LocalStoreService>(LocalStoreScript::FromFile(LocalStoreScript::SettingsFilePath()));
    // The reference stays valid only while the slot or another owner holds this store, so don't
    // keep it across Install or Reset.
    return *s;
}

void StoreServices::Install(std::shared_ptr<IStoreService> store) { Slot() = std::move(store); }

void StoreServices::Reset() { Slot().reset(); }

}  // namespace platform
