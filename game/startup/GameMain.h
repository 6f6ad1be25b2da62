#pragma once
// Opens the loading screen once the launch has set everything up.

#include "game/framework/MonoSingleton.h"

namespace game {

class GameMain : public MonoSingleton<GameMain> {
    ENGINE_COMPONENT(GameMain)
public:
    void EnterGame();
};

}  // namespace game
