#pragma once
// Registers the special ball kinds' components (called from RegisterGameComponents).

namespace game {

void RegisterSpecialBallComponents();

}  // namespace game
