#pragma once
// The mega sale: a one-time timed offer from its opening level (table
// "MegaSaleConfig", remote key "MegaSale"; saved under "MegaSaleData").

#include <cstdint>
#include <string>
#include <vector>

#include "game/data/RewardItem.h"

namespace game {

struct MegaSaleConfig {
    std::string GoogleItemId;
    int32_t OpenLevel = 0;
    int32_t LastTime = 0;  // seconds the sale runs
    std::vector<RewardItem> ItemGroup;

    template <class V> void Fields(V& v) {
        v("GoogleItemId", GoogleItemId);
        v("OpenLevel", OpenLevel);
        v("LastTime", LastTime);
        v("ItemGroup", ItemGroup);
    }
};

enum class MegaSaleState : int32_t { Em_Going = 0, Em_Ended = 1 };

inline const char* ToName(MegaSaleState state) {
    switch (state) {
        case MegaSaleState::Em_Going: return "Em_Going";
        case MegaSaleState::Em_Ended: return "Em_Ended";
    }
    return "?";
}

struct MegaSaleData {
    int64_t m_fEndTime = 0;  // when the sale ends; 0 = not started
    int32_t m_nBoughtCount = 0;

    bool IsBought() const { return m_nBoughtCount > 0; }

    template <class V> void Fields(V& v) {
        v("m_fEndTime", m_fEndTime);
        v("m_nBoughtCount", m_nBoughtCount);
    }
};

}  // namespace game
