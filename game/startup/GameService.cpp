#include "game/startup/GameService.h"

namespace game {

bool GameService::isDebug() { return !s_configLoaded || s_configIsDebug; }
bool GameService::IsDebugConfigured() { return s_configLoaded && s_configIsDebug; }
bool GameService::isConfigLoaded() { return s_configLoaded; }

void GameService::SetDebugConfig(bool configLoaded, bool configIsDebug) {
    s_configLoaded = configLoaded;
    s_configIsDebug = configLoaded && configIsDebug;
}

void GameService::ResetForTests() {
    s_configLoaded = false;
    s_configIsDebug = false;
}

}  // namespace game
