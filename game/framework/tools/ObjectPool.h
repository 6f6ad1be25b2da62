#pragma once
// The framework's own pool of one template. Unlike game::ObjectPool it fills
// itself when its object wakes, keeps no record of what it hands out, leaves
// returned copies where they are, and Reset gathers the active copies found
// among its own descendants. Main thread only.

#include <deque>
#include <memory>
#include <string>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game::tools {

class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(tools::ObjectPool)
public:
    ObjectPool() = default;
    ObjectPool(const ObjectPool& o)
        : Component(o), Prefab(o.Prefab), PrefabPath(o.PrefabPath), InitialSize(o.InitialSize) {}

    void Awake() override { Initialize(); }

    void Initialize();
    engine::GameObject* GetObject();
    // Deactivates and queues once; the copy keeps its parent.
    void ReturnObject(engine::GameObject* copy);
    void Reset();

    void Serialize(engine::PropertyVisitor& v) override;

    engine::Ref<engine::GameObject> Prefab;
    std::string PrefabPath;
    int InitialSize = 0;

    const std::deque<engine::Ref<engine::GameObject>>& instances() const { return m_instances; }

private:
    engine::GameObject* CreateCopy();
    const engine::GameObject* Template();

    std::shared_ptr<engine::Prefab> m_prefabAsset;
    std::deque<engine::Ref<engine::GameObject>> m_instances;
};

}  // namespace game::tools
