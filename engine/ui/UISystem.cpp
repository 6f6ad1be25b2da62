/*
 * Takes the canvases through a frame: placement and layout, pointer input, fades, the draw list
 * and the overlay drawing. OnFrameBegin places and lays out before it raycasts, so events go to
 * where things are now; OnLateUpdate repeats the layout for later changes. Raycasting and drawing
 * walk the hierarchy in the same order, so what is drawn last is hit first. BuildDrawList records
 * a range of items per sorting unit, which RenderUnit replays. Canvases and event systems are raw
 * pointers that rely on their Unregister calls; selection and pointer targets are refs, checked
 * before use.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/VisibleChanges.h"
#include "engine/input/Input.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UITypeRoles.h"

namespace engine {

namespace {

constexpr int kMaxDepth = 64;

// Position of a transform in the hierarchy, for ordering canvases: scene, then
// root index, then sibling indices down the chain.
int Chain(const Transform* t, const Transform** out) {
    int n = 0;
    for (; t && n < kMaxDepth; t = t->parent()) out[n++] = t;
    std::reverse(out, out + n);
    return n;
}

bool HierarchyBefore(const Transform* a, const Transform* b) {
    const Transform* ca[kMaxDepth];
    const Transform* cb[kMaxDepth];
    int na = Chain(a, ca), nb = Chain(b, cb);
    // Skips shared ancestors. For Root/A/X and Root/B the chains part at index 1, so the sibling
    // indices of A and B decide, whatever lies below them.
    int i = 0;
    while (i < na && i < nb && ca[i] == cb[i]) ++i;
    if (i == na || i == nb) return na < nb;  // an ancestor comes before its descendants
    Scene* sa = ca[i]->gameObject()->scene();
    Scene* sb = cb[i]->gameObject()->scene();
    // The active scene sorts first. Two other scenes compare as equal both ways, which leaves
    // their canvases in registration order.
    if (i == 0 && sa != sb) return sa == SceneManager::GetActiveScene();
    return ca[i]->GetSiblingIndex() < cb[i]->GetSiblingIndex();
}

template <typename T> T* Enabled(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

constexpr uint32_t kWalkRoles =
    detail::kRoleCanvas | detail::kRoleCanvasGroup | detail::kRoleMask | detail::kRoleRectMask | detail::kRoleGraphic;

// What the walks look for on each object, found in one pass over its components.
struct Node {
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    Graphic* graphic = nullptr;
};

void Scan(const GameObject* go, Node& n) {
    for (auto& up : go->components()) {
        Component* c = up.get();
        uint32_t r = detail::RolesOf(c).roles;
        if (!(r & kWalkRoles) || !c->isActiveAndEnabled()) continue;
        // Separate tests, not an else chain: one component may fill several slots, and the first
        // enabled one of each kind wins. The role bits are what the static_casts rely on.
        if ((r & detail::kRoleCanvas) && !n.canvas) n.canvas = static_cast<Canvas*>(c);
        if ((r & detail::kRoleCanvasGroup) && !n.group) n.group = static_cast<CanvasGroup*>(c);
        if ((r & detail::kRoleMask) && !n.mask) n.mask = static_cast<Mask*>(c);
        if ((r & detail::kRoleRectMask) && !n.rectMask) n.rectMask = static_cast<RectMask2D*>(c);
        if ((r & detail::kRoleGraphic) && !n.graphic) n.graphic = static_cast<Graphic*>(c);
    }
}

// A canvas without a GraphicRaycaster still takes hits; only one that is present but not enabled
// opts the canvas out.
bool RaycasterOff(const Canvas* unit) {
    auto* r = unit->gameObject()->GetComponent<GraphicRaycaster>();
    return r && !r->isActiveAndEnabled();
}

Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin()), y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
    // Disjoint boxes collapse to zero size instead of a negative one: 0..10 and 20..30 give x0 =
    // 20 and x1 raised from 10 to 20, which DrawWalk recognises as fully clipped.
    return Rect::MinMax(x0, y0, std::max(x0, x1), std::max(y0, y1));
}

// A rotated rect yields its upright enclosing box, so clips built from this are axis-aligned and
// may be larger than the mask itself.
Rect BoxOf(const Affine2D& m, const Rect& r) {
    Vector2 p[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}), m.Apply({r.xMax(), r.yMax()}),
                    m.Apply({r.xMax(), r.yMin()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (auto& q : p) {
        x0 = std::min(x0, q.x);
        x1 = std::max(x1, q.x);
        y0 = std::min(y0, q.y);
        y1 = std::max(y1, q.y);
    }
    return Rect::MinMax(x0, y0, x1, y1);
}

// The point in a rect's own space (screen -> world -> local).
bool LocalPoint(const RectTransform* rt, Vector2 screen, const Camera* cam, Vector2& local) {
    return RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, cam, local);
}

}  // namespace

// What stays the same or accumulates along one walk of a sorting unit. RaycastWalk needs screen
// and hits, DrawWalk needs worldToScreen and draw; each caller fills its own set. What varies by
// subtree, such as alpha and clip, travels as by-value parameters so that siblings do not see it.
struct UISystem::WalkState {
    Canvas* unit = nullptr;
    const Transform* unitRoot = nullptr;
    const Camera* cam = nullptr;
    Affine2D worldToScreen;
    Vector2 screen;
    int depth = 0;
    std::vector<RaycastResult>* hits = nullptr;
    UIDrawList* draw = nullptr;
};

UISystem& UISystem::Get() {
    static UISystem* s = [] {
        Input::Install();
        auto* sys = new UISystem();          // lives for the process, as the runtime does
        Engine::Get().AddSystem(sys, -900);  // after input (-1000)
        // The draw list is built for each drawn frame; overlay canvases go over the cameras' picture.
        RenderSystem::Get().AddPass(RenderSystem::PassTime::BeforeCameras, [sys] { sys->BuildDrawList(); });
        RenderSystem::Get().AddPass(RenderSystem::PassTime::AfterCameras, [sys] { sys->RenderOverlays(); });
        return sys;
    }();
    return *s;
}

// --- canvases ------------------------------------------------------------------

void UISystem::RegisterCanvas(Canvas* c) {
    m_unitsDirty = true;
    // An inactive canvas is not listed until it registers while enabled.
    if (!c || !c->isActiveAndEnabled()) return;
    if (std::find(m_canvases.begin(), m_canvases.end(), c) == m_canvases.end()) m_canvases.push_back(c);
}

void UISystem::UnregisterCanvas(Canvas* c) {
    m_unitsDirty = true;
    std::erase(m_canvases, c);
    std::erase(m_units, c);
}

const std::vector<Canvas*>& UISystem::SortedUnits() {
    // Sorting changes are rare but cheap to redo; hierarchy moves do not notify, so sort each time.
    m_units.clear();
    for (Canvas* c : m_canvases)
        if (c->isActiveAndEnabled() && c->isSortingUnit()) m_units.push_back(c);
    // Layer outranks order: layer 0 with order 5 is drawn before layer 1 with order 0. The
    // hierarchy decides only when both tie.
    auto before = [](const Canvas* a, const Canvas* b) {
        int la = a->sortingLayerValue(), lb = b->sortingLayerValue();
        if (la != lb) return la < lb;
        if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
        return HierarchyBefore(a->transform(), b->transform());
    };
    // Insertion sort: a handful of units, stable, and no buffer to allocate each frame.
    for (size_t i = 1; i < m_units.size(); ++i)
        for (size_t j = i; j > 0 && before(m_units[j], m_units[j - 1]); --j) std::swap(m_units[j], m_units[j - 1]);
    m_unitsDirty = false;
    return m_units;
}

void UISystem::UpdateCanvases() {
    for (size_t i = 0; i < m_canvases.size(); ++i) {
        Canvas* c = m_canvases[i];
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The scaler runs before the placement, and layout follows both, so rects are rebuilt
        // against the canvas as placed this frame.
        if (auto* scaler = c->gameObject()->GetComponent<CanvasScaler>(); scaler && scaler->isActiveAndEnabled())
            scaler->Handle();
        c->UpdateRootPlacement();
    }
    RebuildLayout();
}

void UISystem::MarkLayoutForRebuild(RectTransform* rect) {
    // Requests are folded to their layout root, so ten marked children that share one root queue a
    // single rebuild. An inactive root is dropped, not postponed.
    RectTransform* root = LayoutRebuilder::LayoutRootFor(rect);
    if (!root || !root->gameObject()->activeInHierarchy()) return;
    for (auto& r : m_layoutQueue)
        if (r.get() == root) return;
    m_layoutQueue.emplace_back(root);
}

void UISystem::RebuildLayout() {
    // A rebuild that ends up here again returns at once; what it queued is taken by the next pass
    // of the outer loop.
    if (m_rebuilding) return;
    m_rebuilding = true;
    // Layout may resize rects under other roots; those are done in a further pass (bounded).
    for (int pass = 0; pass < 8 && !m_layoutQueue.empty(); ++pass) {
        // Swapping leaves an empty queue to collect new requests while this batch is worked
        // through, and reuses the storage of both vectors. Anything left after eight passes stays
        // queued, which keeps Idle false and so continues with the next UpdateCanvases.
        m_layoutWork.swap(m_layoutQueue);
        m_layoutQueue.clear();
        // Parents before children.
        std::sort(m_layoutWork.begin(), m_layoutWork.end(),
                  [](const Ref<RectTransform>& a, const Ref<RectTransform>& b) {
                      auto depth = [](const Transform* t) {
                          int d = 0;
                          for (; t; t = t->parent()) ++d;
                          return d;
                      };
                      return depth(a.get()) < depth(b.get());
                  });
        for (auto& r : m_layoutWork)
            if (RectTransform* rt = r.get()) LayoutRebuilder::Rebuild(rt);
        m_layoutWork.clear();
    }
    m_rebuilding = false;
}

// --- raycasts ------------------------------------------------------------------

void UISystem::RaycastWalk(Transform* t, WalkState& w, bool blocks) {
    // Visits parents before children and siblings in order, as drawing does, so later hits lie on
    // top. blocks is passed by value and thus affects only this subtree.
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    Node n;
    Scan(go, n);
    if (t != w.unitRoot && n.canvas && n.canvas->overrideSorting()) return;  // its own sorting unit
    // A group either combines with the inherited answer or, ignoring its parents, replaces it.
    // False does not end the walk, because a group further down may turn blocking on again.
    if (n.group)
        blocks = n.group->ignoreParentGroups() ? n.group->blocksRaycasts() : (blocks && n.group->blocksRaycasts());
    auto* rt = t->AsRect();
    if (rt) {
        Vector2 local;
        bool haveLocal = false;
        if (n.mask || n.rectMask) {
            // A point outside either mask rejects the whole subtree, the mask's own graphic
            // included. The local point is kept for the graphic's test below.
            haveLocal = LocalPoint(rt, w.screen, w.cam, local);
            if (!haveLocal) return;
            if (n.mask && !rt->rect().Contains(local)) return;
            if (n.rectMask && !n.rectMask->ClipRect().Contains(local)) return;
        }
        Graphic* g = n.graphic;
        if (blocks && g && g->raycastTarget()) {
            if (!haveLocal) haveLocal = LocalPoint(rt, w.screen, w.cam, local);
            if (haveLocal && rt->rect().Contains(local) && g->Raycast(w.screen, w.cam)) {
                RaycastResult r;
                r.gameObject = go;
                r.module = w.unit;
                r.depth = w.depth;
                r.sortingLayer = w.unit->sortingLayerValue();
                r.sortingOrder = w.unit->sortingOrder();
                r.screenPosition = w.screen;
                r.worldPosition = UIGeometry::ScreenToWorldPoint(w.cam, w.screen);
                w.hits->push_back(r);
            }
        }
    }
    // A running number of visited objects, not the nesting level: for a root with children A and
    // B, where A has one child, the root gets 0, A 1, A's child 2 and B 3.
    ++w.depth;
    auto& kids = t->children();
    for (size_t i = 0; i < kids.size(); ++i) RaycastWalk(kids[i], w, blocks);
}

void UISystem::RaycastUnit(Canvas* unit, Vector2 screen, std::vector<RaycastResult>& hits) {
    WalkState w;
    w.unit = unit;
    w.unitRoot = unit->transform();
    w.cam = unit->eventCamera();
    w.screen = screen;
    w.hits = &hits;
    // Marks where this unit's hits start, so that the reversal leaves those of units already in
    // the list alone.
    size_t first = hits.size();
    // Groups above a nested canvas still count, so the walk starts with their answer rather than
    // with true.
    RaycastWalk(unit->transform(), w, CanvasGroup::AllowsRaycasts(unit->transform()->parent()));
    // Topmost (drawn last) first.
    std::reverse(hits.begin() + static_cast<std::ptrdiff_t>(first), hits.end());
}

void UISystem::RaycastAll(Vector2 screen, std::vector<RaycastResult>& out) {
    out.clear();
    const auto& units = SortedUnits();
    // Last drawn unit first. If A is drawn before B and they yield a1, a2 and b1 in drawing order,
    // out becomes b1, a2, a1.
    for (size_t i = units.size(); i-- > 0;) {
        Canvas* u = units[i];
        if (RaycasterOff(u)) continue;
        RaycastUnit(u, screen, out);
    }
}

RaycastResult UISystem::RaycastTop(Vector2 screen) {
    RaycastAll(screen, m_hits);
    return m_hits.empty() ? RaycastResult{} : m_hits.front();
}

// --- drawing -------------------------------------------------------------------

void UISystem::DrawWalk(Transform* t, WalkState& w, float alpha, bool clipped, Rect clip) {
    GameObject* go = t->gameObject();
    if (!go->activeInHierarchy() || go->IsDestroying()) return;
    Node n;
    Scan(go, n);
    if (t != w.unitRoot && n.canvas && n.canvas->overrideSorting()) return;
    // Nested groups multiply: 0.5 inside 0.5 leaves 0.25, unless the inner one ignores its parents
    // and stands alone.
    if (n.group) alpha = n.group->ignoreParentGroups() ? n.group->alpha() : alpha * n.group->alpha();
    if (alpha <= 0) return;  // nothing below can show
    auto* rt = t->AsRect();
    if (rt) {
        Affine2D toScreen = w.worldToScreen * rt->localToWorld();
        Graphic* g = n.graphic;
        // A mask can hide its graphic and still clip what is below, so only the drawing is skipped
        // here, not the subtree.
        if (g && g->DrawsSomething() && !(n.mask && !n.mask->showMaskGraphic())) {
            Rect box = BoxOf(toScreen, g->DrawBounds(*rt));
            bool visible = !clipped || box.Overlaps(clip);
            if (visible && box.width > 0 && box.height > 0) {
                UIDrawItem item;
                item.graphic = g;
                item.canvas = w.unit;
                item.localToWorld = rt->localToWorld();
                item.localToScreen = toScreen;
                item.color = g->color() * g->tint();
                item.color.a *= alpha;
                item.clipped = clipped;
                item.clip = clip;
                if (item.color.a > 0) w.draw->Add(item);
            }
        }
        // Done after the mask's own graphic was added, so that graphic is clipped only by the
        // masks above it. With both kinds of mask on one object, the RectMask2D's rect is used.
        if (n.mask || n.rectMask) {
            Rect box = BoxOf(toScreen, n.rectMask ? n.rectMask->ClipRect() : rt->rect());
            clip = clipped ? Intersect(clip, box) : box;
            clipped = true;
            if (clip.width <= 0 || clip.height <= 0) return;  // everything below is clipped away
        }
    }
    auto& kids = t->children();
    for (size_t i = 0; i < kids.size(); ++i) DrawWalk(kids[i], w, alpha, clipped, clip);
}

void UISystem::BuildDrawList(UIDrawList& out) {
    out.Clear();
    // Only the system's own list refreshes m_unitRanges; building into another list must leave the
    // ranges that RenderUnit reads matching m_drawList.
    bool own = &out == &m_drawList;
    if (own) m_unitRanges.clear();
    for (Canvas* u : SortedUnits()) {
        size_t begin = out.size();
        WalkState w;
        w.unit = u;
        w.unitRoot = u->transform();
        w.cam = u->eventCamera();
        w.worldToScreen = UIGeometry::WorldToScreenMatrix(w.cam);
        w.draw = &out;
        // A nested canvas drawing in its own slot still takes the alpha and clips above it.
        float alpha = CanvasGroup::Alpha(u->transform()->parent());
        bool clipped = false;
        Rect clip;
        for (Transform* p = u->transform()->parent(); p; p = p->parent()) {
            auto* prt = p->AsRect();
            if (!prt) continue;
            Mask* m = Enabled<Mask>(p->gameObject());
            RectMask2D* rm = Enabled<RectMask2D>(p->gameObject());
            if (!m && !rm) continue;
            Rect box = BoxOf(w.worldToScreen * prt->localToWorld(), rm ? rm->ClipRect() : prt->rect());
            clip = clipped ? Intersect(clip, box) : box;
            clipped = true;
        }
        DrawWalk(u->transform(), w, alpha, clipped, clip);
        // Half-open: the unit owns the items from begin up to but not including the end, and an
        // empty range means nothing to draw.
        if (own) m_unitRanges.push_back({u, begin, out.size()});
    }
}

void UISystem::RenderUnit(const Canvas* unit, DrawContext& ctx) {
    const UnitRange* range = nullptr;
    for (auto& r : m_unitRanges)
        if (r.unit == unit) range = &r;
    if (!range) return;
    // Clips are screen rectangles; the context takes them in world space.
    Affine2D screenToWorld = UIGeometry::WorldToScreenMatrix(unit->eventCamera()).Inverse();
    bool clipping = false;
    Rect current;
    const auto& items = m_drawList.items();
    for (size_t i = range->begin; i < range->end && i < items.size(); ++i) {
        const UIDrawItem& item = items[i];
        // Item clips already combine the masks above them, so one pushed clip at a time is enough,
        // and neighbours with equal clips share it. Items clipped by A, A, none and B cost two
        // pushes.
        if (item.clipped != clipping || (item.clipped && !(item.clip == current))) {
            if (clipping) ctx.PopClip();
            clipping = item.clipped;
            current = item.clip;
            if (clipping) ctx.PushClip(screenToWorld, current);
        }
        if (!clipping || !ctx.clipEmpty()) item.graphic->Render(ctx, item);
    }
    if (clipping) ctx.PopClip();
}

void UISystem::RenderOverlays() {
    bool any = false;
    for (auto& r : m_unitRanges)
        if (!r.unit->drawnByCamera() && r.end > r.begin) any = true;
    if (!any) return;
    RenderSystem& rs = RenderSystem::Get();
    RenderDevice& dev = rs.device();
    // Screen pixels (bottom-left origin) -> output pixels (top-left origin, letterbox offset).
    Vector2 o = Screen::ScreenToOutput({0, 0});
    Vector2 ex = Screen::ScreenToOutput({1, 0}) - o, ey = Screen::ScreenToOutput({0, 1}) - o;
    Affine2D screenToOutput{ex.x, ex.y, ey.x, ey.y, o.x, o.y};
    IntRect vp = Screen::viewport();
    dev.SetClip(&vp);
    {
        DrawContext ctx(dev, screenToOutput, vp, nullptr, &rs.textCache());
        for (auto& r : m_unitRanges) {
            if (r.unit->drawnByCamera() || r.end <= r.begin) continue;
            RenderUnit(r.unit, ctx);
            ctx.ResetStacks();
        }
    }  // the context hands over what it collected
    // Must follow the context's destruction, or the drawing it hands over would miss the viewport
    // clip.
    dev.SetClip(nullptr);
}

// --- input ---------------------------------------------------------------------

void UISystem::RegisterEventSystem(EventSystem* es) {
    if (std::find(m_eventSystems.begin(), m_eventSystems.end(), es) == m_eventSystems.end())
        m_eventSystems.push_back(es);
}

void UISystem::UnregisterEventSystem(EventSystem* es) { std::erase(m_eventSystems, es); }

EventSystem* UISystem::currentEventSystem() const {
    for (size_t i = m_eventSystems.size(); i-- > 0;)
        if (m_eventSystems[i]->isActiveAndEnabled()) return m_eventSystems[i];
    return nullptr;
}

// No event system at all still means input is on; it is off only when some are registered and none
// is enabled.
bool UISystem::inputEnabled() const { return m_eventSystems.empty() || currentEventSystem() != nullptr; }

float UISystem::dragThreshold() const {
    EventSystem* es = currentEventSystem();
    return es ? static_cast<float>(std::max(0, es->pixelDragThreshold)) : 10.0f;
}

bool UISystem::IsPointerOverUI(int pointerId) const {
    if (!inputEnabled()) return false;
    auto it = m_pointers.find(pointerId);
    return it != m_pointers.end() && it->second.pointerCurrentRaycast.isValid();
}

const PointerEventData* UISystem::pointerData(int pointerId) const {
    auto it = m_pointers.find(pointerId);
    return it == m_pointers.end() ? nullptr : &it->second;
}

// created tells the callers that no earlier position exists, so they report a zero delta rather
// than a jump from the origin.
PointerEventData& UISystem::Pointer(int id, bool& created) {
    auto it = m_pointers.find(id);
    created = it == m_pointers.end();
    if (created) {
        it = m_pointers.emplace(id, PointerEventData{}).first;
        it->second.pointerId = id;
    }
    return it->second;
}

void UISystem::SetSelectedGameObject(GameObject* go) {
    if (go == m_selected.get()) return;
    BaseEventData e;
    if (GameObject* old = m_selected.get()) {
        // Cleared before OnDeselect runs, so a handler that changes the selection does not
        // deselect the same object again.
        m_selected.reset();
        ExecuteEvents::Execute<IDeselectHandler>(old, e, &IDeselectHandler::OnDeselect);
    }
    m_selected = go;
    if (go) ExecuteEvents::Execute<ISelectHandler>(go, e, &ISelectHandler::OnSelect);
}

void UISystem::DeselectIfSelectionChanged(GameObject* current) {
    // Compares the object that would handle the selection, not the one hit, so pressing a part of
    // the selected widget keeps it selected. It only clears; nothing new is selected here.
    GameObject* handler = ExecuteEvents::GetEventHandler<ISelectHandler>(current);
    if (handler != m_selected.get()) SetSelectedGameObject(nullptr);
}

void UISystem::HandlePointerExitAndEnter(PointerEventData& d, GameObject* newEnter) {
    // Also taken when the previous target is gone: the survivors in hovered are told to exit, and
    // the new chain is then entered in full.
    if (!newEnter || !d.pointerEnter) {
        for (auto& h : d.hovered)
            if (GameObject* g = h.get())
                ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
        d.hovered.clear();
        if (!newEnter) {
            d.pointerEnter.reset();
            return;
        }
    }
    if (d.pointerEnter.get() == newEnter) return;
    // Exit up to (not including) the common ancestor, enter down from it.
    const Transform* common = nullptr;
    // Moving from Panel/A to Panel/B finds Panel: A exits, B enters and Panel hears nothing.
    // Moving from A to Panel itself exits A and enters nothing.
    if (GameObject* old = d.pointerEnter.get())
        for (const Transform* a = old->transform(); a && !common; a = a->parent())
            for (const Transform* b = newEnter->transform(); b; b = b->parent())
                if (a == b) {
                    common = a;
                    break;
                }
    if (GameObject* old = d.pointerEnter.get()) {
        for (Transform* t = old->transform(); t && t != common; t = t->parent()) {
            GameObject* g = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(g, d, &IPointerExitHandler::OnPointerExit);
            std::erase_if(d.hovered, [g](const Ref<GameObject>& h) { return h.get() == g || !h; });
        }
    }
    d.pointerEnter = newEnter;
    for (Transform* t = newEnter->transform(); t && t != common; t = t->parent()) {
        ExecuteEvents::Execute<IPointerEnterHandler>(t->gameObject(), d, &IPointerEnterHandler::OnPointerEnter);
        d.hovered.emplace_back(t->gameObject());
    }
}

// Handles the press before the release, so both arriving in one frame can still make a click.
// Handlers may depend on the order: down and potential drag, then up, click or drop, and end of
// drag.
void UISystem::ProcessPress(PointerEventData& d, bool pressed, bool released, bool touch) {
    GameObject* current = d.pointerCurrentRaycast.gameObject.get();
    if (pressed) {
        d.eligibleForClick = true;
        d.delta = {};
        d.dragging = false;
        // Set before the handlers run, so OnInitializePotentialDrag can turn it off for an
        // immediate drag.
        d.useDragThreshold = true;
        d.pressPosition = d.position;
        d.pointerPressRaycast = d.pointerCurrentRaycast;
        d.pressEventCamera = d.pointerCurrentRaycast.module ? d.pointerCurrentRaycast.module->eventCamera() : nullptr;
        DeselectIfSelectionChanged(current);
        // A finger has not hovered before it lands, so enter is sent ahead of down; the mouse gets
        // its enter from ProcessMove.
        if (touch && d.pointerEnter.get() != current) HandlePointerExitAndEnter(d, current);
        GameObject* press =
            ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(current, d, &IPointerDownHandler::OnPointerDown);
        GameObject* click = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        // Without a down handler the click handler counts as pressed, since the release compares
        // pointerPress with the click target.
        if (!press) press = click;
        // Unscaled time, so a slowed or paused game keeps its double clicks. Completed presses on
        // one object begun at 1.0, 1.2 and 1.6 seconds count 1, 2 and 1, because the last gap of
        // 0.4 exceeds the 0.3 limit.
        float now = static_cast<float>(Time::unscaledTime());
        if (press && press == d.lastPress.get() && now - d.clickTime < 0.3f) ++d.clickCount;
        else d.clickCount = 1;
        d.clickTime = now;
        d.pointerPress = press;
        d.rawPointerPress = current;
        d.pointerClick = click;
        d.pointerDrag = ExecuteEvents::GetEventHandler<IDragHandler>(current);
        if (GameObject* drag = d.pointerDrag.get())
            ExecuteEvents::Execute<IInitializePotentialDragHandler>(
                drag, d, &IInitializePotentialDragHandler::OnInitializePotentialDrag);
    }
    if (released) {
        if (GameObject* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
        // A click needs the release to resolve to the pressed object and no drag past the
        // threshold; otherwise a drag in progress is dropped on what lies below.
        GameObject* upClick = ExecuteEvents::GetEventHandler<IPointerClickHandler>(current);
        GameObject* press = d.pointerPress.get();
        if (press && press == upClick && d.eligibleForClick)
            ExecuteEvents::Execute<IPointerClickHandler>(press, d, &IPointerClickHandler::OnPointerClick);
        else if (d.pointerDrag && d.dragging)
            ExecuteEvents::ExecuteHierarchy<IDropHandler>(current, d, &IDropHandler::OnDrop);
        d.eligibleForClick = false;
        d.lastPress = d.pointerPress;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
        d.pointerClick.reset();
        // pointerDrag is kept until here so that OnDrop can see what is being dropped, and
        // OnEndDrag comes after it.
        if (GameObject* drag = d.pointerDrag.get(); drag && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(drag, d, &IEndDragHandler::OnEndDrag);
        d.dragging = false;
        d.pointerDrag.reset();
        if (touch) {
            // A lifted finger leaves whatever it was over.
            HandlePointerExitAndEnter(d, nullptr);
        } else if (current != d.pointerEnter.get()) {
            // The null step first exits everything hovered, so the second call enters the whole
            // chain afresh instead of stopping at a common ancestor.
            HandlePointerExitAndEnter(d, nullptr);
            HandlePointerExitAndEnter(d, current);
        }
    }
}

void UISystem::ProcessMove(PointerEventData& d) {
    HandlePointerExitAndEnter(d, d.pointerCurrentRaycast.gameObject.get());
}

void UISystem::ProcessDrag(PointerEventData& d) {
    float threshold = dragThreshold();
    // Squared lengths avoid the root. With a threshold of 10, a move of (6, 8) gives 36 + 64 = 100
    // and counts as beyond.
    bool beyond = (d.pressPosition - d.position).sqrMagnitude() >= threshold * threshold;
    // Moving past the threshold while pressed is a drag, never a click.
    if (d.pointerPress && d.eligibleForClick && beyond) d.eligibleForClick = false;
    if (!d.IsPointerMoving() || !d.pointerDrag) return;
    GameObject* drag = d.pointerDrag.get();
    if (!d.dragging && (!d.useDragThreshold || beyond)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, d, &IBeginDragHandler::OnBeginDrag);
        d.dragging = true;
    }
    if (!d.dragging || !d.pointerDrag) return;
    // A drag taken by another object than the pressed one, such as a list behind a button, ends
    // the press: the button gets its up event and no click.
    if (d.pointerPress.get() != d.pointerDrag.get()) {
        if (GameObject* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
        d.eligibleForClick = false;
        d.pointerPress.reset();
        d.rawPointerPress.reset();
    }
    if (GameObject* dr = d.pointerDrag.get()) ExecuteEvents::Execute<IDragHandler>(dr, d, &IDragHandler::OnDrag);
}

void UISystem::ProcessMouse() {
    Vector3 mp = Input::mousePosition();
    Vector2 pos{mp.x, mp.y};
    RaycastResult hit = RaycastTop(pos);
    for (int b = 0; b < 3; ++b) {
        bool created;
        PointerEventData& d = Pointer(-1 - b, created);
        d.Reset();
        // Computed before position is overwritten, since it needs the previous one.
        d.delta = created ? Vector2{} : pos - d.position;
        d.position = pos;
        d.button = static_cast<InputButton>(b);
        d.scrollDelta = b == 0 ? Input::mouseScrollDelta() : Vector2{};
        d.pointerCurrentRaycast = hit;
        d.enterEventCamera = hit.module ? hit.module->eventCamera() : nullptr;
        ProcessPress(d, Input::GetMouseButtonDown(b), Input::GetMouseButtonUp(b), false);
        // Movement and scrolling go through the left button's data alone; otherwise one movement
        // would be reported three times.
        if (b == 0) ProcessMove(d);
        ProcessDrag(d);
        if (b == 0 && d.IsScrolling())
            if (GameObject* go = hit.gameObject.get())
                ExecuteEvents::ExecuteHierarchy<IScrollHandler>(go, d, &IScrollHandler::OnScroll);
    }
}

void UISystem::ProcessTouches() {
    for (const Touch& t : Input::touches()) {
        bool created;
        PointerEventData& d = Pointer(t.fingerId, created);
        d.Reset();
        d.button = InputButton::Left;
        d.delta = created ? Vector2{} : t.position - d.position;
        d.position = t.position;
        d.pointerCurrentRaycast = RaycastTop(t.position);
        d.enterEventCamera = d.pointerCurrentRaycast.module ? d.pointerCurrentRaycast.module->eventCamera() : nullptr;
        bool pressed = t.phase == TouchPhase::Began;
        bool released = t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
        ProcessPress(d, pressed, released, true);
        // No move after a release: it would enter again what the lifted finger has just left.
        if (!released) {
            ProcessMove(d);
            ProcessDrag(d);
        } else {
            m_endedTouches.push_back(t.fingerId);  // kept for this frame's IsPointerOverUI
        }
    }
}

void UISystem::ReleaseAllPointers() {
    // Sends up, end of drag and exit but no click, so pressed and hovered widgets are let go
    // without acting.
    for (auto& [id, d] : m_pointers) {
        if (GameObject* p = d.pointerPress.get())
            ExecuteEvents::Execute<IPointerUpHandler>(p, d, &IPointerUpHandler::OnPointerUp);
        if (GameObject* dr = d.pointerDrag.get(); dr && d.dragging)
            ExecuteEvents::Execute<IEndDragHandler>(dr, d, &IEndDragHandler::OnEndDrag);
        HandlePointerExitAndEnter(d, nullptr);
    }
    m_pointers.clear();
    m_endedTouches.clear();
}

void UISystem::ProcessInput() {
    bool enabled = inputEnabled();
    if (!enabled) {
        if (m_inputWasEnabled) ReleaseAllPointers();
        m_inputWasEnabled = false;
        return;
    }
    m_inputWasEnabled = true;
    // Last frame's lifted fingers go before new touches are read, so a reused finger id starts as
    // a new pointer.
    for (int id : m_endedTouches) m_pointers.erase(id);
    m_endedTouches.clear();
    if (Input::touchCount() > 0) ProcessTouches();
    else if (Input::mousePresent()) ProcessMouse();
    if (GameObject* sel = m_selected.get()) {
        BaseEventData e;
        ExecuteEvents::Execute<IUpdateSelectedHandler>(sel, e, &IUpdateSelectedHandler::OnUpdateSelected);
    }
}

// --- frame phases ----------------------------------------------------------------

void UISystem::RegisterFade(Graphic* g) { m_fades.emplace_back(g); }

// With nothing changed since the last drawn frame and no input, canvases, layout
// and what the pointer is over are as they were: an idle frame skips them.
bool UISystem::Idle() const { return !VisibleChanges::marked() && m_layoutQueue.empty(); }

void UISystem::OnFrameBegin() {
    if (Idle() && !m_selected) return;  // the selected object is updated every frame
    UpdateCanvases();
    ProcessInput();
}

void UISystem::OnUpdate() {
    if (m_fades.empty()) return;
    float dt = Time::deltaTime(), udt = Time::unscaledDeltaTime();
    // A fade leaves the list when its graphic is gone or StepFade returns false.
    std::erase_if(m_fades, [&](const Ref<Graphic>& r) {
        Graphic* g = r.get();
        return !g || !g->StepFade(dt, udt);
    });
}

void UISystem::OnLateUpdate() {
    if (!Idle()) UpdateCanvases();
}

void UISystem::OnReset() {
    // Forgets everything without sending events to the objects. The registration made in Get
    // stays, since it happens only once per process.
    m_canvases.clear();
    m_units.clear();
    m_layoutQueue.clear();
    m_layoutWork.clear();
    m_rebuilding = false;
    m_eventSystems.clear();
    m_pointers.clear();
    m_endedTouches.clear();
    m_hits.clear();
    m_selected.reset();
    m_inputWasEnabled = true;
    m_fades.clear();
    m_drawList.Clear();
    m_unitRanges.clear();
}

}  // namespace engine
