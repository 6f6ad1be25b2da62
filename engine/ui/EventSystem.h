#pragma once
// The switch of UI input, placed on an object (the game keeps it on a child
// "EventSystem" of its panel manager). Disabling the component turns all UI
// input off; pointers held at that moment are released without a click.

#include "engine/core/Component.h"

namespace engine {

class GameObject;

class EventSystem : public Component {
    ENGINE_COMPONENT(EventSystem)
public:
    // Pixels a pointer must move from its press before a drag starts (and a click is off).
    int pixelDragThreshold = 10;

    // The active and enabled event system, if any.
    static EventSystem* current();
    // Whether the pointer (-1: mouse; a touch's finger id) is over a UI raycast target.
    static bool IsPointerOverGameObject(int pointerId = -1);

    GameObject* currentSelectedGameObject() const;
    void SetSelectedGameObject(GameObject* go);

    void Awake() override;
    void OnDestroy() override;
    void Serialize(PropertyVisitor& v) override;
};

}  // namespace engine
