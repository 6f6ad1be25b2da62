#pragma once
// One entry of the built-in product list "Configs/PurchaseConfig": a store
// product and its default price in US dollars.

#include <cstdint>
#include <string>

namespace game {

struct ProductInfo {
    int32_t id = 0;
    std::string key;  // store product id
    int32_t type = 0;
    double defaultPrice = 0;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("key", key);
        v("type", type);
        v("defaultPrice", defaultPrice);
    }
};

}  // namespace game
