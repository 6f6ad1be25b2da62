#pragma once
// The remove-ads offer (table "RemoveAd").

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct RemoveAdConfig {
    std::string GoogleItemId;  // store product of the remove-ads pack
    int32_t openLevel = 0;
    std::vector<RewardItem> itemGroup;  // granted with it

    template <class V> void Fields(V& v) {
        v("GoogleItemId", GoogleItemId);
        v("openLevel", openLevel);
        v("itemGroup", itemGroup);
    }
};

}  // namespace game
