#pragma once
// The consent form's prompt on screen: a card over everything with a
// question and two answers. A tap on an answer hands it to the outside
// services' consent form and closes the card.

#include "engine/core/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {
class GameObject;
}

namespace platform {

class LocalConsentPrompt : public engine::Component {
    ENGINE_COMPONENT(LocalConsentPrompt)
public:
    static constexpr const char* kObjectName = "ConsentPrompt";
    static constexpr const char* kTitle = "Your privacy";
    static constexpr const char* kQuestion =
        "May we share how you play and which ads you see with our analytics and advertising partners? "
        "They measure the game and show you ads that fit you.\n\n"
        "If you say no, nothing is tracked and ads are not personalised.";

    // Shows the card (once; a second call keeps the first).
    static engine::GameObject* Show();
    static void Answer(bool granted);
    static void Close();
};

// One answer button of the prompt.
class ConsentChoice : public engine::Component, public engine::IPointerClickHandler {
    ENGINE_COMPONENT(ConsentChoice)
public:
    bool granted = false;
    void OnPointerClick(engine::PointerEventData&) override { LocalConsentPrompt::Answer(granted); }
};

}  // namespace platform
