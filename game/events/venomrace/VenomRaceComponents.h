#pragma once
// The race package's components, registered by type name for its prefabs.

namespace game {

void RegisterVenomRaceComponents();

}  // namespace game
