#pragma once
// The grant of a purchase-streak step, read from its "id,amount;id,amount" text.

#include <vector>

#include "game/data/PurchaseInRowData.h"
#include "game/data/RewardItem.h"

namespace game {

struct PurchaseInRowRewards {
    static constexpr const char* kSource = "PurchaseInRow";
    // PurchaseInRowStepConfig.GetRewardList: entries in order, each with the source
    // "PurchaseInRow"; an empty entry or one without "," is skipped; a part that is
    // no number reads 0.
    static std::vector<RewardItem> GetRewardList(const PurchaseInRowStepConfig& step);
};

}  // namespace game
