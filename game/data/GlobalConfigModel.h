#pragma once
// The global settings (table "GlobalConfig", one object) and its parts. The
// table sets every value; a part or member it lacks reads as zero or empty.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

struct RebornConfig {
    int32_t DoubleRebornAddMove = 0;
    int32_t DoubleRebornAddItem = 0;
    std::vector<int32_t> FreeLevels;  // levels whose revive costs nothing

    template <class V> void Fields(V& v) {
        v("DoubleRebornAddMove", DoubleRebornAddMove);
        v("DoubleRebornAddItem", DoubleRebornAddItem);
        v("FreeLevels", FreeLevels);
    }
};

struct EnergyConfig {
    bool UseEndlessEnergyModel = false;
    int32_t MaxEnergy = 0;
    int32_t EnergyRecoveryGap = 0;  // seconds per energy point regained
    int32_t CoinToEnergyCost = 0;
    int32_t CoinAddEnergy = 0;
    int32_t AdAddEnergy = 0;

    template <class V> void Fields(V& v) {
        v("UseEndlessEnergyModel", UseEndlessEnergyModel);
        v("MaxEnergy", MaxEnergy);
        v("EnergyRecoveryGap", EnergyRecoveryGap);
        v("CoinToEnergyCost", CoinToEnergyCost);
        v("CoinAddEnergy", CoinAddEnergy);
        v("AdAddEnergy", AdAddEnergy);
    }
};

struct JumpHomeConfig {
    int32_t JumpHomeLevel = 0;

    template <class V> void Fields(V& v) { v("JumpHomeLevel", JumpHomeLevel); }
};

struct VoteConfig {
    std::vector<int32_t> VoteOpenLevelList;

    template <class V> void Fields(V& v) { v("VoteOpenLevelList", VoteOpenLevelList); }
};

struct ItemDisplayConfig {
    bool bUseDefaultSelectedPreviewItem = false;
    std::string RewardItemSizeFactor;

    template <class V> void Fields(V& v) {
        v("bUseDefaultSelectedPreviewItem", bUseDefaultSelectedPreviewItem);
        v("RewardItemSizeFactor", RewardItemSizeFactor);
    }
};

struct GlobalConfigModel {
    // Qualified: each member is named after its type.
    ::game::RebornConfig RebornConfig;
    ::game::EnergyConfig EnergyConfig;
    ::game::JumpHomeConfig JumpHomeConfig;
    ::game::VoteConfig VoteConfig;
    std::optional<ItemDisplayConfig> ItemConfig;  // absent when the table has none

    template <class V> void Fields(V& v) {
        v("RebornConfig", RebornConfig);
        v("EnergyConfig", EnergyConfig);
        v("JumpHomeConfig", JumpHomeConfig);
        v("VoteConfig", VoteConfig);
        v("ItemConfig", ItemConfig);
    }
};

}  // namespace game
