#pragma once
// The decline challenge: fifteen extra levels against the clock with reward
// boxes (table "Decline"; the run is saved under "DeclineData").

#include <cstdint>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct DeclineLevelReward {
    int32_t level = 0;     // challenge level 1 to 15
    int32_t boxLevel = 0;  // look of the box
    std::vector<RewardItem> itemGroup;

    template <class V> void Fields(V& v) {
        v("level", level);
        v("boxLevel", boxLevel);
        v("itemGroup", itemGroup);
    }
};

struct DeclineConfig {
    int32_t openLevel = 0;         // open when the current level is above it
    int32_t duration = 0;          // seconds a run lasts
    int32_t rechallangePrice = 0;  // coins of a restart (spelled so in the table)
    std::vector<DeclineLevelReward> declineModels;

    template <class V> void Fields(V& v) {
        v("openLevel", openLevel);
        v("duration", duration);
        v("rechallangePrice", rechallangePrice);
        v("declineModels", declineModels);
    }
};

enum class DeclineState : int32_t { Em_Locked = 0, Em_Opened = 1, Em_Ended = 2, Em_Finished = 3 };

inline const char* ToName(DeclineState state) {
    switch (state) {
        case DeclineState::Em_Locked: return "Em_Locked";
        case DeclineState::Em_Opened: return "Em_Opened";
        case DeclineState::Em_Ended: return "Em_Ended";
        case DeclineState::Em_Finished: return "Em_Finished";
    }
    return "?";
}

struct DeclineData {
    int32_t m_nCurLevel = 1;     // next challenge level to play
    int64_t m_nStartTime = 0;    // device clock at the run's start; 0 = not started
    bool m_bIsFirstPop = true;   // the introduction popup is still to come
    bool m_bIsFirstOpen = true;  // never started
    int32_t m_nRewardBoxClaimCount = 0;
    int32_t m_nLastLevel = 1;  // where the map last showed the player

    template <class V> void Fields(V& v) {
        v("m_nCurLevel", m_nCurLevel);
        v("m_nStartTime", m_nStartTime);
        v("m_bIsFirstPop", m_bIsFirstPop);
        v("m_bIsFirstOpen", m_bIsFirstOpen);
        v("m_nRewardBoxClaimCount", m_nRewardBoxClaimCount);
        v("m_nLastLevel", m_nLastLevel);
    }
};

}  // namespace game
