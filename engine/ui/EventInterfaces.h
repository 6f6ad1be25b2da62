/*
 * Declares one callback interface per UI event, which ExecuteEvents looks for with dynamic_cast
 * among an object's components and calls through a member pointer. Pointer, drag, drop and scroll
 * callbacks take PointerEventData; the selection ones take only BaseEventData. The data goes by
 * reference through all handlers of one call, so what one handler writes, such as Use(), is seen
 * by the next.
 */
#pragma once
// Handler interfaces a component implements to receive UI events. The event
// system calls every active and enabled component of the target object that
// implements the interface.

namespace engine {

class BaseEventData;
class PointerEventData;

// Inherited non-virtually, so a component with two of these interfaces holds two such bases, and a
// cast to this type is then ambiguous; cast to the specific interface instead.
struct IEventSystemHandler {
    virtual ~IEventSystemHandler() = default;
};
struct IPointerEnterHandler : IEventSystemHandler {
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
struct IPointerExitHandler : IEventSystemHandler {
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
struct IPointerDownHandler : IEventSystemHandler {
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
struct IPointerUpHandler : IEventSystemHandler {
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
struct IPointerClickHandler : IEventSystemHandler {
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
struct IInitializePotentialDragHandler : IEventSystemHandler {
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
struct IBeginDragHandler : IEventSystemHandler {
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
struct IDragHandler : IEventSystemHandler {
    virtual void OnDrag(PointerEventData& e) = 0;
};
struct IEndDragHandler : IEventSystemHandler {
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
struct IDropHandler : IEventSystemHandler {
    virtual void OnDrop(PointerEventData& e) = 0;
};
struct IScrollHandler : IEventSystemHandler {
    virtual void OnScroll(PointerEventData& e) = 0;
};
struct ISelectHandler : IEventSystemHandler {
    virtual void OnSelect(BaseEventData& e) = 0;
};
struct IDeselectHandler : IEventSystemHandler {
    virtual void OnDeselect(BaseEventData& e) = 0;
};
struct IUpdateSelectedHandler : IEventSystemHandler {
    virtual void OnUpdateSelected(BaseEventData& e) = 0;
};

}  // namespace engine
