#pragma once
// Loads assets from the built-in resources by path and makes scene instances of
// prefabs. The pools create every instance through it; configuration and panel
// code use it directly. Main thread only.

#include <memory>
#include <string>
#include <type_traits>

#include "engine/assets/Prefab.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace game {

class SceneObjectLoader {
public:
    static constexpr const char* szLoadFailed = "加载预制体失败：";

    // An asset (text, JSON, prefab...) at the path, or nothing.
    template <class T, std::enable_if_t<std::is_base_of_v<engine::Asset, T>, int> = 0>
    static std::shared_ptr<T> Load(const std::string& path) {
        return engine::Resources::Load<T>(path);
    }

    // The component T on the root of the prefab at the path (the template, never
    // alive in a scene), or nothing.
    template <class T, std::enable_if_t<std::is_base_of_v<engine::Component, T>, int> = 0>
    static const T* Load(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab || !prefab->templateRoot()) return nullptr;
        return prefab->templateRoot()->GetComponent<T>();
    }

    // A copy of a loaded template (or of a live instance) as a new scene object.
    template <class T> static T* Instantiate(const T* original) {
        if (!original) return nullptr;
        engine::GameObject* copy = engine::Instantiate(original->gameObject(), nullptr, false);
        return copy ? copy->template GetComponent<T>() : nullptr;
    }

    // A new instance of the prefab at the path; nothing (and an error line) when
    // the prefab or its T component is missing.
    template <class T> static T* LoadAndInstantiate(const std::string& path) {
        const T* original = Load<T>(path);
        if (!original) {
            engine::Log::Error(std::string(szLoadFailed) + path);
            return nullptr;
        }
        return Instantiate<T>(original);
    }
};

}  // namespace game
