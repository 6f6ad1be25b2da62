#pragma once
// The purchase streak: a timed chain of packs, each unlocking the next. The
// campaign comes only from the server ("PurchaseInRow"); the claimed steps are
// saved under "PurInRowDataKey".

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct PurchaseInRowStepConfig {
    int32_t id = 0;       // step number from 1
    std::string sku;      // empty for a free step
    std::string rewards;  // "id,amount;id,amount"
    std::string boxImg;

    template <class V> void Fields(V& v) {
        v("id", id);
        v("sku", sku);
        v("rewards", rewards);
        v("boxImg", boxImg);
    }
};

struct PurchaseInRowConfig {
    int32_t periods = 0;  // campaign number; a change starts a new campaign
    int32_t startTime = 0;
    int32_t endTime = 0;
    std::string openLevel;  // "a" or "a-b"
    std::vector<PurchaseInRowStepConfig> RewardList;

    template <class V> void Fields(V& v) {
        v("periods", periods);
        v("startTime", startTime);
        v("endTime", endTime);
        v("openLevel", openLevel);
        v("RewardList", RewardList);
    }
};

enum class PurInRowState : int32_t { Em_WaitToStart = 0, Em_Going = 1, Em_Ended = 2 };

inline const char* ToName(PurInRowState state) {
    switch (state) {
        case PurInRowState::Em_WaitToStart: return "Em_WaitToStart";
        case PurInRowState::Em_Going: return "Em_Going";
        case PurInRowState::Em_Ended: return "Em_Ended";
    }
    return "?";
}

struct PurchaseInRowData {
    int32_t m_nPerioid = 0;   // campaign of the last claimed step (spelled so in saved records)
    int32_t m_nGotIndex = 0;  // id of the last claimed step; 0 = none

    void Reset() { *this = PurchaseInRowData{}; }

    template <class V> void Fields(V& v) {
        v("m_nPerioid", m_nPerioid);
        v("m_nGotIndex", m_nGotIndex);
    }
};

}  // namespace game
