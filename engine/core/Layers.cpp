/*
 * Maps layer names to numbers and back through one static table of 32 strings, five of them filled
 * in at first use.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> n = [] {
        std::array<std::string, 32> a;
        a[0] = "Default";
        a[1] = "TransparentFX";
        a[2] = "Ignore Raycast";
        a[4] = "Water";
        a[5] = "UI";
        return a;
    }();
    return n;
}
}  // namespace

// An empty name returns -1; without that test it would match an unnamed slot such as 3.
int Layers::NameToLayer(const std::string& name) {
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer > 31) return "";
    return Names()[static_cast<size_t>(layer)];
}

// Calls for layers 0 to 7 or out of range are ignored.
void Layers::SetName(int layer, const std::string& name) {
    if (layer >= 8 && layer <= 31) Names()[static_cast<size_t>(layer)] = name;
}

uint32_t Layers::Mask(std::initializer_list<const char*> names) {
    uint32_t m = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        // Unknown names add nothing. "Water" and "UI" set bits 4 and 5: 16 + 32 = 48.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace engine
