#pragma once
// A scene component that starts the device-information bridge when it starts
// and offers InitAds, by which the scene or the device side starts the outside
// ad services.

#include "game/framework/MonoSingleton.h"

namespace game {

class AdsStartHook : public MonoSingleton<AdsStartHook> {
    ENGINE_COMPONENT(AdsStartHook)
public:
    void Start() override;
    void InitAds();
};

}  // namespace game
