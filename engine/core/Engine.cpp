/*
 * Runs the game objects: Step drives one frame in a fixed order, from starts and fixed steps
 * through Update, LateUpdate and rendering to deferred destruction. m_objects owns the live
 * objects; the start queue and the three tick lists only refer to components. A component goes
 * from EnableComponent through RunStarts into the tick lists, and DisableComponent takes it out.
 * Hooks may activate, disable or destroy other objects while they run, so flags are set before a
 * hook is called and tested again after it.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/OrderNotes.h"
#include "engine/core/Scene.h"
#include "engine/core/VisibleChanges.h"
#include "engine/run/MainThread.h"

namespace engine {

extern void (*g_applicationEventHook)(int kind, bool value);

namespace {

// Runs one hook and logs what it throws, so a failing component does not stop the walk or frame
// that called it.
template <typename F> void Guarded(Component* c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Exception(Format("{0}.{1} failed on '{2}': {3}", c->TypeName(), hook, c->name(), e.what()));
    } catch (...) {
        Log::Exception(Format("{0}.{1} failed on '{2}'", c->TypeName(), hook, c->name()));
    }
}

// The kinds match those Application sends: 0 quit, 1 pause, 2 focus. Components on inactive
// objects and disabled ones are not told.
void ApplicationEventHook(int kind, bool value) {
    Engine::Get().ForEachComponent([&](Component* c) {
        if (!c->isActiveAndEnabled()) return;
        switch (kind) {
            case 0: Guarded(c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); }); break;
            case 1: Guarded(c, "OnApplicationPause", [&] { c->OnApplicationPause(value); }); break;
            case 2: Guarded(c, "OnApplicationFocus", [&] { c->OnApplicationFocus(value); }); break;
            default: break;
        }
    });
}

// Lists a parent before its children; DestroyObjectTree relies on this when it frees the list
// backwards.
void CollectPreorder(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (auto* c : go->transform()->children()) CollectPreorder(c->gameObject(), out);
}

}  // namespace

// --- tick lists ------------------------------------------------------------

void Engine::TickList::Add(Component* c, int& slot) {
    // slot is the component's own m_tickSlot entry for this list, with -1 meaning not listed. This
    // check makes a second Add harmless.
    if (slot >= 0) return;
    slot = static_cast<int>(items.size());
    items.push_back(c);
}

void Engine::TickList::Remove(int& slot) {
    if (slot < 0) return;
    // Leaves a hole instead of erasing, because RunTick may be walking this list by index and the
    // other slots must stay valid.
    items[static_cast<size_t>(slot)] = nullptr;
    slot = -1;
    ++holes;
}

// Closes the holes while keeping the call order, and rewrites the moved slots: [A, null, C]
// becomes [A, C] and C's slot goes from 2 to 1. Must not run during a RunTick over the same list,
// whose indexes would shift.
void Engine::TickList::Compact(int which) {
    if (holes == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < items.size(); ++r) {
        if (!items[r]) continue;
        items[w] = items[r];
        items[w]->m_tickSlot[which] = static_cast<int>(w);
        ++w;
    }
    items.resize(w);
    holes = 0;
}

// --- runtime ---------------------------------------------------------------

Engine& Engine::Get() {
    static Engine* e = new Engine();  // never destroyed: objects may outlive static teardown
    return *e;
}

// The hook is installed here, so application events reach components only once Engine::Get has
// been called.
Engine::Engine() : m_coroutines(std::make_unique<CoroutineRunner>()) { g_applicationEventHook = &ApplicationEventHook; }

Engine::~Engine() = default;

void Engine::Reset() {
    Engine& e = Get();
    // Waiting routines and timers go first, so none of them outlives the objects destroyed below.
    e.m_coroutines->StopEverything();
    e.m_scheduler.Clear();
    for (Scene* s : {SceneManager::GetActiveScene(), SceneManager::DontDestroyOnLoadScene()}) {
        auto roots = s->rootObjects();
        for (GameObject* r : roots)
            if (r) e.DestroyObjectTree(r);
    }
    while (!e.m_objects.empty()) e.FreeObject(e.m_objects.back().get());
    e.m_startQueue.clear();
    for (auto& t : e.m_tick) {
        t.items.clear();
        t.holes = 0;
    }
    e.m_delayedDestroys.clear();
    e.m_destroyQueue.clear();
    e.m_fixedAccumulator = 0;
    e.m_inFrame = false;
    Time::State() = TimeState{};
    SceneManager::ResetForTests();
    MainThread::Clear();
    // Loops over a copy, so an OnReset that adds or removes systems does not invalidate the
    // iteration.
    auto systems = e.m_systems;
    for (auto& s : systems) s.system->OnReset();
}

void Engine::AddSystem(EngineSystem* s, int order, uint32_t phases) {
    if (!s) return;
    // Adding a system again moves it to the new order and phases instead of listing it twice.
    // upper_bound puts it after those of equal order, so ties run in the order they were added.
    RemoveSystem(s);
    auto it = std::upper_bound(m_systems.begin(), m_systems.end(), order,
                               [](int o, const SystemEntry& e) { return o < e.order; });
    m_systems.insert(it, SystemEntry{s, order, phases});
    // Step copies the list only at its start, so a system added during a frame gets its first call
    // in the next one.
    m_systemsChanged = true;
}

void Engine::RemoveSystem(EngineSystem* s) {
    m_systems.erase(
        std::remove_if(m_systems.begin(), m_systems.end(), [s](const SystemEntry& e) { return e.system == s; }),
        m_systems.end());
    // A removed system must not be called from the current snapshot either.
    for (auto& e : m_systemSnapshot)
        if (e.system == s) e.system = nullptr;
    m_systemsChanged = true;
}

void Engine::Step(float realDeltaSeconds) {
    TimeState& t = Time::State();
    m_inFrame = true;
    // Negative and NaN deltas fail the comparison and count as 0.
    float unscaled = realDeltaSeconds > 0 ? realDeltaSeconds : 0.0f;
    t.frameCount++;
    t.unscaledDeltaTime = unscaled;
    t.unscaledTime += unscaled;
    t.realtimeSinceStartup += unscaled;
    // Only game time is clamped and scaled; the unscaled times above take the full delta. After a
    // long stall, game time therefore advances by at most maximumDeltaTime times timeScale.
    float clamped = std::min(unscaled, t.maximumDeltaTime);
    t.deltaTime = clamped * t.timeScale;
    t.time += t.deltaTime;
    t.timeSinceLevelLoad += t.deltaTime;

    // Systems added or removed during a frame take effect in the next phase;
    // the snapshot is rebuilt only when the list changed.
    if (m_systemsChanged) {
        m_systemSnapshot = m_systems;
        m_systemsChanged = false;
    }
    auto each = [&](uint32_t phase, auto fn) {
        for (auto& s : m_systemSnapshot)
            if (s.system && (s.phases & phase)) fn(s.system);
    };

    MainThread::Drain();
    each(PhaseFrameBegin, [](EngineSystem* s) { s->OnFrameBegin(); });
    SceneManager::Tick();
    RunStarts();

    // Fixed steps catch up with game time, bounded by the maximum frame time.
    m_fixedAccumulator += t.deltaTime;
    // With a maximum of 0.25 and a fixed step of 0.125 this allows ceil(2) + 1 = 3 steps. The
    // extra one makes room for a remainder carried over from earlier frames.
    int maxSteps = static_cast<int>(std::ceil(t.maximumDeltaTime / t.fixedDeltaTime)) + 1;
    // The small tolerance keeps rounding error in the accumulator from putting off a step that is
    // due.
    for (int i = 0; i < maxSteps && m_fixedAccumulator + 1e-6 >= t.fixedDeltaTime; ++i) {
        t.inFixedStep = true;
        t.fixedTime += t.fixedDeltaTime;
        RunTick(1);
        each(PhaseFixedStep, [&](EngineSystem* s) { s->OnFixedStep(t.fixedDeltaTime); });
        m_coroutines->RunFixed();
        t.inFixedStep = false;
        m_fixedAccumulator -= t.fixedDeltaTime;
    }
    // Time left over after the step limit is dropped instead of piling up. With the numbers above
    // and a time scale of 4, a delta of 1 runs 3 steps and leaves 0.625, which is cleared.
    if (m_fixedAccumulator > t.fixedDeltaTime) m_fixedAccumulator = 0;

    RunStarts();
    RunTick(0);
    m_scheduler.Tick();
    m_coroutines->RunFrame();
    each(PhaseUpdate, [](EngineSystem* s) { s->OnUpdate(); });
    // Components enabled during Update get their Start here, and so their first LateUpdate in this
    // same frame.
    RunStarts();
    RunTick(2);
    each(PhaseLateUpdate, [](EngineSystem* s) { s->OnLateUpdate(); });
    each(PhaseRender, [](EngineSystem* s) { s->OnRender(); });
    m_coroutines->RunEndOfFrame();
    // Destruction waits until the hooks and rendering are done. The tick lists are compacted after
    // it, which also clears the holes that destruction leaves.
    ProcessDestroys();
    for (int i = 0; i < 3; ++i) m_tick[i].Compact(i);
    each(PhaseFrameEnd, [](EngineSystem* s) { s->OnFrameEnd(); });
    m_inFrame = false;
}

void Engine::RunFrames(int frames, float dt) {
    for (int i = 0; i < frames; ++i) Step(dt);
}

void Engine::RunSeconds(float seconds, float dt) {
    // The subtraction absorbs rounding error: a quotient of 10.00001 still gives 10 frames, while
    // 10.5 gives 11.
    int frames = static_cast<int>(std::ceil(seconds / dt - 1e-4));
    RunFrames(frames, dt);
}

// --- objects ---------------------------------------------------------------

GameObject* Engine::NewObject(const std::string& name, bool rect, Scene* scene, Transform* parent) {
    std::unique_ptr<GameObject> go(new GameObject(name));
    Transform* t = rect ? new RectTransform() : new Transform();
    t->m_gameObject = go.get();
    // The transform is component 0 of an object; CloneNode and CloneTemplate rely on that when
    // they start copying at 1.
    go->m_components.emplace_back(t);
    go->m_transform = t;
    GameObject* raw = go.get();
    raw->m_scene = scene ? scene : SceneManager::GetActiveScene();
    // Must stay equal to the object's position in m_objects, which FreeObject uses to find it
    // without a search.
    raw->m_ownerIndex = m_objects.size();
    m_objects.push_back(std::move(go));
    t->AttachTo(parent, -1);
    if (parent) t->OnParentRectChanged();
    // Set directly, not through ActivateTree: the object holds only its transform so far, so there
    // are no hooks to run.
    raw->m_activeInHierarchy = parent ? parent->gameObject()->activeInHierarchy() : true;
    return raw;
}

// Copies one object and then its children, recording each old and new pair in map and each copied
// component in cloned. It runs no hooks; CloneTree does that once the whole tree exists.
GameObject* Engine::CloneNode(const GameObject* src, Transform* parent, CloneMap& map,
                              std::vector<Component*>& cloned) {
    auto go = CopyShell(src, false);
    Transform* t = go->m_transform;
    map[src] = go.get();
    map[src->m_transform] = t;
    for (size_t i = 1; i < src->m_components.size(); ++i) {
        const Component* sc = src->m_components[i].get();
        if (sc->IsDestroying()) continue;
        auto c = sc->CloneComponent();
        if (!c) continue;
        c->m_gameObject = go.get();
        map[sc] = c.get();
        cloned.push_back(c.get());
        go->m_components.push_back(std::move(c));
    }
    GameObject* raw = go.get();
    raw->m_scene = parent ? parent->gameObject()->m_scene : SceneManager::GetActiveScene();
    raw->m_ownerIndex = m_objects.size();
    m_objects.push_back(std::move(go));
    t->AttachTo(parent, -1);
    for (Transform* child : src->m_transform->m_children) {
        if (child->gameObject()->IsDestroying()) continue;
        CloneNode(child->gameObject(), t, map, cloned);
    }
    return raw;
}

// A new object with the source's name, tag, layer, active flag and a copy of
// its transform; components are copied by the callers.
std::unique_ptr<GameObject> Engine::CopyShell(const GameObject* src, bool isTemplate) {
    std::unique_ptr<GameObject> go(new GameObject(src->m_name));
    go->m_isTemplate = isTemplate;
    go->m_tag = src->m_tag;
    go->m_layer = src->m_layer;
    go->m_activeSelf = src->m_activeSelf;
    auto tc = src->m_transform->CloneComponent();
    auto* t = static_cast<Transform*>(tc.release());
    t->m_gameObject = go.get();
    go->m_components.emplace_back(t);
    go->m_transform = t;
    return go;
}

// The copies belong to owner, not to m_objects, and are marked as templates, which ActivateTree
// keeps inactive. No map is built here and OnCloned is not called.
GameObject* Engine::CloneTemplate(const GameObject* src, Transform* parent,
                                  std::vector<std::unique_ptr<GameObject>>& owner) {
    auto go = CopyShell(src, true);
    for (size_t i = 1; i < src->m_components.size(); ++i) {
        auto c = src->m_components[i]->CloneComponent();
        if (!c) continue;
        c->m_gameObject = go.get();
        go->m_components.push_back(std::move(c));
    }
    GameObject* raw = go.get();
    owner.push_back(std::move(go));
    if (parent) raw->m_transform->AttachTo(parent, -1);
    for (Transform* child : src->m_transform->m_children) CloneTemplate(child->gameObject(), raw->m_transform, owner);
    return raw;
}

GameObject* Engine::CloneTree(const GameObject* src, Transform* parent, bool worldPositionStays, bool activate) {
    if (!src) return nullptr;
    if (parent && parent->gameObject()->isTemplate()) {
        Log::Error("Instantiate: the parent is a prefab template");
        return nullptr;
    }
    CloneMap map;
    std::vector<Component*> cloned;
    GameObject* root = CloneNode(src, parent, map, cloned);
    Transform* t = root->m_transform;
    if (worldPositionStays && !src->isTemplate()) {
        t->SetPosition(src->m_transform->position());
        t->SetEulerAngles(src->m_transform->eulerAngles());
    }
    t->OnParentRectChanged();
    // Runs only now because a handle may point at any object of the tree, so the map must be
    // complete. It comes before activation, so Awake already sees the corrected handles.
    for (Component* c : cloned) Guarded(c, "OnCloned", [&] { c->OnCloned(map); });
    if (activate) OnActiveChanged(root);
    return root;
}

void Engine::FreeObject(GameObject* go) {
    size_t idx = go->m_ownerIndex;
    if (idx >= m_objects.size() || m_objects[idx].get() != go) {
        Log::Error(Format("Engine: object '{0}' is not owned by the runtime", go->name()));
        return;
    }
    // The tick lists hold raw pointers, so the slots are emptied before the components are
    // deleted.
    for (auto& c : go->m_components)
        for (int i = 0; i < 3; ++i) m_tick[i].Remove(c->m_tickSlot[i]);
    // Swaps with the last entry, so removal moves one object only: freeing index 1 of 4 puts the
    // object from index 3 there and updates its owner index. The order of m_objects is therefore
    // not stable.
    if (idx != m_objects.size() - 1) {
        std::swap(m_objects[idx], m_objects.back());
        m_objects[idx]->m_ownerIndex = idx;
    }
    m_objects.pop_back();
}

// Collects references first, so fn may create or destroy objects: destroyed components are skipped
// and new ones are not visited.
void Engine::ForEachComponent(const std::function<void(Component*)>& fn) {
    std::vector<Ref<Component>> all;
    for (auto& go : m_objects)
        for (auto& c : go->m_components) all.emplace_back(c.get());
    for (auto& r : all)
        if (Component* c = r.get()) fn(c);
}

// --- lifecycle ---------------------------------------------------------------

void Engine::OnActiveChanged(GameObject* go) {
    Transform* p = go->transform()->parent();
    bool parentActive = p ? p->gameObject()->m_activeInHierarchy : true;
    ActivateTree(go, parentActive);
}

namespace {

// ActivateTree walks a copy of each child list (hooks may reparent during the
// walk); one reused list per depth, so a walk allocates nothing once grown.
std::vector<std::unique_ptr<std::vector<Transform*>>> g_childLists;
size_t g_activateDepth = 0;

struct ChildListCopy {
    std::vector<Transform*>& kids;
    explicit ChildListCopy(const std::vector<Transform*>& children) : kids(Next()) {
        kids.assign(children.begin(), children.end());
    }
    ~ChildListCopy() {
        kids.clear();
        --g_activateDepth;
    }
    static std::vector<Transform*>& Next() {
        // The inner lists sit behind unique_ptr, so a reference handed out at one depth stays
        // valid when a deeper walk makes g_childLists grow.
        if (g_childLists.size() <= g_activateDepth) g_childLists.push_back(std::make_unique<std::vector<Transform*>>());
        return *g_childLists[g_activateDepth++];
    }
};

}  // namespace

// Brings an object and its subtree to the active state that follows from its parent and its own
// flag. Parents run before children, and each component gets Awake and OnEnable before the next
// one's Awake. Awake also runs on disabled components, but once only; OnEnable needs m_enabled.
void Engine::ActivateTree(GameObject* go, bool parentActive) {
    bool should = parentActive && go->m_activeSelf && !go->m_isTemplate;
    if (should == go->m_activeInHierarchy) return;
    // Stored before any hook runs, so a hook that switches the object back starts a proper nested
    // call, and the checks below notice it.
    go->m_activeInHierarchy = should;
    if (should) OrderNotes::Note(go);  // what goes inactive is skipped by the kept order
    else VisibleChanges::Mark();
    if (should) {
        // Goes by index and rereads the size, because a hook may add components and reallocate the
        // vector. The m_awakeCalled and m_enabledCalled flags keep those from being called twice.
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            if (!go->m_activeInHierarchy) return;  // deactivated by a hook; that call handled the rest
            Component* c = go->m_components[i].get();
            if (c->IsDestroying()) continue;
            if (!c->m_awakeCalled) {
                c->m_awakeCalled = true;
                Guarded(c, "Awake", [&] { c->Awake(); });
                if (!go->m_activeInHierarchy) return;
            }
            if (c->m_enabled && !c->m_enabledCalled && c->IsBehaviour()) EnableComponent(c);
        }
        ChildListCopy copy(go->m_transform->m_children);
        for (Transform* k : copy.kids) {
            if (!go->m_activeInHierarchy) return;
            // A child that a hook moved to another parent is no longer this walk's business.
            if (k->m_parent == go->m_transform) ActivateTree(k->gameObject(), true);
        }
    } else {
        for (size_t i = 0; i < go->m_components.size(); ++i) {
            Component* c = go->m_components[i].get();
            if (c->m_enabledCalled) DisableComponent(c);
        }
        // Only routines stop on deactivation; delayed calls in m_scheduler are not touched here.
        m_coroutines->StopAllOn(go);
        ChildListCopy copy(go->m_transform->m_children);
        for (Transform* k : copy.kids)
            if (k->m_parent == go->m_transform) ActivateTree(k->gameObject(), false);
    }
}

void Engine::OnComponentAdded(Component* c) {
    GameObject* go = c->m_gameObject;
    // On an inactive object Awake stays due until ActivateTree reaches the component.
    if (!go->m_activeInHierarchy) return;
    c->m_awakeCalled = true;
    Guarded(c, "Awake", [&] { c->Awake(); });
    if (go->m_activeInHierarchy && c->m_enabled && !c->m_enabledCalled && !c->IsDestroying() && c->IsBehaviour())
        EnableComponent(c);
}

void Engine::SetComponentEnabled(Component* c, bool on) {
    GameObject* go = c->m_gameObject;
    if (!go->m_activeInHierarchy || c->IsDestroying()) return;
    if (on && !c->m_enabledCalled) {
        // An earlier component's hook can enable one that ActivateTree has not reached yet, so
        // Awake may still be due.
        if (!c->m_awakeCalled) {
            c->m_awakeCalled = true;
            Guarded(c, "Awake", [&] { c->Awake(); });
        }
        EnableComponent(c);
    } else if (!on && c->m_enabledCalled) {
        DisableComponent(c);
    }
}

void Engine::EnableComponent(Component* c) {
    c->m_enabledCalled = true;
    VisibleChanges::Mark();
    Guarded(c, "OnEnable", [&] { c->OnEnable(); });
    if (!c->m_enabledCalled) return;  // disabled again inside OnEnable
    // Before its Start a component is only queued, so no tick hook runs ahead of Start. Enabled
    // again later, it joins the end of the tick lists directly.
    if (!c->m_startCalled) QueueStart(c);
    else AddToTicks(c);
}

// A class that overrides Update and LateUpdate has mask 1 | 4 = 5 and joins lists 0 and 2.
void Engine::AddToTicks(Component* c) {
    uint32_t mask = c->TickMask();  // bit i: the hook RunTick(i) calls
    if (c->m_fixedPaused) mask &= ~detail::TickFixed;
    for (int i = 0; i < 3; ++i)
        if (mask & (1u << i)) m_tick[i].Add(c, c->m_tickSlot[i]);
}

void Engine::SetFixedUpdatePaused(Component* c, bool paused) {
    if (c->m_fixedPaused == paused) return;
    c->m_fixedPaused = paused;
    constexpr int kFixed = 1;  // RunTick's index of FixedUpdate
    // A component that is disabled or not started yet is left out here; AddToTicks reads
    // m_fixedPaused when its turn comes.
    if (paused) m_tick[kFixed].Remove(c->m_tickSlot[kFixed]);
    else if (c->m_enabledCalled && c->m_startCalled && !c->IsDestroying() && (c->TickMask() & detail::TickFixed))
        m_tick[kFixed].Add(c, c->m_tickSlot[kFixed]);
}

void Engine::DisableComponent(Component* c) {
    // Cleared before OnDisable, so a hook that disables the component again does not cause a
    // second call.
    c->m_enabledCalled = false;
    VisibleChanges::Mark();
    for (int i = 0; i < 3; ++i) m_tick[i].Remove(c->m_tickSlot[i]);
    Guarded(c, "OnDisable", [&] { c->OnDisable(); });
}

void Engine::QueueStart(Component* c) {
    if (c->m_startQueued) return;
    c->m_startQueued = true;
    m_startQueue.emplace_back(c);
}

void Engine::RunStarts() {
    // A Start may enable further components, whose own Start then runs in the next pass. The limit
    // of 16 ends an endless chain; what remains waits for the next RunStarts.
    for (int pass = 0; pass < 16 && !m_startQueue.empty(); ++pass) {
        auto queue = std::move(m_startQueue);
        m_startQueue.clear();
        for (auto& r : queue) {
            Component* c = r.get();
            if (!c) continue;
            // Cleared before the checks, so a component skipped because it is disabled can be
            // queued again when it is enabled.
            c->m_startQueued = false;
            if (c->m_startCalled || !c->m_enabledCalled || c->IsDestroying()) continue;
            c->m_startCalled = true;
            Guarded(c, "Start", [&] { c->Start(); });
            if (c->m_enabledCalled && !c->IsDestroying()) AddToTicks(c);
        }
    }
}

void Engine::RunTick(int which) {
    auto& items = m_tick[which].items;
    // The size is taken once, so components added during the pass are first called in the next
    // one. Entries are read by index because the vector may reallocate.
    size_t n = items.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = items[i];
        if (!c || c->IsDestroying() || c->m_gameObject->IsDestroying()) continue;
        try {
            switch (which) {
                case 0: c->Update(); break;
                case 1: c->FixedUpdate(); break;
                default: c->LateUpdate(); break;
            }
        } catch (const std::exception& e) {
            static const char* names[] = {"Update", "FixedUpdate", "LateUpdate"};
            Log::Exception(Format("{0}.{1} failed on '{2}': {3}", c->TypeName(), names[which], c->name(), e.what()));
        }
    }
}

// --- destruction ---------------------------------------------------------------

void Engine::RequestDestroy(Object* obj, float delay) {
    if (!obj || obj->IsDestroying()) return;
    if (auto* go = dynamic_cast<GameObject*>(obj); go && go->isTemplate()) {
        Log::Error(Format("Destroy: '{0}' is a prefab template and cannot be destroyed", go->name()));
        return;
    }
    if (delay > 0) {
        // The object is not marked yet, so it keeps running until due. The token lets it be
        // destroyed earlier without leaving a dangling pointer.
        m_delayedDestroys.push_back({obj->lifeToken(), Time::time() + delay});
        return;
    }
    if (auto* t = dynamic_cast<Transform*>(obj)) {
        Log::Error(Format("Destroying the transform of '{0}' is not permitted; destroy the object instead", t->name()));
        return;
    }
    // Marked at once, so RunTick skips it and a second request returns early, although the object
    // stays in memory until ProcessDestroys.
    obj->MarkDestroying();
    m_destroyQueue.push_back(obj->lifeToken());
    // Outside a frame nothing would empty the queue until the next Step, so it is handled now.
    if (!m_inFrame) ProcessDestroys();
}

void Engine::DestroyNow(Object* obj) {
    if (!obj) return;
    if (auto* go = dynamic_cast<GameObject*>(obj)) {
        if (go->isTemplate()) return;
        DestroyObjectTree(go);
    } else if (auto* c = dynamic_cast<Component*>(obj)) {
        DestroyComponent(c);
    }
}

void Engine::ProcessDestroys() {
    double now = Time::time();
    if (!m_delayedDestroys.empty()) {
        // Keeps entries that are still waiting and whose object lives. At time 5, entries due at 4
        // and 7 split into one to fire and one to keep; an entry whose object is gone leaves the
        // list too and is ignored below.
        auto due = std::stable_partition(m_delayedDestroys.begin(), m_delayedDestroys.end(),
                                         [now](const Pending& p) { return p.due > now && p.token->object; });
        std::vector<Pending> fire(due, m_delayedDestroys.end());
        m_delayedDestroys.erase(due, m_delayedDestroys.end());
        for (auto& p : fire)
            if (Object* o = p.token->object; o && !o->IsDestroying()) {
                o->MarkDestroying();
                m_destroyQueue.push_back(p.token);
            }
    }
    // OnDestroy hooks may request more destruction, which lands in the emptied queue and is
    // handled by another round.
    while (!m_destroyQueue.empty()) {
        auto queue = std::move(m_destroyQueue);
        m_destroyQueue.clear();
        for (auto& tok : queue) {
            Object* o = tok->object;
            if (!o) continue;
            if (auto* go = dynamic_cast<GameObject*>(o)) DestroyObjectTree(go);
            else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponent(c);
        }
    }
}

void Engine::DestroyObjectTree(GameObject* go) {
    VisibleChanges::Mark();
    std::vector<GameObject*> tree;
    CollectPreorder(go, tree);
    std::vector<Ref<GameObject>> refs(tree.begin(), tree.end());
    // The whole tree is marked before any hook runs, so hooks can tell that every part of it is
    // going away.
    for (GameObject* g : tree) g->MarkDestroying();
    if (go->m_activeInHierarchy) {
        go->m_activeSelf = false;
        ActivateTree(go, false);
    }
    for (auto& r : refs) {
        GameObject* g = r.get();
        if (!g) continue;
        for (size_t i = 0; i < g->m_components.size(); ++i) {
            Component* c = g->m_components[i].get();
            c->MarkDestroying();
            m_coroutines->StopAll(c);
            m_scheduler.CancelAll(c);
            // OnDestroy is paired with Awake: a component that was never active gets neither.
            if (c->m_awakeCalled) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
        }
    }
    // OnDestroy hooks may have destroyed part of the tree at once; free what is left.
    if (!refs[0]) return;
    go->m_transform->DetachFromParent();
    // Backwards through the list, children are freed before their parents. Clearing m_children
    // then keeps a parent from holding pointers to children already freed.
    for (auto it = refs.rbegin(); it != refs.rend(); ++it)
        if (GameObject* g = it->get()) {
            g->m_transform->m_children.clear();
            FreeObject(g);
        }
}

void Engine::DestroyComponent(Component* c) {
    GameObject* go = c->m_gameObject;
    // An object cannot exist without its transform, so the transform goes only with the object.
    if (dynamic_cast<Transform*>(c)) return;
    Ref<Component> alive(c);
    VisibleChanges::Mark();
    c->MarkDestroying();
    if (c->m_enabledCalled) DisableComponent(c);
    m_coroutines->StopAll(c);
    m_scheduler.CancelAll(c);
    if (c->m_awakeCalled && alive) Guarded(c, "OnDestroy", [&] { c->OnDestroy(); });
    // OnDestroy may have destroyed the whole object, after which neither c nor go may be used.
    if (!alive) return;
    for (int i = 0; i < 3; ++i) m_tick[i].Remove(c->m_tickSlot[i]);
    go->RemoveComponentNow(c);
}

void Engine::DestroySceneObjects(Scene* scene) {
    auto roots = scene->rootObjects();
    // Destroying one root can run hooks that destroy another, so each is looked up again through
    // its reference.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* g = r.get(); g && !g->m_dontDestroyOnLoad) DestroyObjectTree(g);
}

}  // namespace engine
