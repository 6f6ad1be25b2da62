#include "game/framework/ResMgr.h"

namespace game {

engine::GameObject* ResMgr::InstantiatePrefab(const std::string& path) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);
    return prefab ? prefab->Instantiate(nullptr, false) : nullptr;
}

void ResMgr::UnloadAsset(const std::shared_ptr<engine::Asset>& asset) {
    if (asset) engine::Resources::Unload(asset->path());
}

void ResMgr::UnloadUnusedAssets() { engine::Resources::UnloadAll(); }

}  // namespace game
