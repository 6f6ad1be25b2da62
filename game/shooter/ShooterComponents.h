#pragma once

namespace game {

// The shooter's components that prefab files name (called by RegisterGameComponents).
void RegisterShooterComponents();

}  // namespace game
