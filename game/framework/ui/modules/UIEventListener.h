#pragma once
// A click receiver with a cool-down: after an accepted click it ignores clicks
// for 0.5 s, whatever interval the asset gave it.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventInterfaces.h"

namespace game::modules {

class UIEventListener : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(UIEventListener)
public:
    static constexpr float kClickInterval = 0.5f;

    UIEventListener() = default;
    UIEventListener(const UIEventListener& o) : Component(o), disable(o.disable) {}

    // The object's listener, added when missing.
    static UIEventListener* Get(engine::GameObject* go);

    std::function<void(engine::GameObject*)> onClick;
    bool disable = false;
    bool isClickCD = false;
    float ClickInterval = kClickInterval;

    void OnPointerClick(engine::PointerEventData& e) override;
    // The cool-down runs down on game time.
    void Update() override;
    void Serialize(engine::PropertyVisitor& v) override;
};

}  // namespace game::modules
