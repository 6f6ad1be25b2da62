/*
 * Creates ball pools on demand and fills them at launch. Kinds go through
 * BallFactory::ResolveRandomType first, so a random kind and the kind it resolves to share a pool
 * and a template answer. OnInit goes through the kinds, and ResetPool later passes the reset on to
 * the pools.
 */
#include "game/balls/PoolManager.h"

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/balls/BallFactory.h"
#include "game/framework/ObjectPool.h"

namespace game {

namespace {
constexpr int kColourBallsWarmed = 200;
}

std::string PoolManager::TemplatePath(BallType kind) { return "Prefabs/Ball/" + BallTypeName(kind) + "Ball"; }

bool PoolManager::HasTemplate(BallType kind) {
    const BallType resolved = BallFactory::ResolveRandomType(kind);
    auto it = m_hasTemplate.find(resolved);
    // The asset is looked up once per resolved kind; the stored answer serves later calls,
    // including a false one set by ForgetTemplateForTests.
    if (it == m_hasTemplate.end())
        it = m_hasTemplate.emplace(resolved, engine::Resources::Exists<engine::Prefab>(TemplatePath(resolved))).first;
    return it->second;
}

void PoolManager::ForgetTemplateForTests(BallType kind) { m_hasTemplate[BallFactory::ResolveRandomType(kind)] = false; }

ObjectPool* PoolManager::GetPool(BallType kind) {
    const BallType resolved = BallFactory::ResolveRandomType(kind);
    // An entry whose pool has been destroyed counts as missing and is replaced below.
    if (auto it = ballDict.find(resolved); it != ballDict.end() && it->second) return it->second.get();
    engine::GameObject* holder = engine::GameObject::Create(BallTypeName(resolved));
    holder->transform()->SetParent(transform(), false);
    auto* pool = holder->AddComponent<ObjectPool>();
    pool->PrefabPath = TemplatePath(resolved);
    ballDict[resolved] = pool;
    return pool;
}

void PoolManager::OnInit() {
    std::set<BallType> reported;
    for (BallType kind : AllBallTypes()) {
        if (kind == BallType::None) continue;
        ObjectPool* pool = GetPool(kind);
        if (!HasTemplate(kind)) {
            const BallType resolved = BallFactory::ResolveRandomType(kind);
            // Several kinds can resolve to the same one; the set keeps the warning to one per
            // template.
            if (reported.insert(resolved).second)
                engine::Log::Warning("PoolManager: no ball template " + TemplatePath(resolved) + "; kind " +
                                     BallTypeName(resolved) + " makes no balls");
            continue;
        }
        // Compares the unresolved kind, so just BaseColor itself asks for the large number.
        pool->InitialSize = kind == BallType::BaseColor ? kColourBallsWarmed : 1;
        pool->Initialize();
    }
}

void PoolManager::ResetPool() {
    for (auto& [kind, pool] : ballDict)
        if (pool) pool->Reset();
}

}  // namespace game
