#include "game/framework/PoolRegistry.h"

namespace game {

void PoolRegistry::EnsureRoot() {
    if (s_ObjectPool) return;
    // A root destroyed under us (engine reset) leaves pools whose parents are gone.
    s_mapPoolDict.reset();
    engine::GameObject* root = engine::GameObject::Create(szRootName);
    // Emptied on every scene-state change; the engine's scene loads do not take it.
    engine::DontDestroyOnLoad(root);
    s_ObjectPool = root->transform();
}

std::shared_ptr<SceneObjectPoolBase> PoolRegistry::Find(const std::string& path) {
    if (!s_mapPoolDict) return nullptr;
    for (auto& [key, pool] : *s_mapPoolDict)
        if (key == path) return pool;
    return nullptr;
}

std::vector<std::string> PoolRegistry::PoolPaths() {
    std::vector<std::string> out;
    if (s_mapPoolDict)
        for (auto& [key, pool] : *s_mapPoolDict) out.push_back(key);
    return out;
}

void PoolRegistry::DestroyPool(const std::string& path) {
    if (!s_mapPoolDict) return;
    auto& list = *s_mapPoolDict;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->first != path) continue;
        auto pool = it->second;  // keeps the pool alive while it is being removed
        if (engine::Transform* parent = pool->m_TransParent.get()) engine::Destroy(parent->gameObject());
        pool->m_TransParent.reset();
        list.erase(it);
        return;
    }
}

void PoolRegistry::ClearAll() {
    if (!s_mapPoolDict) return;
    // Each release takes its own entry out of the map: walk a copy.
    std::vector<std::shared_ptr<SceneObjectPoolBase>> pools;
    for (auto& [key, pool] : *s_mapPoolDict) pools.push_back(pool);
    for (auto& pool : pools) pool->ReleaseUsers(true);
    s_mapPoolDict.reset();
    if (engine::Transform* root = s_ObjectPool.get()) engine::Destroy(root->gameObject());
    s_ObjectPool.reset();
}

void PoolRegistry::ResetForTests() {
    s_mapPoolDict.reset();
    s_ObjectPool.reset();
}

}  // namespace game
