/*
 * Passes both calls straight on, Start to DeviceInfo and InitAds to ThridManager, keeping no
 * state.
 */
#include "game/shop/ads/AdsStartHook.h"

#include "game/framework/DeviceInfo.h"
#include "game/startup/ThridManager.h"

namespace game {

void AdsStartHook::Start() { DeviceInfo::InitBridge(false); }

void AdsStartHook::InitAds() { ThridManager::Instance().InitMarivaneAds(); }

}  // namespace game
