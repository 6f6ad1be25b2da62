#pragma once
// A button: raises onClick when pressed and released on it with the primary
// pointer (and no drag in between), or when Press() is called from code.

#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
    ENGINE_COMPONENT(Button)
public:
    UIEvent<>& onClick() { return m_onClick; }

    // Clicks from code, as if the player had (nothing when inactive or not interactable).
    void Press();
    void OnPointerClick(PointerEventData& e) override;

private:
    UIEvent<> m_onClick;
};

}  // namespace engine
