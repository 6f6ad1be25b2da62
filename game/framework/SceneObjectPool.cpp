#include "game/framework/SceneObjectPool.h"

#include "game/framework/PoolRegistry.h"

namespace game {

SceneObjectPoolBase::SceneObjectPoolBase(std::string path, int baseMin, int baseMax)
    : m_strPathKey(std::move(path)), m_nPoolUserCount(1), m_nBaseMin(baseMin), m_nBaseMax(baseMax) {
    PoolRegistry::EnsureRoot();
    engine::GameObject* holder = engine::GameObject::Create(m_strPathKey);
    holder->transform()->SetParent(PoolRegistry::ObjectPool(), false);
    m_TransParent = holder->transform();
    m_strName = NameOfPath(m_strPathKey);
}

std::string SceneObjectPoolBase::NameOfPath(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void SceneObjectPoolBase::RemoveFromRegistry() {
    if (PoolRegistry::Find(m_strPathKey).get() == this) {
        PoolRegistry::DestroyPool(m_strPathKey);
        return;
    }
    // Not (or no longer) registered: still drop the parent object.
    if (engine::Transform* p = m_TransParent.get()) engine::Destroy(p->gameObject());
    m_TransParent.reset();
}

}  // namespace game
