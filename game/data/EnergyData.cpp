#include "game/data/EnergyData.h"

#include <algorithm>
#include <limits>

#include "engine/core/Clock.h"
#include "game/data/ConfigRegistry.h"

namespace game {

EnergyData::EnergyData() : Energy(ConfigRegistry::GetABTestConfig()->ABMaxEnergy) {}

int32_t EnergyData::GetVipSecondsLeft() const {
    const int64_t now = engine::Clock::UtcNowSeconds();
    // A saved expiry far in the past or future must not wrap.
    if (VipExpireTime <= now) return 0;
    const int64_t left = VipExpireTime - now;
    return static_cast<int32_t>(std::min<int64_t>(left, std::numeric_limits<int32_t>::max()));
}

void EnergyData::SetNextRecoveryIn(int32_t seconds) {
    if (seconds <= 0) return;
    NextRecoveryTime = engine::Clock::UtcNowSeconds() + seconds;
}

}  // namespace game
