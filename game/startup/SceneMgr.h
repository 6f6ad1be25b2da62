#pragma once
// The stack of scene names and the one loader that switches between them.
// The top of the stack is the current or loading scene. Created on first use;
// survives scene loads. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "game/framework/MonoSingleton.h"
#include "game/startup/SceneLoader.h"

namespace game {

class SceneMgr : public MonoSingleton<SceneMgr> {
    ENGINE_COMPONENT(SceneMgr)
public:
    using Action = SceneLoader::Action;

    SceneMgr() = default;
    SceneMgr(const SceneMgr&);

    void Awake() override;
    void OnDestroy() override;

    // Pushes the name and loads it behind the loader's display progress; the
    // action runs once the display is full, before the scene activates.
    // "Asyn" and "sence" below are the game's own spellings, kept on purpose.
    void LoadSceneAsyn(const std::string& sceneName, Action done);
    // Pushes the name and switches to it at once (no progress, no action).
    void LoadSceneSyn(const std::string& sceneName);
    // One scene left: quits the application. More: pops and loads the new top.
    void Back(Action done);
    // The top of the stack; empty text (and a warning) when the stack is empty.
    std::string GetNowSence() const;
    void Clear() { m_senceStack.clear(); }
    SceneLoader& LoadScene() { return *m_loadScene; }

    const std::vector<std::string>& senceStack() const { return m_senceStack; }

private:
    void StartLoader();

    std::vector<std::string> m_senceStack;  // back() is the top
    int m_sceneListener = 0;
    std::unique_ptr<SceneLoader> m_loadScene = std::make_unique<SceneLoader>();
};

}  // namespace game
