#pragma once
// The board controller's answers from start-up, player data, configuration,
// ads and analytics (GameLayerHost), installed by RegisterGameComponents.

namespace game {

void InstallGameLayerServices();

}  // namespace game
