#pragma once
// Advances every enabled skeleton once per frame (after Update and the routines).

#include <cstdint>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class SkeletonInstance;
class Component;

class SkeletonSystem : public EngineSystem {
public:
    static SkeletonSystem& Get();
    void Add(Component* owner, SkeletonInstance* s);
    void Remove(SkeletonInstance* s);
    void OnUpdate() override;
    void OnReset() override { m_items.clear(); }

private:
    SkeletonSystem() = default;
    struct Item {
        Ref<Component> owner;
        SkeletonInstance* instance;
        uint64_t pose = 0;  // the last pose's signature (0: none yet)
    };
    std::vector<Item> m_items;
    bool m_updating = false;
};

}  // namespace engine
