/*
 * Keeps a component's bus listeners in step with its life: one list, eventsDict, drives both
 * adding and removing them.
 */
#include "game/framework/BaseGameComponent.h"

namespace game {

void BaseGameComponent::Awake() {
    eventsDict.clear();
    RegisterEvents();
    auto& bus = GameEventBus::Instance();
    for (const auto& [name, action] : eventsDict) bus.AddListener(name, action, this);
    m_registered = true;
}

void BaseGameComponent::OnDestroy() {
    // Without a completed Awake, or after an earlier OnDestroy, there is nothing on the bus to
    // take off.
    if (!m_registered) return;
    auto& bus = GameEventBus::Instance();
    for (const auto& [name, action] : eventsDict) bus.RemoveListener(name, action);
    m_registered = false;
}

void BaseGameComponent::AddEvent(const std::string& eventName, GameEventHandler action) {
    for (auto& entry : eventsDict)
        if (entry.first == eventName) {
            entry.second = std::move(action);
            return;
        }
    eventsDict.emplace_back(eventName, std::move(action));
}

}  // namespace game
