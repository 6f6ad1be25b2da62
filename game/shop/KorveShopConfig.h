#pragma once
// The in-house framework's generic shop record; the game's shop works on
// ShopPackConfig and ShopItemRow, and nothing fills this one.

#include <cstdint>
#include <string>

namespace Korve::Tools {

struct ShopConfig {
    int32_t Id = 0;
    int32_t Type = 0;
    std::string ShopName;
    std::string OriginalPrice;
    std::string Price;
    std::string Discount;
    std::string IsHot;
    std::string Reward;
    std::string Sku;
};

}  // namespace Korve::Tools
