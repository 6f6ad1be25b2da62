#pragma once
// The game side of the store: the price tables behind every buy button (the
// store's localized products once listed, the built-in default prices until
// then) and the check of a paid order's receipt against the store's public
// key, a setting ("App/StoreConfig", member "receiptPublicKey"). Main thread only.

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/store/StoreService.h"

namespace game {

class PurchaseService {
public:
    static constexpr const char* kPurchaseConfigAsset = "Configs/PurchaseConfig";
    static constexpr const char* kStoreConfigAsset = "App/StoreConfig";

    // Refills the default prices from "Configs/PurchaseConfig" (a bad list: logged,
    // no defaults) and reads the receipt key.
    static void Start();
    // The store's product list: each product kept under its id.
    static void RecordLocalizedPrices(const std::vector<platform::StoreProduct>& products);
    // The store's price once it listed products (its "$" default for one it did not
    // list), else "$" + the default, else empty (logged once per product).
    static std::string GetShopLocalPrice(const std::string& productId);
    static const platform::StoreProduct* Product(const std::string& productId);
    // The default price of a product as a number (0 when none).
    static double DefaultPrice(const std::string& productId);

    // True when the receipt's signature is the store's; else why not.
    static bool VerifyReceipt(const platform::StoreReceipt& receipt, std::string& why);
    static void SetReceiptPublicKey(std::string base64) { s_receiptKey = std::move(base64); }

    // A decimal number in its shortest form, locale-independent ("4.99", "10").
    static std::string ShortestDecimal(double value);

    static inline std::map<std::string, platform::StoreProduct> countryEquivalentPrice;
    static inline std::map<std::string, std::string> localPriceDict;

    static void ResetForTests();

private:
    static inline std::string s_receiptKey;
    static inline std::set<std::string> s_missingLogged;
};

}  // namespace game
