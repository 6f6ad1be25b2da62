#pragma once
// The energy gauge beside the shooter (EnergySkill), which is not built yet:
// what the in-level display asks of it, each logging once that it stands in.

#include "engine/core/Math.h"

namespace game::standin {

// EnergySkill.Instance.unLock: the gauge opens only from level 9999999, so false.
bool EnergyGaugeUnlocked();
// The world position of the gauge's EnergyProgressImage. The gauge sits beside
// the shooter, so the shooter's position stands for it (the origin without one).
engine::Vector3 EnergyGaugeImagePosition();
// EnergySkill.PlayWinAnimation: nothing to fade while no gauge exists.
void EnergyGaugePlayWinAnimation();

}  // namespace game::standin
