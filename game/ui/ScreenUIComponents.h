#pragma once
// The screen UI above the framework (countdown labels, avatar and loader,
// reward cells and tips) that prefab and scene files may name, and the
// settings the framework's audio reads. Called once by the game's component list.

namespace game {

void RegisterScreenUIComponents();

}  // namespace game
