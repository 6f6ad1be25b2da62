#include "engine/core/ComponentRegistry.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
std::once_flag g_engineOnce;
}  // namespace

void ComponentRegistry::Register(const std::string& typeName, Factory f) { Table()[typeName] = std::move(f); }

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    auto it = Table().find(typeName);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    return Table().count(typeName) != 0;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::call_once(g_engineOnce, RegisterEngineComponents);
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

// Engine subsystems add their components here as they arrive.
void RegisterEngineComponents() {
    ComponentRegistry::Register<Transform>();
    ComponentRegistry::Register<RectTransform>();
    ComponentRegistry::Register<Camera>();
    ComponentRegistry::Register<SpriteRenderer>();
    ComponentRegistry::Register<TextRenderer>();
    ComponentRegistry::Register<SortingGroup>();
}

}  // namespace engine
