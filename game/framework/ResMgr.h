#pragma once
// Loads assets from the built-in resources by path. Loading a scene object
// (GameObject) gives a new instance of it in the scene; any other asset type
// gives the asset itself. Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/run/Coroutine.h"
#include "game/framework/MonoSingleton.h"

namespace game {

class ResMgr : public MonoSingleton<ResMgr> {
    ENGINE_COMPONENT(ResMgr)
public:
    // Load<GameObject>: a new instance at the scene root, or nothing.
    // Load<SomeAsset>: the asset, or nothing. A missing asset is logged once per path.
    template <class T> auto Load(const std::string& path) {
        if constexpr (std::is_same_v<T, engine::GameObject>) {
            return InstantiatePrefab(path);
        } else {
            static_assert(std::is_base_of_v<engine::Asset, T>, "ResMgr loads scene objects and assets");
            return engine::Resources::Load<T>(path);
        }
    }

    // Loads in a later frame on this object; the callback (if any) gets the
    // asset, or nothing when the path holds no T. No instance is made.
    template <class T> void LoadAsyn(const std::string& path, std::function<void(std::shared_ptr<T>)> callback) {
        static_assert(std::is_base_of_v<engine::Asset, T>, "ResMgr loads assets asynchronously");
        auto request = engine::Resources::LoadAsync<T>(path);
        StartCoroutine(WaitForLoad<T>(request, std::move(callback)));
    }

    void UnloadAsset(const std::shared_ptr<engine::Asset>& asset);
    // Drops the cached assets; whatever is still held elsewhere stays alive.
    void UnloadUnusedAssets();

private:
    engine::GameObject* InstantiatePrefab(const std::string& path);

    template <class T> static engine::Coroutine WaitForLoad(std::shared_ptr<engine::ResourceRequest<T>> request,
                                                            std::function<void(std::shared_ptr<T>)> callback) {
        // A plain frame loop: a capturing predicate in WaitUntil is freed twice under GCC 12.
        while (!request->isDone) co_await engine::NextFrame();
        if (callback) callback(request->asset);
    }
};

}  // namespace game
