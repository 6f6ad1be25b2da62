/*
 * Keeps a queue of inactive copies of one template. GetObject takes from the front and makes a new
 * copy only when the queue has nothing usable; ReturnObject puts copies at the back. Every copy
 * made here carries a PooledObject marker, which is how Reset finds the active ones again without
 * a list of them.
 */
#include "game/framework/tools/ObjectPool.h"

#include <algorithm>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/tools/PooledObject.h"

namespace game::tools {

// Prefab wins over PrefabPath. The loaded asset is kept, so the path is loaded again only while
// loading yields nothing.
const engine::GameObject* ObjectPool::Template() {
    if (Prefab) return Prefab.get();
    if (PrefabPath.empty()) return nullptr;
    if (!m_prefabAsset) m_prefabAsset = engine::Resources::Load<engine::Prefab>(PrefabPath);
    return m_prefabAsset ? m_prefabAsset->templateRoot() : nullptr;
}

engine::GameObject* ObjectPool::CreateCopy() {
    const engine::GameObject* original = Template();
    if (!original) {
        engine::Log::Error(engine::Format("ObjectPool '{0}': no template to copy", name()));
        return nullptr;
    }
    // Made at the scene root, then moved under the pool keeping its world placement.
    engine::GameObject* copy = engine::Instantiate(original, nullptr, false);
    if (!copy) return nullptr;
    copy->transform()->SetParent(transform(), true);
    copy->GetOrAddComponent<PooledObject>()->Pool = this;
    return copy;
}

// Adds InitialSize further copies on each call and gives up at the first one that cannot be made.
void ObjectPool::Initialize() {
    for (int i = 0; i < InitialSize; ++i) {
        engine::GameObject* copy = CreateCopy();
        if (!copy) return;
        copy->SetActive(false);
        m_instances.emplace_back(copy);
    }
}

engine::GameObject* ObjectPool::GetObject() {
    engine::GameObject* copy = nullptr;
    // Entries that read as null are dropped on the way to the first usable one.
    while (!copy && !m_instances.empty()) {
        copy = m_instances.front().get();
        m_instances.pop_front();
    }
    if (!copy) copy = CreateCopy();
    if (copy) copy->SetActive(true);
    return copy;
}

void ObjectPool::ReturnObject(engine::GameObject* copy) {
    if (!copy) return;
    copy->SetActive(false);
    // A copy queued twice would be handed to two callers at once.
    bool queued =
        std::any_of(m_instances.begin(), m_instances.end(), [copy](const auto& r) { return r.get() == copy; });
    if (!queued) m_instances.emplace_back(copy);
}

void ObjectPool::Reset() {
    std::vector<engine::GameObject*> active;
    // The pool's own object is skipped even if it has a marker, or Reset would deactivate the pool
    // itself.
    for (auto* marker : GetComponentsInChildren<PooledObject>(false))
        if (marker->gameObject() != gameObject()) active.push_back(marker->gameObject());
    for (auto* copy : active) ReturnObject(copy);
}

void ObjectPool::Serialize(engine::PropertyVisitor& v) {
    v.Field("PrefabPath", PrefabPath);
    v.Field("InitialSize", InitialSize);
}

}  // namespace game::tools
