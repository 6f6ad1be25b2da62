#pragma once
// Advances every enabled animator once per frame (after Update and the routines).

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class Animator;

class AnimatorSystem : public EngineSystem {
public:
    static AnimatorSystem& Get();
    void Add(Animator* a);
    void Remove(Animator* a);
    void OnUpdate() override;
    void OnReset() override { m_animators.clear(); }

private:
    AnimatorSystem() = default;
    std::vector<Animator*> m_animators;
};

}  // namespace engine
