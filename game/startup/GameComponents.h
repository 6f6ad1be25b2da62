#pragma once
// The game's components that prefab and scene files may name, after the
// engine's own. Registered once; the app calls this before its first scene,
// and the scene and resource managers make sure of it on first use.

namespace game {

void RegisterGameComponents();

}  // namespace game
