/*
 * Maps type names to factories in a table built on first use, so registration does not depend on
 * the order in which static objects are set up.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

namespace engine {

namespace {
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> t;
    return t;
}
}  // namespace

// A second registration under the same name replaces the first.
void ComponentRegistry::Register(const std::string& typeName, Factory f) { Table()[typeName] = std::move(f); }

// An unknown name gives null, which callers have to check.
std::unique_ptr<Component> ComponentRegistry::Create(const std::string& typeName) {
    auto it = Table().find(typeName);
    if (it == Table().end()) return nullptr;
    return it->second();
}

bool ComponentRegistry::IsRegistered(const std::string& typeName) { return Table().count(typeName) != 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

}  // namespace engine
