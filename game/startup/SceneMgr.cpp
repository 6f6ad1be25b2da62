/*
 * Keeps a history of scene names and drives one shared loader from it. Each switch first changes
 * the stack, then copies the new top into the loader, so the stack already names the target while
 * the load is still running.
 */
#include "game/startup/SceneMgr.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace game {

// A copy gets its own stack and loader (the original keeps running its loads).
SceneMgr::SceneMgr(const SceneMgr& o) : MonoSingleton<SceneMgr>(o), m_senceStack(o.m_senceStack) {}

void SceneMgr::Awake() {
    const std::string& active = engine::SceneManager::GetActiveScene()->name();
    // A copied manager brings the original's stack along, so the active scene may already be in
    // it; a second entry would make Back load the same scene again.
    if (std::find(m_senceStack.begin(), m_senceStack.end(), active) == m_senceStack.end())
        m_senceStack.push_back(active);
    m_sceneListener = engine::SceneManager::AddSceneLoadedListener(
        [](engine::Scene* scene) { engine::Log::Info("SceneMgr: scene \"" + scene->name() + "\" is active"); });
}

void SceneMgr::OnDestroy() {
    if (m_sceneListener) engine::SceneManager::RemoveSceneLoadedListener(m_sceneListener);
    // Zero means no listener, so a repeated call removes nothing.
    m_sceneListener = 0;
}

void SceneMgr::LoadSceneAsyn(const std::string& sceneName, Action done) {
    m_senceStack.push_back(sceneName);
    m_loadScene->callBack = std::move(done);
    m_loadScene->nowScene = m_senceStack.back();
    StartLoader();
}

void SceneMgr::LoadSceneSyn(const std::string& sceneName) {
    m_senceStack.push_back(sceneName);
    // Drops an action left over from an earlier request.
    m_loadScene->callBack = nullptr;
    m_loadScene->nowScene = m_senceStack.back();
    engine::SceneManager::LoadScene(m_loadScene->nowScene);
}

void SceneMgr::Back(Action done) {
    if (m_senceStack.empty()) return;
    // The last scene stays on the stack and the action does not run. With "Home", "Game" on the
    // stack, Back pops "Game" and loads "Home".
    if (m_senceStack.size() == 1) {
        engine::Application::Quit();
        return;
    }
    m_senceStack.pop_back();
    m_loadScene->callBack = std::move(done);
    m_loadScene->nowScene = m_senceStack.back();
    StartLoader();
}

std::string SceneMgr::GetNowSence() const {
    if (m_senceStack.empty()) {
        engine::Log::Warning("SceneMgr: the scene stack is empty");
        return {};
    }
    return m_senceStack.back();
}

void SceneMgr::StartLoader() { StartCoroutine(m_loadScene->LoadRoutine()); }

}  // namespace game
