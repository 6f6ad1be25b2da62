#pragma once
// One pack of the shop catalogue (table "ShopConfig"): the store product it is
// sold as, how it is shown and what one purchase grants.

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct ShopPackConfig {
    std::string GoogleItemId;  // store product id
    int32_t ID = 0;
    int32_t PackType = 2;  // 1 bundle, 2 remove ads (also when the key is absent), 3 coins
    int32_t DetailType = 0;
    std::string TitleName;
    int32_t DiscType = 0;
    std::vector<RewardItem> ItemGroup;
    std::string CoinImg;
    std::string AwardImg;
    std::string BgImg;
    int32_t DayBuyCount = -1;  // purchases per day of a bundle; negative: unlimited, 0: never listed

    // The first entry granting that item, or nothing.
    const RewardItem* GetRewardItem(int32_t itemId) const {
        for (const RewardItem& item : ItemGroup)
            if (item.ItemID == itemId) return &item;
        return nullptr;
    }

    template <class V> void Fields(V& v) {
        v("GoogleItemId", GoogleItemId);
        v("ID", ID);
        v("PackType", PackType);
        v("DetailType", DetailType);
        v("TitleName", TitleName);
        v("DiscType", DiscType);
        v("ItemGroup", ItemGroup);
        v("CoinImg", CoinImg);
        v("AwardImg", AwardImg);
        v("BgImg", BgImg);
        v("DayBuyCount", DayBuyCount);
    }
};

}  // namespace game
