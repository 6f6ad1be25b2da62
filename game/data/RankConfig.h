#pragma once
// Leaderboard settings (table "RankConfig", one object).

#include <cstdint>
#include <string>

namespace game {

struct RankConfig {
    static constexpr int32_t kDefaultListMaxCount = 1000;

    int32_t listMaxCount = kDefaultListMaxCount;  // most entries kept in a list
    int32_t rankPullInterval = 18000;             // least seconds between two pulls of one list
    std::string headIndexesName = "head";         // prefix of head icon names
    int32_t openRankLevel = 1;                    // the last three are read by the leaderboard panels
    int32_t maxShowRankFigure = 999;
    std::string maxShowRankText = "999+";
    int32_t defaultRanking = 1001;  // the rank shown for a player not in a list

    template <class V> void Fields(V& v) {
        v("listMaxCount", listMaxCount);
        v("rankPullInterval", rankPullInterval);
        v("headIndexesName", headIndexesName);
        v("openRankLevel", openRankLevel);
        v("maxShowRankFigure", maxShowRankFigure);
        v("maxShowRankText", maxShowRankText);
        v("defaultRanking", defaultRanking);
    }
};

}  // namespace game
