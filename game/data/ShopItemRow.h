#pragma once
// What a shop item hands to the purchase service for one purchase.

#include <cstdint>
#include <string>

namespace game {

struct ShopItemRow {
    int32_t Id = 0;  // pack id
    int32_t Type = 0;
    std::string ShopName;  // localized title
    std::string Price;     // the store's price text
    std::string Reward;    // the pack's grants as text
    std::string Sku;       // store product id
    std::string channel;

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Type", Type);
        v("ShopName", ShopName);
        v("Price", Price);
        v("Reward", Reward);
        v("Sku", Sku);
        v("channel", channel);
    }
};

}  // namespace game
