#pragma once
// Darkens a button's graphics while it is pressed: on pointer down every image,
// text and skeletal-animation graphic on its active objects (its own included)
// turns (0.5, 0.5, 0.5, 1), on pointer up (1, 1, 1, 1). The live-event modules
// name the same component "Marivane.Modules.UIComponent.ButtonEffect".

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace game {

class ButtonEffect : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
    ENGINE_COMPONENT(ButtonEffect)
public:
    static constexpr const char* szModuleTypeName = "Marivane.Modules.UIComponent.ButtonEffect";

    ButtonEffect() = default;
    ButtonEffect(const ButtonEffect& o) : Component(o), disable(o.disable) {}

    bool disable = false;

    void OnPointerDown(engine::PointerEventData& e) override;
    void OnPointerUp(engine::PointerEventData& e) override;
    void Serialize(engine::PropertyVisitor& v) override { v.Field("disable", disable); }

private:
    void Tint(float grey);
};

namespace modules {
using ButtonEffect = game::ButtonEffect;  // one class under both names
}

}  // namespace game
