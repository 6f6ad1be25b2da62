#pragma once
// One paid advertisement impression as the ad front hands it on.

#include <string>

namespace game {

struct AdImpressionInfo {
    std::string NetworkName;
    std::string AdFormat;
    std::string AdUnitIdentifier;
    double Revenue = 0;
};

}  // namespace game
