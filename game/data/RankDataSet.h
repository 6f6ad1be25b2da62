#pragma once
// The two leaderboards and the player's own entry (saved under "RankData").

#include <cstdint>
#include <string>
#include <vector>

namespace game {

enum class RankListKind : int32_t { World = 0, Locality = 1, General = 2 };

struct RankEntry {
    int32_t RankNum = 0;   // 1-based place in its list
    std::string mid;       // the player's id: the device's unique identifier
    std::string nikeName;  // spelled so in saved data and server replies
    int32_t headId = 0;
    int32_t starAmount = 0;
    int32_t maxLevel = 0;
    int32_t badge = 0;  // golden league badges

    template <class V> void Fields(V& v) {
        v("RankNum", RankNum);
        v("mid", mid);
        v("nikeName", nikeName);
        v("headId", headId);
        v("starAmount", starAmount);
        v("maxLevel", maxLevel);
        v("badge", badge);
    }
};

struct RankDataSet {
    int64_t succeedPullWorldRankTime = 0;  // Unix seconds of the last successful pull
    std::vector<RankEntry> WorldRankPackModels;
    int64_t succeedPullLocalityRankTime = 0;
    std::vector<RankEntry> LocalityRankPackModels;  // the player's country
    RankEntry m_RankData;                           // the player's own entry

    template <class V> void Fields(V& v) {
        v("succeedPullWorldRankTime", succeedPullWorldRankTime);
        v("WorldRankPackModels", WorldRankPackModels);
        v("succeedPullLocalityRankTime", succeedPullLocalityRankTime);
        v("LocalityRankPackModels", LocalityRankPackModels);
        v("m_RankData", m_RankData);
    }
};

}  // namespace game
