#pragma once

namespace engine {
class Object;
}

namespace game {

// Plugs what balls ask of the shooter, the energy gauge, the energy rocket and
// the in-level display into BallLinks, owned by the shooter's component.
void InstallShooterBallLink(const engine::Object* owner);

}  // namespace game
