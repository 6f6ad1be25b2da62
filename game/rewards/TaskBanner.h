#pragma once
// The task banner of the home screen. Only what the task data needs stands so
// far: the banner's own canvas sorting, switched while the earned experience
// flies to it. The banner is reached through Instance (null without one).

#include "engine/core/Component.h"

namespace game {

class TaskBanner : public engine::Component {
    ENGINE_COMPONENT(TaskBanner)
public:
    static TaskBanner* Instance();

    // The override-sorting switch of the canvas on the banner's object; nothing without a canvas.
    void TaskCanvasOverrideSorting(bool on);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
