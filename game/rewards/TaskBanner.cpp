#include "game/rewards/TaskBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"

namespace game {

namespace {
engine::Ref<TaskBanner>& Current() {
    static auto* r = new engine::Ref<TaskBanner>();
    return *r;
}
}  // namespace

TaskBanner* TaskBanner::Instance() { return Current().get(); }

void TaskBanner::Awake() { Current() = this; }

void TaskBanner::OnDestroy() {
    if (Current().get() == this) Current().reset();
}

void TaskBanner::TaskCanvasOverrideSorting(bool on) {
    if (auto* canvas = gameObject()->GetComponent<engine::Canvas>()) canvas->SetOverrideSorting(on);
}

}  // namespace game
