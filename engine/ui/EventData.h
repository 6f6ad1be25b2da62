#pragma once
// What the event system hands to UI handlers: the pointer's state and the
// object it is over, pressed on and dragging.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Canvas;

enum class InputButton { Left = 0, Right = 1, Middle = 2 };

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> module;  // the canvas (sorting unit) the hit belongs to
    int depth = 0;       // draw order within its canvas
    int sortingLayer = 0;
    int sortingOrder = 0;
    Vector2 screenPosition;
    Vector3 worldPosition;
    bool isValid() const { return static_cast<bool>(gameObject); }
    void Clear() { *this = RaycastResult{}; }
};

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used() const { return m_used; }
    void Use() { m_used = true; }
    void Reset() { m_used = false; }
    GameObject* selectedObject() const;

private:
    bool m_used = false;
};

class PointerEventData : public BaseEventData {
public:
    int pointerId = -1;  // -1 left mouse, -2 right, -3 middle; touches use their finger id
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    Vector2 scrollDelta;
    InputButton button = InputButton::Left;
    int clickCount = 0;
    float clickTime = 0;
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;

    Ref<GameObject> pointerEnter;  // the handler object the pointer is over
    Ref<GameObject> pointerPress;  // the object that took the press
    Ref<GameObject> lastPress;
    Ref<GameObject> rawPointerPress;  // what was under the pointer at the press
    Ref<GameObject> pointerDrag;      // the object that takes the drag
    Ref<GameObject> pointerClick;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;

    // The cameras of the canvases entered and pressed (none: screen-space overlay).
    const Camera* enterEventCamera = nullptr;
    const Camera* pressEventCamera = nullptr;

    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0.0f; }
    bool IsScrolling() const { return scrollDelta.sqrMagnitude() > 0.0f; }
};

}  // namespace engine
