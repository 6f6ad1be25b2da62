#pragma once
// Registers the level's panels (pause, revive, doubling tip, win, fail) and the
// settings' sound switch widget by type name.

namespace game {

void RegisterLevelPanelComponents();

}  // namespace game
