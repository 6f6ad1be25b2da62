/*
 * Keeps product prices and decides whether a receipt counts. Start loads the default prices and
 * the receipt key from assets; the store's own prices arrive later through RecordLocalizedPrices
 * and take precedence when a price is shown. All of this is shared static state, so Start must run
 * before a receipt is checked.
 */
#include "game/shop/PurchaseService.h"

#include <charconv>

#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/data/SaveDataSerializer.h"
#include "game/framework/JsonListWrapper.h"
#include "game/shop/ProductInfo.h"

namespace game {

namespace {
struct StoreConfig {
    std::string receiptPublicKey;
    template <class V> void Fields(V& v) { v("receiptPublicKey", receiptPublicKey); }
};
}  // namespace

std::string PurchaseService::ShortestDecimal(double value) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return r.ec == std::errc() ? std::string(buf, r.ptr) : std::string();
}

void PurchaseService::Start() {
    // Only the defaults and the logged misses start over; prices already received from the store
    // stay.
    localPriceDict.clear();
    s_missingLogged.clear();
    const auto text = engine::Resources::LoadText(kPurchaseConfigAsset);
    std::optional<std::vector<ProductInfo>> list;
    if (text) list = JsonListWrapper::FromJsonArray<ProductInfo>(*text);
    if (!list) {
        engine::Log::Error(std::string("PurchaseService: ") + kPurchaseConfigAsset +
                           " is missing or unreadable; no default prices");
    } else {
        for (const ProductInfo& p : *list) {
            if (p.key.empty()) {
                engine::Log::Error("PurchaseService: a product without a key in PurchaseConfig is skipped");
                continue;
            }
            // If a key is listed twice, the later entry wins.
            localPriceDict[p.key] = ShortestDecimal(p.defaultPrice);
        }
    }
    // A key that is already set is kept, so a repeated Start does not read it again.
    if (s_receiptKey.empty()) {
        const auto conf = engine::Resources::LoadText(kStoreConfigAsset);
        std::optional<StoreConfig> c;
        if (conf) c = SaveDataSerializer::FromJson<StoreConfig>(*conf);
        if (c && !c->receiptPublicKey.empty()) s_receiptKey = c->receiptPublicKey;
        else
            engine::Log::Error(std::string("PurchaseService: no receipt key in ") + kStoreConfigAsset +
                               "; every purchase is refused");
    }
}

void PurchaseService::RecordLocalizedPrices(const std::vector<platform::StoreProduct>& products) {
    // Merges into what is known: a product absent from a later list keeps its earlier price.
    for (const platform::StoreProduct& p : products) countryEquivalentPrice[p.id] = p;
}

std::string PurchaseService::GetShopLocalPrice(const std::string& productId) {
    if (!countryEquivalentPrice.empty()) {
        auto it = countryEquivalentPrice.find(productId);
        if (it != countryEquivalentPrice.end()) return it->second.price;
    }
    auto local = localPriceDict.find(productId);
    if (local != localPriceDict.end()) return "$" + local->second;
    // insert reports true the first time only, which limits the warning to one per product until
    // the next Start.
    if (s_missingLogged.insert(productId).second)
        engine::Log::Warning("GetShopLocalPrice: no price for product \"" + productId + "\"");
    return {};
}

// The pointer leads into the shared map and is good only while that entry exists.
const platform::StoreProduct* PurchaseService::Product(const std::string& productId) {
    auto it = countryEquivalentPrice.find(productId);
    return it == countryEquivalentPrice.end() ? nullptr : &it->second;
}

// Parses the stored text back into the number it came from; an unknown product gives 0.
double PurchaseService::DefaultPrice(const std::string& productId) {
    auto it = localPriceDict.find(productId);
    if (it == localPriceDict.end()) return 0;
    double v = 0;
    std::from_chars(it->second.data(), it->second.data() + it->second.size(), v);
    return v;
}

// Fills why only when it returns false. A missing key refuses everything instead of skipping the
// check.
bool PurchaseService::VerifyReceipt(const platform::StoreReceipt& receipt, std::string& why) {
    if (s_receiptKey.empty()) {
        why = "no receipt key is set";
        return false;
    }
    if (receipt.orderId.empty() || receipt.productId.empty()) {
        why = "the receipt names no order or product";
        return false;
    }
    // The signature is Base64 text and is checked against receipt.Payload(); text that does not
    // decode is refused like a wrong signature.
    const auto sig = engine::PackageCrypto::Base64Decode(receipt.signature);
    if (!sig || !engine::PackageCrypto::Verify(s_receiptKey, receipt.Payload(), *sig)) {
        why = "the signature does not verify";
        return false;
    }
    return true;
}

// Unlike Start, this also forgets the store's prices and the key.
void PurchaseService::ResetForTests() {
    countryEquivalentPrice.clear();
    localPriceDict.clear();
    s_receiptKey.clear();
    s_missingLogged.clear();
}

}  // namespace game
