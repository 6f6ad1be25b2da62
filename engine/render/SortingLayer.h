#pragma once
// Sorting layers: named bands drawn in a fixed order, below the order in layer.
// The built-in order is "Default", "Cover", "Effect", "UI", "UIEffect", "Top";
// a game may define its own list (it must include "Default").

#include <string>
#include <vector>

namespace engine {

class SortingLayer {
public:
    // The drawing rank of a layer (higher draws later); unknown names rank as
    // "Default" and are logged once.
    static int GetLayerValueFromName(const std::string& name);
    static bool Exists(const std::string& name);
    static const std::vector<std::string>& layers();
    // Replaces the list; "Default" is added at the front when missing.
    static void Define(std::vector<std::string> names);
    static void ResetForTests();
};

}  // namespace engine
