#pragma once

namespace game {

// Fills RewardAdHooks with the ad front: the reward popups' rewarded videos.
void InstallRewardAdHooks();

}  // namespace game
