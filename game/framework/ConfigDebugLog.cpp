/*
 * Passes text to the engine's info log if SdkConfigAccessor reports debug mode at that moment.
 */
#include "game/framework/ConfigDebugLog.h"

#include "engine/core/Log.h"
#include "game/framework/SdkConfigAccessor.h"

namespace game {

void ConfigDebugLog::Log(std::string_view text) {
    if (SdkConfigAccessor::GetInDebugMode()) engine::Log::Info(text);
}

}  // namespace game
