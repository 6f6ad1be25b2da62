#pragma once
// Stand-ins for what the settings page calls but other work builds. Each logs
// one line the first time it runs; the work that builds the real one replaces
// the call and deletes the stand-in here.

namespace game::standin {

// The frame-rate display FPS added to the game controller's object when missing
// (expected: a debug-tools call such as DebugManager::EnsureFpsDisplay()).
void AddFpsDisplay();

}  // namespace game::standin
