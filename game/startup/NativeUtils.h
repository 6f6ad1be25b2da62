#pragma once
// The app's version code, asked of the device once per process.

#include <cstdint>

#include "game/framework/MonoSingleton.h"

namespace game {

class NativeUtils : public MonoSingleton<NativeUtils> {
    ENGINE_COMPONENT(NativeUtils)
public:
    // Failures of the device call reach the caller.
    int64_t AppVersionCode();

    int64_t mCacheCode = -1;  // -1: not read yet
};

}  // namespace game
