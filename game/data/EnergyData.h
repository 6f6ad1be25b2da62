#pragma once
// The energy record kept by the energy manager under "EnergyData".

#include <cstdint>

namespace game {

struct EnergyData {
    int32_t Energy;                // a new record starts at the energy cap of the A/B-test record
    int64_t NextRecoveryTime = 0;  // Unix seconds
    int64_t VipExpireTime = 0;     // Unix seconds: end of unlimited energy
    bool ForceMinus = false;
    int32_t AdAddEnergy = 0;  // refills by advertisement
    int64_t AdAddEnergyTime = 0;

    EnergyData();

    // Seconds of unlimited energy left, never below 0.
    int32_t GetVipSecondsLeft() const;
    // For a positive number of seconds: the next point comes that long from now.
    void SetNextRecoveryIn(int32_t seconds);

    template <class V> void Fields(V& v) {
        v("Energy", Energy);
        v("NextRecoveryTime", NextRecoveryTime);
        v("VipExpireTime", VipExpireTime);
        v("ForceMinus", ForceMinus);
        v("AdAddEnergy", AdAddEnergy);
        v("AdAddEnergyTime", AdAddEnergyTime);
    }
};

}  // namespace game
