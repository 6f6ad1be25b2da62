#pragma once
// The pass: a timed season with a free and a bought reward track. The season's
// configuration comes only from the server ("PassCheckConfig"); the player's
// progress is saved under "PassCheckDataKey".

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct PassLevelReward {
    static constexpr const char* kSource = "PassLevelReward";

    std::string reward;  // "id,amount;id,amount"
    int32_t isAd = 0;    // non-zero: unlocked by an advertisement

    // Every non-empty pair as a reward; a number that does not parse reads as 0.
    std::vector<RewardItem> GetRewardItems() const;
    bool IsAd() const { return isAd != 0; }

    template <class V> void Fields(V& v) {
        v("reward", reward);
        v("isAd", isAd);
    }
};

struct PassLevelConfig {
    int32_t exp = 0;  // experience that completes this level
    int32_t level = 0;
    std::vector<PassLevelReward> passAwards;  // 0 free, 1 paid

    template <class V> void Fields(V& v) {
        v("exp", exp);
        v("level", level);
        v("passAwards", passAwards);
    }
};

struct PassCheckConfig {
    int32_t periods = 0;    // season number; a change starts a new season
    std::string sku;        // store product of the paid track
    std::string openLevel;  // "a" or "a-b"
    int32_t startTime = 0;  // UTC Unix seconds
    int32_t endTime = 0;
    std::string tipCount1;  // not read by the data layer
    std::string tipCount2;
    std::string tipCount3;
    std::vector<PassLevelConfig> passLevelConfig;

    template <class V> void Fields(V& v) {
        v("periods", periods);
        v("sku", sku);
        v("openLevel", openLevel);
        v("startTime", startTime);
        v("endTime", endTime);
        v("tipCount1", tipCount1);
        v("tipCount2", tipCount2);
        v("tipCount3", tipCount3);
        v("passLevelConfig", passLevelConfig);
    }
};

enum class PassCheckStatus : int32_t { Em_WaitToStart = 0, Em_Going = 1, Em_Ended = 2 };

inline const char* ToName(PassCheckStatus state) {
    switch (state) {
        case PassCheckStatus::Em_WaitToStart: return "Em_WaitToStart";
        case PassCheckStatus::Em_Going: return "Em_Going";
        case PassCheckStatus::Em_Ended: return "Em_Ended";
    }
    return "?";
}

struct PassCheckData {
    std::map<int32_t, std::vector<int32_t>> m_mapRewardedDict;  // pass level -> claimed reward indexes
    int32_t m_nPerioid = 0;  // the season of this record (spelled so in saved records)
    int32_t m_nExpLevel = 0;
    int32_t m_nExp = 0;           // experience inside the current level
    int32_t m_nWaitToAddExp = 0;  // pending, not yet moved into the level bar
    int32_t m_nFightAddExp = 0;   // the last won level's experience, not yet applied
    int32_t m_nFightAddExpFactor = 0;
    bool m_bBought = false;

    // A new season: nothing claimed, reached or bought.
    void Reset(int32_t season) {
        *this = PassCheckData{};
        m_nPerioid = season;
    }

    template <class V> void Fields(V& v) {
        v("m_mapRewardedDict", m_mapRewardedDict);
        v("m_nPerioid", m_nPerioid);
        v("m_nExpLevel", m_nExpLevel);
        v("m_nExp", m_nExp);
        v("m_nWaitToAddExp", m_nWaitToAddExp);
        v("m_nFightAddExp", m_nFightAddExp);
        v("m_nFightAddExpFactor", m_nFightAddExpFactor);
        v("m_bBought", m_bBought);
    }
};

}  // namespace game
