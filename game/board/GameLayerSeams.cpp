// Where the board controller hands over to work that is built later. Each
// logs one line the first time and does nothing else, so every turn still ends.
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "game/board/GameLayer.h"
#include "game/board/PlayerControllerLink.h"

namespace game {

namespace {

std::set<std::string>& Said() {
    static auto* s = new std::set<std::string>();
    return *s;
}

void NotYet(const char* call, const char* what) {
    if (Said().insert(call).second)
        engine::Log::Info(std::string("[stand-in] GameLayer.") + call + ": " + what + " not built yet, nothing done");
}

}  // namespace

void GameLayer::StandIn(const char* call, const char* what) { NotYet(call, what); }

void GameLayer::ResetForTests() {
    Said().clear();
    PlayerControllerLink::ResetForTests();
    Instance.reset();
    comboCount = 0;
}

}  // namespace game
