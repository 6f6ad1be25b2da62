#pragma once
// Base of the board's scene components that listen on GameEventBus. A subclass
// fills eventsDict in RegisterEvents; on creation every entry is added to the
// bus (in the order added), tied to this component, and on destruction every
// entry is taken off again. Subclasses that override Awake or OnDestroy call
// the base version.

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "game/framework/GameEventBus.h"

namespace game {

class BaseGameComponent : public engine::Component {
public:
    BaseGameComponent() = default;
    // A copy registers its own listeners when it wakes; it never shares the original's.
    BaseGameComponent(const BaseGameComponent& o) : engine::Component(o) {}

    void Awake() override;
    void OnDestroy() override;

protected:
    virtual void RegisterEvents() {}
    // Sets the action of an event name (a second call for a name replaces it).
    void AddEvent(const std::string& eventName, GameEventHandler action);

    std::vector<std::pair<std::string, GameEventHandler>> eventsDict;

private:
    bool m_registered = false;
};

}  // namespace game
