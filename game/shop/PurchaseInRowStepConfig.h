#pragma once
// One step of the purchase streak: its number, the product that buys it
// (empty: free), its grant as "id,amount;id,amount" and an optional box picture.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct PurchaseInRowStepConfig {
    static constexpr const char* kSource = "PurchaseInRow";

    int32_t id = 0;
    std::string sku;
    std::string rewards;
    std::string boxImg;

    // Entries in order; an empty entry or one without "," is skipped; a part that is no number reads 0.
    std::vector<RewardItem> GetRewardList() const;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("sku", sku);
        v("rewards", rewards);
        v("boxImg", boxImg);
    }
};

}  // namespace game
