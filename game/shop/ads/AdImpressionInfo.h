#pragma once
// One paid impression: the ad network, its placement and the revenue value.
// The least form the front needs until the analytics hub takes it over.

#include <string>

namespace game {

struct AdImpressionInfo {
    std::string networkName;
    std::string networkPlacement;
    double revenue = 0;
};

}  // namespace game
