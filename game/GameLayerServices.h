#pragma once
// The board controller's answers from start-up, player data, configuration,
// ads and analytics (GameLayerHost), and the start-up's calls into the ad
// front and the store (ShopFrontHooks), installed by RegisterGameComponents.

namespace game {

void InstallGameLayerServices();

}  // namespace game
