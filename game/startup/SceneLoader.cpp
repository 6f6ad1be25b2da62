#include "game/startup/SceneLoader.h"

#include <algorithm>
#include <memory>

#include "engine/core/Scene.h"

namespace game {

namespace {
float StepTowards(float v) { return std::min(1.0f, v + SceneLoader::kStep); }
}  // namespace

engine::Coroutine SceneLoader::LoadRoutine() {
    co_await engine::WaitForSeconds(0.01f);
    displayProgress = 0;
    std::shared_ptr<engine::AsyncOperation> op = engine::SceneManager::LoadSceneAsync(nowScene);
    op->allowSceneActivation = false;
    // Every step below resumes at a frame's end, so the bar moves once per frame.
    co_await engine::WaitForEndOfFrame();
    // The engine holds its progress at 0.9 while activation is held back; a
    // failed load reports done without getting there.
    while (op->progress() < kHeldBackProgress && !op->isDone()) {
        float target = op->progress();
        while (displayProgress < target) {
            displayProgress = StepTowards(displayProgress);
            co_await engine::WaitForEndOfFrame();
        }
        if (op->progress() < kHeldBackProgress && !op->isDone()) co_await engine::WaitForEndOfFrame();
    }
    while (displayProgress < 1.0f) {
        displayProgress = StepTowards(displayProgress);
        co_await engine::WaitForEndOfFrame();
    }
    if (callBack) {
        Action done = std::move(callBack);
        callBack = nullptr;
        done();
    }
    op->allowSceneActivation = true;
}

}  // namespace game
