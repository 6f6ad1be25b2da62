#pragma once
// A placement record; no flow consults it.

#include <cstdint>
#include <string>

namespace game {

struct AdPlacementInfo {
    std::string Name;
    std::string PlacementId;
    int32_t Count = 0;
    int32_t PlayCount = 0;
    int32_t Order = 0;
};

}  // namespace game
