#pragma once
// The mediation service's information about one displayed advertisement, as
// the analytics tracker's impression events use it.

#include <string>

namespace game {

struct AdRevenueInfo {
    std::string NetworkName;
    std::string AdFormat;
    std::string AdUnitIdentifier;
    double Revenue = 0;
};

}  // namespace game
