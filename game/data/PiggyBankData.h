#pragma once
// The piggy bank: coins collected by won levels in tiers (table "PiggyBank"),
// bought before its vanish timer ends, back a number of levels after vanishing.
// The player's bank is saved under "PiggyBankData".

#include <cstdint>
#include <string>
#include <vector>

namespace game {

struct PiggyBankTierConfig {
    std::string GoogleItemId;  // store product of this tier
    int32_t Id = 0;
    std::vector<int32_t> CoinExChange;  // coins per won level with 1, 2, 3+ stars
    std::vector<int32_t> CoinList;      // first mark, second mark (starts the timer), capacity
    std::string Price;

    // Three values in each list and room for coins: what every rule of the bank reads.
    bool IsUsable() const { return CoinExChange.size() >= 3 && CoinList.size() >= 3 && CoinList[2] > 0; }
    int32_t SecondMark() const { return CoinList[1]; }
    int32_t Capacity() const { return CoinList[2]; }

    template <class V> void Fields(V& v) {
        v("GoogleItemId", GoogleItemId);
        v("Id", Id);
        v("CoinExChange", CoinExChange);
        v("CoinList", CoinList);
        v("Price", Price);
    }
};

struct PiggyBankConfig {
    std::string VersionId;  // not read
    int32_t OpenLevel = 0;
    int32_t VanishTime = 0;         // seconds the full bank stays after its second mark
    int32_t ShowLevelInterval = 0;  // levels to pass after vanishing before it comes back
    bool LoopMaxLevel = false;      // after the last tier: repeat it, or vanish and restart at the first
    std::vector<PiggyBankTierConfig> RewardList;

    template <class V> void Fields(V& v) {
        v("VersionId", VersionId);
        v("OpenLevel", OpenLevel);
        v("VanishTime", VanishTime);
        v("ShowLevelInterval", ShowLevelInterval);
        v("LoopMaxLevel", LoopMaxLevel);
        v("RewardList", RewardList);
    }
};

enum class PiggyBankState : int32_t { Em_None = 0, Em_Unlocked = 1, Em_Collecting = 2, Em_Ended = 3 };

inline const char* ToName(PiggyBankState state) {
    switch (state) {
        case PiggyBankState::Em_None: return "Em_None";
        case PiggyBankState::Em_Unlocked: return "Em_Unlocked";
        case PiggyBankState::Em_Collecting: return "Em_Collecting";
        case PiggyBankState::Em_Ended: return "Em_Ended";
    }
    return "?";
}

struct PiggyBankData {
    int32_t m_nVanishLevel = 0;  // highest passed level when the timer started or the bank vanished
    int32_t m_nRewardIndex = 0;  // current tier
    int64_t m_fVanishTime = 0;   // when the bank vanishes (or vanished); 0 = no timer
    int32_t m_nCoin = 0;

    struct State {
        PiggyBankState state = PiggyBankState::Em_None;
        int32_t seconds = 0;    // -1: collecting without a timer
        bool cameBack = false;  // the record was emptied and must be saved
    };
    // The state at `now` for that highest passed level; a bank due back is emptied here.
    State GetState(const PiggyBankConfig& config, int32_t maxPassedLevel, int64_t now);

    template <class V> void Fields(V& v) {
        v("m_nVanishLevel", m_nVanishLevel);
        v("m_nRewardIndex", m_nRewardIndex);
        v("m_fVanishTime", m_fVanishTime);
        v("m_nCoin", m_nCoin);
    }
};

}  // namespace game
