#pragma once
// The debug tools' components, registered by type name for the assets.

namespace game {

void RegisterDebugComponents();

}  // namespace game
