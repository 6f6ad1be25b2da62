#pragma once
// The game's components that prefab and scene files may name, after the
// engine's own: the one list of them, above every subsystem (with the live
// events' hooks into the start-up). Registered once; the app calls this
// before its first scene (tests and benchmarks likewise).

namespace game {

void RegisterGameComponents();

}  // namespace game
