#pragma once
// Daily advertisement rewards: coins per advertisement of the day (table
// "DailyAdConfig") and the count watched today (saved under "DailyAdData").

#include <cstdint>
#include <vector>

namespace game {

struct DailyAdReward {
    int32_t Stage = 0;  // 1-based number of the advertisement of the day
    int32_t Coin = 0;

    template <class V> void Fields(V& v) {
        v("Stage", Stage);
        v("Coin", Coin);
    }
};

struct DailyAdConfig {
    int32_t OpenLevel = 0;
    std::vector<DailyAdReward> RewardList;

    template <class V> void Fields(V& v) {
        v("OpenLevel", OpenLevel);
        v("RewardList", RewardList);
    }
};

struct DailyAdData {
    int32_t m_nWatchedAd = 0;  // advertisements rewarded today

    template <class V> void Fields(V& v) { v("m_nWatchedAd", m_nWatchedAd); }
};

}  // namespace game
