#pragma once
// Pools of scene objects of one asset path. Free instances are inactive, carry
// the pool's name (the text after the path's last "/") and hang under the
// pool's own parent object. Pools are filled eagerly: creation and every refill
// instantiate up to the maximum at once. Main thread only.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/SceneObjectLoader.h"

namespace game {

class SceneObjectPoolBase : public std::enable_shared_from_this<SceneObjectPoolBase> {
public:
    SceneObjectPoolBase(std::string path, int baseMin, int baseMax);
    virtual ~SceneObjectPoolBase() = default;
    SceneObjectPoolBase(const SceneObjectPoolBase&) = delete;
    SceneObjectPoolBase& operator=(const SceneObjectPoolBase&) = delete;

    virtual void AddUser() {}
    virtual void ReleaseUsers(bool all) {}

    const std::string& pathKey() const { return m_strPathKey; }
    const std::string& poolName() const { return m_strName; }
    int userCount() const { return m_nPoolUserCount; }
    int minCount() const { return m_nMin; }
    int maxCount() const { return m_nMax; }
    engine::Transform* parent() const { return m_TransParent.get(); }
    virtual int freeCount() const = 0;

    // The last part of a path ("Prefabs/CommonPrefabs/RewardItemCell" -> "RewardItemCell").
    static std::string NameOfPath(const std::string& path);

protected:
    // Takes this pool out of the registry and destroys its parent object.
    void RemoveFromRegistry();

    std::string m_strPathKey;
    int m_nPoolUserCount = 0;
    int m_nBaseMin = 0;
    int m_nBaseMax = 0;
    int m_nMin = 0;
    int m_nMax = 0;
    engine::Ref<engine::Transform> m_TransParent;
    std::string m_strName;

    friend class PoolRegistry;
};

template <class T> class SceneObjectPool : public SceneObjectPoolBase {
public:
    SceneObjectPool(std::string path, int baseMin, int baseMax)
        : SceneObjectPoolBase(std::move(path), baseMin, baseMax) {
        m_listObjectPool.reserve(static_cast<size_t>(m_nBaseMax > 0 ? m_nBaseMax : 0));
    }

    // Call once right after creation (it may take the new pool out of the registry).
    void Fill() { Refresh(); }

    // An active instance, still under the pool's parent; nothing when the asset
    // cannot be instantiated.
    T* Spawn() {
        auto keepAlive = shared_from_this();  // a refresh may remove this pool
        DropDead();
        if (static_cast<int>(m_listObjectPool.size()) <= m_nMin) Refresh();
        DropDead();
        if (m_listObjectPool.empty()) return nullptr;
        T* item = m_listObjectPool.front().get();
        m_listObjectPool.erase(m_listObjectPool.begin());
        item->gameObject()->SetActive(true);
        return item;
    }

    void Despawn(T* item) {
        if (!item) return;
        DropDead();
        if (static_cast<int>(m_listObjectPool.size()) >= m_nMax || !m_TransParent) {
            engine::Destroy(item->gameObject());
            return;
        }
        item->gameObject()->SetActive(false);
        item->transform()->SetParent(m_TransParent.get(), true);
        m_listObjectPool.emplace_back(item);
    }

    void AddUser() override {
        ++m_nPoolUserCount;
        Refresh();
    }
    void ReleaseUsers(bool all) override {
        m_nPoolUserCount = all ? 0 : m_nPoolUserCount - 1;
        if (m_nPoolUserCount < 0) m_nPoolUserCount = 0;
        Refresh();
    }

    int freeCount() const override { return static_cast<int>(m_listObjectPool.size()); }
    const std::vector<engine::Ref<T>>& freeList() const { return m_listObjectPool; }

private:
    void Refresh() {
        auto keepAlive = shared_from_this();
        m_nMin = m_nPoolUserCount * m_nBaseMin;
        m_nMax = m_nPoolUserCount * m_nBaseMax;
        DropDead();
        while (static_cast<int>(m_listObjectPool.size()) > m_nMax) {
            engine::Destroy(m_listObjectPool.front()->gameObject());
            m_listObjectPool.erase(m_listObjectPool.begin());
        }
        while (static_cast<int>(m_listObjectPool.size()) < m_nMax && m_TransParent) {
            T* item = SceneObjectLoader::LoadAndInstantiate<T>(m_strPathKey);
            if (!item) break;  // the asset is missing: no empty entry, the refill stops
            item->gameObject()->SetName(m_strName);
            item->gameObject()->SetActive(false);
            item->transform()->SetParent(m_TransParent.get(), true);
            m_listObjectPool.emplace_back(item);
        }
        if (m_listObjectPool.empty()) RemoveFromRegistry();
    }

    // Free instances destroyed by someone else are forgotten.
    void DropDead() {
        std::erase_if(m_listObjectPool, [](const engine::Ref<T>& r) { return !r || r->gameObject()->IsDestroying(); });
    }

    std::vector<engine::Ref<T>> m_listObjectPool;
};

}  // namespace game
