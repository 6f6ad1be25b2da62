#include "game/board/GameLayerHost.h"

namespace game {

namespace {

GameLayerHost*& Installed() {
    static GameLayerHost* host = nullptr;
    return host;
}

}  // namespace

GameLayerHost& GameLayerHost::Get() {
    static GameLayerHost defaults;
    GameLayerHost* host = Installed();
    return host ? *host : defaults;
}

void GameLayerHost::Install(GameLayerHost* host) { Installed() = host; }

}  // namespace game
