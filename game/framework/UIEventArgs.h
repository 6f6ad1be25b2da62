#pragma once
// What every UIEventDispatcher handler receives.

#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/framework/EventArgs.h"

namespace game {

class UIEventArgs {
public:
    UIEventArgs() = default;
    UIEventArgs(engine::GameObject* sender, EventArgs param, uint32_t name)
        : sender(sender), param(std::move(param)), name(name) {}

    engine::Ref<engine::GameObject> sender;  // empty for everything raised through Dispatch
    EventArgs param;                         // the arguments given to Dispatch
    uint32_t name = 0;                       // the event id
};

// An event-arguments record carrying one list; nothing raises it today.
class ParamEventArgs {
public:
    EventArgs ParamArray;
};

}  // namespace game
