#pragma once

namespace game {

// The effect components that prefab files name (called by RegisterGameComponents).
void RegisterEffectComponents();

}  // namespace game
