#pragma once
// The front door of the scene-object pools: one SceneObjectPool<T> per asset
// path, made on first request, all under one root object. The game controller
// empties it on every scene-state change. Main thread only.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/framework/SceneObjectPool.h"

namespace game {

class PoolRegistry {
public:
    // "PoolManager" followed by 19 tildes.
    static constexpr const char* szRootName = "PoolManager~~~~~~~~~~~~~~~~~~~";

    // An active instance of the asset at the path, under its pool's parent; the
    // caller reparents and places it. The first request for a path fixes its
    // base numbers. Nothing for an empty path.
    template <class T> static T* Spawn(const std::string& path, int baseMin, int baseMax) {
        auto pool = PoolFor<T>(path, baseMin, baseMax);
        return pool ? pool->Spawn() : nullptr;
    }

    // Creates (and fills) the pool of the path when it is missing.
    template <class T> static void CreatePool(const std::string& path, int baseMin, int baseMax) {
        PoolFor<T>(path, baseMin, baseMax);
    }

    // Back to the pool whose name equals the instance's object name (the first
    // registered one); destroyed when no pool matches or the registry is empty.
    template <class T> static void Despawn(T* item) {
        if (!s_mapPoolDict) {
            DestroyObject(item);
            return;
        }
        if (!item) return;
        const std::string& name = item->gameObject()->name();
        for (auto& [path, pool] : *s_mapPoolDict) {
            if (pool->poolName() != name) continue;
            if (auto* typed = dynamic_cast<SceneObjectPool<T>*>(pool.get())) {
                auto keep = pool;
                typed->Despawn(item);
                return;
            }
            break;
        }
        DestroyObject(item);
    }

    // Back to the pool of that path; destroyed when there is none.
    template <class T> static void Despawn(T* item, const std::string& path) {
        if (!item) return;
        item->gameObject()->SetActive(false);
        auto pool = Find(path);
        auto* typed = pool ? dynamic_cast<SceneObjectPool<T>*>(pool.get()) : nullptr;
        if (!typed) {
            DestroyObject(item);
            return;
        }
        typed->Despawn(item);
    }

    template <class T> static void DestroyObject(T* item) {
        if (item) engine::Destroy(item->gameObject());
    }

    // Removes one pool and destroys its parent object (with its free instances).
    static void DestroyPool(const std::string& path);
    // Empties every pool and the registry and destroys the root object.
    static void ClearAll();

    // Inspection.
    static bool IsEmpty() { return !s_mapPoolDict; }
    static std::shared_ptr<SceneObjectPoolBase> Find(const std::string& path);
    static std::vector<std::string> PoolPaths();
    static engine::Transform* ObjectPool() { return s_ObjectPool.get(); }

    // Tests only: forgets everything without destroying (the engine reset did).
    static void ResetForTests();

private:
    friend class SceneObjectPoolBase;
    using PoolList = std::vector<std::pair<std::string, std::shared_ptr<SceneObjectPoolBase>>>;

    template <class T>
    static std::shared_ptr<SceneObjectPool<T>> PoolFor(const std::string& path, int baseMin, int baseMax) {
        if (path.empty()) return nullptr;
        EnsureRoot();
        if (!s_mapPoolDict) s_mapPoolDict = std::make_unique<PoolList>();
        if (auto existing = Find(path)) {
            auto typed = std::dynamic_pointer_cast<SceneObjectPool<T>>(existing);
            if (!typed) engine::Log::Error("PoolRegistry: the pool of " + path + " holds another type");
            return typed;
        }
        auto pool = std::make_shared<SceneObjectPool<T>>(path, baseMin, baseMax);
        s_mapPoolDict->emplace_back(path, pool);
        pool->Fill();
        return pool;
    }

    static void EnsureRoot();

    // Insertion order is kept: instances are matched to pools in registry order.
    static inline std::unique_ptr<PoolList> s_mapPoolDict;
    static inline engine::Ref<engine::Transform> s_ObjectPool;
};

}  // namespace game
