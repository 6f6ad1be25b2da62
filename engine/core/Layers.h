#pragma once
// Layer names and numbers (0..31) and masks built from them.

#include <cstdint>
#include <string>

namespace engine {

class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // -1 when the name is unknown.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Games name their own layers (8..31).
    static void SetName(int layer, const std::string& name);
    static uint32_t Mask(std::initializer_list<const char*> names);
};

}  // namespace engine
