#pragma once
// Scenes: named sets of root objects. One scene is active; objects marked to
// survive scene changes live in the "DontDestroyOnLoad" scene.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : m_name(std::move(name)) {}
    const std::string& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<GameObject*>& rootObjects() const { return m_roots; }
    int rootCount() const { return static_cast<int>(m_roots.size()); }

private:
    friend class SceneManager;
    friend class Transform;
    friend class Engine;
    std::string m_name;
    bool m_loaded = true;
    std::vector<GameObject*> m_roots;
};

// Progress of an asynchronous load. Progress stops at 0.9 while activation is
// held back; it becomes 1 and isDone once the new scene is active.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    void OnCompleted(std::function<void()> fn) { m_completed.push_back(std::move(fn)); }
    // Also true when the load failed (nothing to wait for); see failed().
    bool failed() const { return m_failed; }

private:
    friend class SceneManager;
    float m_progress = 0;
    bool m_done = false;
    bool m_failed = false;
    int m_stage = 0;
    std::string m_scene;
    std::vector<std::function<void()>> m_completed;
};

class SceneManager {
public:
    static Scene* GetActiveScene();
    static Scene* DontDestroyOnLoadScene();
    // Replaces the active scene with the scene file "Scenes/<name>" at once.
    // Objects that survive scene loads stay. False (and a log line) when missing.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Fresh empty active scene (tests, and the app before its first scene).
    static Scene* CreateEmptyScene(const std::string& name);

    // Called after a scene became active.
    static int AddSceneLoadedListener(std::function<void(Scene*)> fn);
    static void RemoveSceneLoadedListener(int id);

    // Runtime hooks.
    static void Tick();  // advances asynchronous loads (once per frame)
    static void ResetForTests();
    static void MoveToSurvivors(GameObject* root);

private:
    static bool ActivateSceneFile(const std::string& name);
};

}  // namespace engine
