#pragma once
// The daily sign-in: a cycle of seven days with a reward per day (table
// "SignConfig", remote key "SignModel") and the player's record (saved under "SignData").

#include <cstdint>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct SignDayReward {
    int32_t Day = 0;  // 1 to 7, the day of the cycle
    std::vector<RewardItem> ItemGroup;

    template <class V> void Fields(V& v) {
        v("Day", Day);
        v("ItemGroup", ItemGroup);
    }
};

struct SignConfig {
    int32_t OpenLevel = 0;  // open when the highest passed level + 1 reaches it
    std::vector<SignDayReward> RewardList;

    template <class V> void Fields(V& v) {
        v("OpenLevel", OpenLevel);
        v("RewardList", RewardList);
    }
};

struct SignInData {
    int32_t m_nSignedDay = 0;    // days signed in the current cycle, 0 to 7
    int64_t m_lLastSignDay = 0;  // server time of the last sign-in
    int64_t m_LastSignData = 0;  // server time of the last counted login day
    int32_t m_SignDay = 0;       // distinct login days counted
    int64_t m_FirstSignDay = 0;  // server time of the first counted login day; 0 until then

    template <class V> void Fields(V& v) {
        v("m_nSignedDay", m_nSignedDay);
        v("m_lLastSignDay", m_lLastSignDay);
        v("m_LastSignData", m_LastSignData);
        v("m_SignDay", m_SignDay);
        v("m_FirstSignDay", m_FirstSignDay);
    }
};

}  // namespace game
