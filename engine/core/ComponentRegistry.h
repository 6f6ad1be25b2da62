#pragma once
// Creates components by type name, so prefab and scene files can name engine
// and game components alike. Each layer registers its own from one list at its
// top (engine/EngineComponents.h, the game's own) before the first file is read.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static void Register(const std::string& typeName, Factory f);
    template <typename T> static void Register() {
        Register(T::StaticTypeName(), [] { return std::unique_ptr<Component>(new T()); });
    }
    static std::unique_ptr<Component> Create(const std::string& typeName);
    static bool IsRegistered(const std::string& typeName);
    static std::vector<std::string> Names();
};

}  // namespace engine
