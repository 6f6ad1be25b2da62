/*
 * Free copies wait in a deque and handed-out ones are listed in a vector, while two pointers on a
 * copy's marker record both memberships without a search. A request takes the front of the deque
 * or instantiates; a return restores the copy's look and puts it at the back. A returned copy can
 * stay in the handed-out list until that list fills up or is reset.
 */
#include "game/framework/ObjectPool.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/framework/PooledObject.h"

namespace game {

// Prefab wins over PrefabPath. A failed load leaves m_prefabAsset null, so the next call tries the
// path again.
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
    engine::GameObject* copy = engine::Instantiate(original, transform(), true);
    if (!copy) return nullptr;
    // A template that already carries a marker passes it on, so the pool is set here whether the
    // marker is new or copied.
    copy->GetOrAddComponent<PooledObject>()->Pool = this;
    return copy;
}

void ObjectPool::Initialize() {
    for (int i = 0; i < InitialSize; ++i) {
        engine::GameObject* copy = CreateCopy();
        // Without a template the remaining rounds would fail as well, each with its own log line.
        if (!copy) return;
        copy->SetActive(false);
        Queue(copy);
    }
}

void ObjectPool::Queue(engine::GameObject* copy) {
    // The marker answers at once; the scan of the whole queue is for objects without one.
    if (auto* marker = PooledObject::Of(copy)) {
        if (marker->queuedIn == this) return;
        marker->queuedIn = this;
    } else if (std::any_of(m_instances.begin(), m_instances.end(), [copy](const auto& r) { return r.get() == copy; })) {
        return;
    }
    m_instances.emplace_back(copy);
}

engine::GameObject* ObjectPool::GetObject(bool activate) {
    engine::GameObject* copy = nullptr;
    // Free copies destroyed by someone else are skipped.
    while (!copy && !m_instances.empty()) {
        copy = m_instances.front().get();
        m_instances.pop_front();
    }
    if (!copy) copy = CreateCopy();
    if (!copy) return nullptr;
    PooledObject* marker = PooledObject::Of(copy);
    // Must be cleared on the way out, or Queue would take the next return for a duplicate and drop
    // it.
    if (marker && marker->queuedIn == this) marker->queuedIn = nullptr;
    if (activate) copy->SetActive(true);
    // Listed once however often it is handed out; the list sheds returned copies as it fills.
    if (!marker || marker->listedIn != this) {
        // Prunes only when the add would reallocate: with 8 slots full and 5 copies back, 3 stay
        // and the vector does not grow.
        if (m_generatedPrefabs.size() == m_generatedPrefabs.capacity()) DropReturned();
        m_generatedPrefabs.emplace_back(copy);
        if (marker) marker->listedIn = this;
    }
    return copy;
}

void ObjectPool::DropReturned() {
    std::erase_if(m_generatedPrefabs, [this](const engine::Ref<engine::GameObject>& ref) {
        engine::GameObject* copy = ref.get();
        if (!copy) return true;
        PooledObject* marker = PooledObject::Of(copy);
        if (!marker || !marker->queuedIn) return false;  // still out
        if (marker->listedIn == this) marker->listedIn = nullptr;
        return true;
    });
}

void ObjectPool::ReturnObject(engine::GameObject* copy) {
    if (!copy) return;
    copy->SetActive(false);
    copy->transform()->SetParent(transform(), true);
    // A copy comes back as its template left it: layer, scale and turn (the shooter
    // moves its balls to "Player", shrinks the ball it fires and turns rockets).
    if (const engine::GameObject* original = Template()) {
        copy->SetLayer(original->layer());
        copy->transform()->SetLocalScale(original->transform()->localScale());
        copy->transform()->SetLocalRotationZ(original->transform()->localRotationZ());
    }
    Queue(copy);
}

void ObjectPool::Reset() {
    // Moved out first, so a copy handed out during the walk lands in a fresh list instead of
    // disturbing the loop.
    auto handedOut = std::move(m_generatedPrefabs);
    m_generatedPrefabs.clear();
    for (auto& ref : handedOut) {
        engine::GameObject* copy = ref.get();
        auto* marker = PooledObject::Of(copy);
        // Cleared for inactive copies too; otherwise GetObject would think them still listed and a
        // later Reset would miss them.
        if (marker && marker->listedIn == this) marker->listedIn = nullptr;
        if (!copy || !copy->activeSelf()) continue;
        ObjectPool* owner = marker ? marker->Pool.get() : nullptr;
        (owner ? owner : this)->ReturnObject(copy);
    }
}

void ObjectPool::Serialize(engine::PropertyVisitor& v) {
    v.Field("PrefabPath", PrefabPath);
    v.Field("InitialSize", InitialSize);
}

}  // namespace game
