#pragma once
// Recycles copies of one template object: hands out active copies, takes them
// back as inactive children, and calls every copy it handed out back at once
// (Reset). Every copy carries a PooledObject naming this pool. Main thread only.

#include <deque>
#include <string>
#include <vector>

#include <memory>

#include "engine/assets/Prefab.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {

class ObjectPool : public engine::Component {
    ENGINE_COMPONENT(ObjectPool)
public:
    ObjectPool() = default;
    // A copied pool starts empty: its copies belong to the original.
    ObjectPool(const ObjectPool& o)
        : Component(o), Prefab(o.Prefab), PrefabPath(o.PrefabPath), InitialSize(o.InitialSize) {}

    void SetPrefab(engine::GameObject* prefab) { Prefab = prefab; }
    // Creates InitialSize copies, inactive and queued.
    void Initialize();
    // An active copy: the oldest free one, or a new one. activate false: as it lies
    // (a free copy is inactive), for the caller to set it up before it wakes.
    engine::GameObject* GetObject(bool activate = true);
    // Takes a copy back (queued once however often it comes back).
    void ReturnObject(engine::GameObject* copy);
    // Every copy handed out since the last reset that is still active goes back
    // to the pool its marker names.
    void Reset();

    void Serialize(engine::PropertyVisitor& v) override;

    // A live object or the template of a loaded prefab.
    engine::Ref<engine::GameObject> Prefab;
    // Prefab files name the template by asset path; used when Prefab is not set.
    std::string PrefabPath;
    int InitialSize = 0;

    const std::deque<engine::Ref<engine::GameObject>>& instances() const { return m_instances; }
    const std::vector<engine::Ref<engine::GameObject>>& generatedPrefabs() const { return m_generatedPrefabs; }

private:
    engine::GameObject* CreateCopy();
    // Into the free queue, once.
    void Queue(engine::GameObject* copy);
    // Forgets the listed copies that are back in a queue (or gone).
    void DropReturned();
    const engine::GameObject* Template();

    std::shared_ptr<engine::Prefab> m_prefabAsset;  // keeps a template named by path loaded
    std::deque<engine::Ref<engine::GameObject>> m_instances;
    std::vector<engine::Ref<engine::GameObject>> m_generatedPrefabs;  // handed out (once each), some back since
};

}  // namespace game
