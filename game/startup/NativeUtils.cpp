/*
 * Asks the device for the version code until an answer other than -1 is cached.
 */
#include "game/startup/NativeUtils.h"

#include "game/framework/DeviceInfo.h"

namespace game {

int64_t NativeUtils::AppVersionCode() {
    if (mCacheCode == -1) mCacheCode = DeviceInfo::GetVersionCode();
    return mCacheCode;
}

}  // namespace game
