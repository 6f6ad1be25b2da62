/*
 * Keeps the list of scenes, decides which one is active and replaces it when a scene file is
 * loaded. The state sits in one SceneState reached through S(). ActivateSceneFile does the real
 * work: it swaps in an empty scene, builds the file's roots, wakes them and then tells the
 * listeners. A load asked for inside a frame is parked for Tick, which also moves asynchronous
 * loads along by one stage per call, so neither finishes unless Tick keeps running.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// scenes owns the Scene objects; active and survivors are plain pointers into it and must change
// whenever their entry is erased.
struct SceneState {
    std::vector<std::unique_ptr<Scene>> scenes;
    Scene* active = nullptr;
    Scene* survivors = nullptr;
    std::map<int, std::function<void(Scene*)>> loaded;
    int nextId = 1;
    std::vector<std::shared_ptr<AsyncOperation>> ops;
    std::string deferredLoad;  // a synchronous load asked for inside a frame
};
// Allocated once and never deleted, so code that still runs during process exit finds the state
// intact.
SceneState& S() {
    static SceneState* s = new SceneState();
    return *s;
}
// Growing the vector moves the unique_ptrs, not the scenes, so the returned pointer holds until
// its entry is erased.
Scene* NewScene(const std::string& name) {
    S().scenes.push_back(std::make_unique<Scene>(name));
    return S().scenes.back().get();
}
}  // namespace

Scene* SceneManager::GetActiveScene() {
    if (!S().active) S().active = NewScene("Untitled");
    return S().active;
}

Scene* SceneManager::DontDestroyOnLoadScene() {
    if (!S().survivors) S().survivors = NewScene("DontDestroyOnLoad");
    return S().survivors;
}

Scene* SceneManager::CreateEmptyScene(const std::string& name) {
    Scene* old = S().active;
    Scene* fresh = NewScene(name);
    // Switched before the old objects go, so whatever asks for the active scene during their
    // destruction gets the new one.
    S().active = fresh;
    if (old) {
        Engine::Get().DestroySceneObjects(old);
        auto& v = S().scenes;
        // Survivors never sit in a regular scene, so the old scene is empty now.
        v.erase(std::remove_if(v.begin(), v.end(), [old](auto& p) { return p.get() == old; }), v.end());
    }
    Time::State().timeSinceLevelLoad = 0;
    return fresh;
}

bool SceneManager::ActivateSceneFile(const std::string& name) {
    // Loaded before anything is torn down: on failure the current scene stays as it was.
    auto asset = Resources::Load<SceneAsset>("Scenes/" + name);
    if (!asset) {
        Log::Error(Format("Scene '{0}' couldn't be loaded: no readable scene file \"Scenes/{0}\"", name));
        return false;
    }
    CreateEmptyScene(name);
    // Build every root first, then wake them, so Awake can find the whole scene.
    std::vector<Ref<GameObject>> roots;
    for (auto& prefab : asset->roots()) {
        if (!prefab->templateRoot()) continue;
        GameObject* go = Engine::Get().CloneTree(prefab->templateRoot(), nullptr, false, false);
        roots.emplace_back(go);
    }
    // A root may be gone before its turn, for example destroyed while an earlier one woke.
    for (auto& r : roots)
        if (r) Engine::Get().Activate(r.get());
    // Iterates a copy, because a listener may add or remove listeners. One removed during the
    // round is still called in it.
    auto listeners = S().loaded;
    for (auto& [id, fn] : listeners) fn(S().active);
    return true;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (Engine::Get().inFrame()) {
        // Switching scenes under a running component would free it mid-call:
        // the switch happens at the start of the next frame.
        if (!Resources::Exists<SceneAsset>("Scenes/" + name)) {
            Log::Error(Format("Scene '{0}' couldn't be loaded: no scene file \"Scenes/{0}\"", name));
            return false;
        }
        // There is one slot: a second request in the same frame replaces the first.
        S().deferredLoad = name;
        return true;
    }
    return ActivateSceneFile(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->m_scene = name;
    S().ops.push_back(op);
    return op;
}

void SceneManager::Tick() {
    if (!S().deferredLoad.empty()) {
        std::string name = std::move(S().deferredLoad);
        // Emptied before activation, so a request parked while the scene wakes waits for the next
        // Tick.
        S().deferredLoad.clear();
        ActivateSceneFile(name);
    }
    // A copy again: a callback may start another load, which then begins on the next Tick.
    auto ops = S().ops;
    for (auto& op : ops) {
        // An unhindered load takes three Ticks: progress 0.5, then 0.9, then activation and 1.
        switch (op->m_stage) {
            case 0:  // read the scene file
                if (!Resources::Load<SceneAsset>("Scenes/" + op->m_scene)) {
                    Log::Error(
                        Format("Scene '{0}' couldn't be loaded: no readable scene file \"Scenes/{0}\"", op->m_scene));
                    op->m_failed = true;
                    op->m_done = true;
                    op->m_stage = 3;
                    break;
                }
                op->m_progress = 0.5f;
                op->m_stage = 1;
                break;
            case 1:  // ready; waits here while activation is held back
                op->m_progress = 0.9f;
                op->m_stage = 2;
                break;
            case 2:
                if (!op->allowSceneActivation) break;
                ActivateSceneFile(op->m_scene);
                op->m_progress = 1.0f;
                op->m_done = true;
                op->m_stage = 3;
                break;
            default: break;
        }
        if (op->m_done) {
            auto done = std::move(op->m_completed);
            for (auto& fn : done) fn();
        }
    }
    auto& v = S().ops;
    v.erase(std::remove_if(v.begin(), v.end(), [](auto& o) { return o->m_done; }), v.end());
}

int SceneManager::AddSceneLoadedListener(std::function<void(Scene*)> fn) {
    int id = S().nextId++;
    S().loaded[id] = std::move(fn);
    return id;
}

void SceneManager::RemoveSceneLoadedListener(int id) { S().loaded.erase(id); }

void SceneManager::MoveToSurvivors(GameObject* root) {
    if (root->m_dontDestroyOnLoad) return;
    // Must come before m_scene changes, since detaching uses it to find the root list to leave.
    root->transform()->DetachFromParent();
    root->m_dontDestroyOnLoad = true;
    root->m_scene = DontDestroyOnLoadScene();
    root->transform()->AttachTo(nullptr, -1);
}

// nextId keeps counting, so an old listener id never matches a new listener.
void SceneManager::ResetForTests() {
    auto& s = S();
    s.scenes.clear();
    s.active = nullptr;
    s.survivors = nullptr;
    s.ops.clear();
    s.deferredLoad.clear();
    s.loaded.clear();
}

}  // namespace engine
