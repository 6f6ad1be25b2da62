/*
 * Turns ball colours into names and back through one table indexed by value, so its order must
 * follow the enumeration.
 */
#include "game/board/BallColorType.h"

#include <array>

namespace game {

namespace {
constexpr std::array<const char*, 6> kNames{"Red", "Yellow", "Green", "Blue", "Purple", "Color6"};
}

std::string BallColorName(BallColorType colour) {
    auto v = static_cast<int32_t>(colour);
    if (IsDefinedColour(v)) return kNames[static_cast<std::size_t>(v)];
    return std::to_string(v);
}

std::optional<BallColorType> BallColorFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        // The match is exact: "Green" gives value 2, while "green" or "2" gives nothing.
        if (name == kNames[i]) return static_cast<BallColorType>(i);
    }
    return std::nullopt;
}

}  // namespace game
