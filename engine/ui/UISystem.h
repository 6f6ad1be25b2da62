#pragma once
// The runtime of the UI kit, an engine system that registers itself on first
// use. Each frame, at the frame's start (after input): canvases are scaled and
// laid out, then the pointer is raycast against them and UI events are sent;
// after LateUpdate: layout again; before each drawn frame: the draw list is built.
//
// Raycasts go to the topmost raycast target: sorting units (root canvases and
// canvases with override sorting) by sorting layer, then sorting order, then
// hierarchy order; within a unit the last drawn graphic. Canvas groups that do
// not block raycasts, masks the point is outside of, disabled raycasters and
// inactive objects are skipped.

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Canvas;
class DrawContext;
class Graphic;
class EventSystem;

class UISystem : public EngineSystem {
public:
    static UISystem& Get();

    // --- canvases and layout ---
    void RegisterCanvas(Canvas* c);
    void UnregisterCanvas(Canvas* c);
    // Sorting units, bottom to top.
    const std::vector<Canvas*>& SortedUnits();
    // Scalers, root canvas placement and pending layout (the engine's ForceUpdateCanvases).
    void UpdateCanvases();
    void MarkLayoutForRebuild(RectTransform* rect);
    void RebuildLayout();
    size_t PendingLayoutCount() const { return m_layoutQueue.size(); }

    // --- raycasts ---
    // Every raycast target under a screen point, topmost first.
    void RaycastAll(Vector2 screen, std::vector<RaycastResult>& out);
    RaycastResult RaycastTop(Vector2 screen);

    // --- input ---
    // The global switch: off while an enabled EventSystem component is not active
    // and enabled (with no EventSystem component at all, UI input is on).
    bool inputEnabled() const;
    float dragThreshold() const;
    // Whether the pointer is over a raycast target (-1: the mouse; a touch's finger id).
    bool IsPointerOverUI(int pointerId = -1) const;
    const PointerEventData* pointerData(int pointerId) const;
    GameObject* selectedGameObject() const { return m_selected.get(); }
    void SetSelectedGameObject(GameObject* go);
    void RegisterEventSystem(EventSystem* es);
    void UnregisterEventSystem(EventSystem* es);
    EventSystem* currentEventSystem() const;

    // --- drawing ---
    void BuildDrawList(UIDrawList& out);
    // Builds the list drawList() returns (the render system does before each drawn frame).
    void BuildDrawList() { BuildDrawList(m_drawList); }
    // The last drawn frame's list (built before the cameras draw).
    const UIDrawList& drawList() const { return m_drawList; }
    // Draws one sorting unit's part of this frame's list (cameras call it through the canvas).
    void RenderUnit(const Canvas* unit, DrawContext& ctx);
    // Draws the overlay canvases over the cameras' picture.
    void RenderOverlays();

    // Colour fades of the widgets' transitions.
    void RegisterFade(Graphic* g);

    void OnFrameBegin() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnReset() override;

private:
    UISystem() = default;
    bool Idle() const;
    struct WalkState;
    void RaycastUnit(Canvas* unit, Vector2 screen, std::vector<RaycastResult>& hits);
    void RaycastWalk(Transform* t, WalkState& w, bool blocks);
    void DrawWalk(Transform* t, WalkState& w, float alpha, bool clipped, Rect clip);

    void ProcessInput();
    void ProcessMouse();
    void ProcessTouches();
    void ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch);
    void ProcessMove(PointerEventData& d);
    void ProcessDrag(PointerEventData& d);
    void HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter);
    void DeselectIfSelectionChanged(GameObject* current);
    void ReleaseAllPointers();
    PointerEventData& Pointer(int id, bool& created);

    std::vector<Canvas*> m_canvases;
    std::vector<Canvas*> m_units;
    bool m_unitsDirty = true;
    std::vector<Ref<RectTransform>> m_layoutQueue;
    std::vector<Ref<RectTransform>> m_layoutWork;
    bool m_rebuilding = false;
    std::vector<EventSystem*> m_eventSystems;
    std::map<int, PointerEventData> m_pointers;
    std::vector<int> m_endedTouches;
    std::vector<RaycastResult> m_hits;
    Ref<GameObject> m_selected;
    bool m_inputWasEnabled = true;
    std::vector<Ref<Graphic>> m_fades;
    UIDrawList m_drawList;
    struct UnitRange {
        const Canvas* unit;
        size_t begin, end;
    };
    std::vector<UnitRange> m_unitRanges;
};

}  // namespace engine
