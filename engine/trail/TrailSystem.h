#pragma once
// Samples trails and scrolls lines once per frame, after LateUpdate.

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class TrailRenderer;
class LineRenderer;

class TrailSystem : public EngineSystem {
public:
    static TrailSystem& Get();
    void Add(TrailRenderer* t);
    void Remove(TrailRenderer* t);
    void Add(LineRenderer* l);
    void Remove(LineRenderer* l);
    void OnLateUpdate() override;
    void OnReset() override {
        m_trails.clear();
        m_lines.clear();
    }

private:
    TrailSystem() = default;
    std::vector<TrailRenderer*> m_trails;
    std::vector<LineRenderer*> m_lines;
};

}  // namespace engine
