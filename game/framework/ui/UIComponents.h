#pragma once
// The framework UI's components that prefab and scene files may name, and the
// text fixer the localisation kit runs on every text. Called once by the game's
// component list.

namespace game {

void RegisterUIComponents();

}  // namespace game
