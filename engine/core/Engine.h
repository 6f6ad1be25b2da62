#pragma once
// The runtime: owns every live game object, runs the frame loop phases and the
// component lifecycle, and hosts the engine systems (tweens, physics, rendering...).
//
// Frame order:
//   main-thread queue -> systems.FrameBegin (input) -> Start of new components
//   -> FixedUpdate x N (+ systems.FixedStep, fixed routines) -> Update
//   -> delayed calls -> routines -> systems.Update (tweens) -> LateUpdate
//   -> systems.LateUpdate (layout) -> systems.Render -> end-of-frame routines
//   -> deferred destroys -> systems.FrameEnd

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/run/Coroutine.h"
#include "engine/run/Scheduler.h"

namespace engine {

class Scene;

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void OnFrameBegin() {}
    virtual void OnFixedStep(float dt) {}
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}
    virtual void OnRender() {}
    virtual void OnFrameEnd() {}
    // The runtime is being reset (tests) or shut down: drop every handle.
    virtual void OnReset() {}
};

enum SystemPhase : uint32_t {
    PhaseFrameBegin = 1,
    PhaseFixedStep = 2,
    PhaseUpdate = 4,
    PhaseLateUpdate = 8,
    PhaseRender = 16,
    PhaseFrameEnd = 32,
    PhaseAll = 63,
};

namespace detail {
template <typename T> constexpr uint32_t SystemPhasesOf() {
    using Hook = void (EngineSystem::*)();
    uint32_t m = 0;
    if (!std::is_same_v<decltype(&T::OnFrameBegin), Hook>) m |= PhaseFrameBegin;
    if (!std::is_same_v<decltype(&T::OnFixedStep), void (EngineSystem::*)(float)>) m |= PhaseFixedStep;
    if (!std::is_same_v<decltype(&T::OnUpdate), Hook>) m |= PhaseUpdate;
    if (!std::is_same_v<decltype(&T::OnLateUpdate), Hook>) m |= PhaseLateUpdate;
    if (!std::is_same_v<decltype(&T::OnRender), Hook>) m |= PhaseRender;
    if (!std::is_same_v<decltype(&T::OnFrameEnd), Hook>) m |= PhaseFrameEnd;
    return m;
}
}  // namespace detail

class Engine {
public:
    static Engine& Get();
    // Destroys every object and scene, clears timers and routines, resets time;
    // systems stay registered and get OnReset. Tests call this between cases.
    static void Reset();

    // One frame with the given real elapsed time.
    void Step(float realDeltaSeconds);
    void RunFrames(int frames, float dt);
    void RunSeconds(float seconds, float dt);

    // Systems run in ascending order; the same order value keeps insertion order. A
    // system is called only in the phases its class overrides (all, through a base pointer).
    template <typename T> void AddSystem(T* s, int order = 0);
    void AddSystem(EngineSystem* s, int order, uint32_t phases);
    void RemoveSystem(EngineSystem* s);

    Scheduler& scheduler() { return m_scheduler; }
    CoroutineRunner& coroutines() { return *m_coroutines; }

    size_t LiveObjectCount() const { return m_objects.size(); }
    bool inFrame() const { return m_inFrame; }

    // Used by GameObject / Component / SceneManager.
    GameObject* NewObject(const std::string& name, bool rect, Scene* scene, Transform* parent);
    void RequestDestroy(Object* obj, float delay);
    void DestroyNow(Object* obj);
    void OnActiveChanged(GameObject* go);  // recompute and fire transitions for a subtree
    void OnComponentAdded(Component* c);
    void SetComponentEnabled(Component* c, bool on);
    void SetFixedUpdatePaused(Component* c, bool paused);
    // Copies a live tree or a prefab template under parent (nullptr: scene root).
    // With activate false the copy waits, inactive in hierarchy and not awake,
    // until Activate (a scene builds all its roots before any Awake runs).
    GameObject* CloneTree(const GameObject* src, Transform* parent, bool worldPositionStays, bool activate = true);
    void Activate(GameObject* root) { OnActiveChanged(root); }
    // Copies a tree into prefab template nodes owned by `owner` (nested prefabs).
    GameObject* CloneTemplate(const GameObject* src, Transform* parent,
                              std::vector<std::unique_ptr<GameObject>>& owner);
    // Destroys every object of a scene except those marked to survive.
    void DestroySceneObjects(Scene* scene);
    void ForEachComponent(const std::function<void(Component*)>& fn);

private:
    Engine();
    ~Engine();
    struct TickList {
        std::vector<Component*> items;
        int holes = 0;
        void Add(Component* c, int& slot);
        void Remove(int& slot);
        void Compact(int which);
    };
    void ActivateTree(GameObject* go, bool parentActive);
    void EnableComponent(Component* c);
    void DisableComponent(Component* c);
    void QueueStart(Component* c);
    void AddToTicks(Component* c);
    void RunStarts();
    void RunTick(int which);
    void ProcessDestroys();
    void DestroyObjectTree(GameObject* go);
    void DestroyComponent(Component* c);
    void FreeObject(GameObject* go);
    std::unique_ptr<GameObject> CopyShell(const GameObject* src, bool isTemplate);
    GameObject* CloneNode(const GameObject* src, Transform* parent, CloneMap& map, std::vector<Component*>& cloned);

    std::vector<std::unique_ptr<GameObject>> m_objects;
    std::vector<Ref<Component>> m_startQueue;
    TickList m_tick[3];  // Update, FixedUpdate, LateUpdate
    struct Pending {
        std::shared_ptr<LifeToken> token;
        double due;
    };
    std::vector<Pending> m_delayedDestroys;
    std::vector<std::shared_ptr<LifeToken>> m_destroyQueue;
    struct SystemEntry {
        EngineSystem* system;
        int order;
        uint32_t phases;
    };
    std::vector<SystemEntry> m_systems;
    std::vector<SystemEntry> m_systemSnapshot;
    bool m_systemsChanged = false;
    Scheduler m_scheduler;
    std::unique_ptr<CoroutineRunner> m_coroutines;
    double m_fixedAccumulator = 0;
    bool m_inFrame = false;
    friend class GameObject;
};

template <typename T> void Engine::AddSystem(T* s, int order) {
    // Through a base pointer the hooks of the object's own class are not known: all phases.
    bool exact = s && typeid(*s) == typeid(T);
    AddSystem(static_cast<EngineSystem*>(s), order, exact ? detail::SystemPhasesOf<T>() : PhaseAll);
}

}  // namespace engine
