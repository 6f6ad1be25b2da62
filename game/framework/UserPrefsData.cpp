/*
 * Keeps the first install time as decimal text and parses it on reading. Missing text quietly
 * reads as 0, while text that is not a number reads as 0 with a warning.
 */
#include "game/framework/UserPrefsData.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

int64_t UserPrefsData::GetFirstInstallTime() const {
    const std::string text = Text(KEY_FIRST_INSTALL_TIME);
    if (text.empty()) return 0;
    if (auto v = engine::ParseInt64(text)) return *v;
    engine::Log::Warning(engine::Format("UserPrefsData: first install time \"{0}\" is not a number; reading 0", text));
    return 0;
}

void UserPrefsData::SetFirstInstallTime(int64_t unixSeconds) {
    SetText(KEY_FIRST_INSTALL_TIME, std::to_string(unixSeconds));
}

}  // namespace game
