/*
 * Turns a colour pair into its name and splits that name back into its two colours, so the name
 * table serves both directions.
 */
#include "game/board/DoubleColorPairType.h"

#include <array>

#include "engine/core/Format.h"

namespace game {

namespace {
constexpr std::array<const char*, 11> kNames{
    "UnKnown",     "Red_Yellow",    "Red_Green",  "Red_Blue",     "Red_Purple",  "Yellow_Green",
    "Yellow_Blue", "Yellow_Purple", "Green_Blue", "Green_Purple", "Blue_Purple",
};
}

std::string DoubleColorPairName(DoubleColorPairType pair) {
    auto v = static_cast<int32_t>(pair);
    if (v >= 0 && v <= 10) return kNames[static_cast<std::size_t>(v)];
    return std::to_string(v);
}

std::optional<std::pair<BallColorType, BallColorType>> DoubleColorPairColours(DoubleColorPairType pair) {
    // Read from the name, as level preparation always has.
    auto parts = engine::Split(DoubleColorPairName(pair), '_');
    // UnKnown has no underscore, and a value outside the table, such as 12, reads as "12", so both
    // give one part and end here.
    if (parts.size() != 2) return std::nullopt;
    auto a = BallColorFromName(parts[0]);
    auto b = BallColorFromName(parts[1]);
    if (!a || !b) return std::nullopt;
    return std::make_pair(*a, *b);
}

}  // namespace game
