#pragma once
// Names of stored-settings counters of the shop; nothing reads or writes them yet.

namespace game {

struct ShopCounterKeys {
    static constexpr const char* KEY_AD_VIEW_NUMBER = "ad_view_time";
    static constexpr const char* KEY_SHOP_OPEN_NUMBER = "open_view_time";
    static constexpr const char* KEY_PRODUCT_LIMIT_REACHED = "product_limit_reached";
    static constexpr const char* KEY_CLAIM_TIMES = "claim_times";
};

}  // namespace game
