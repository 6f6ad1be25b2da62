#pragma once
// The colour pair of a DoubleColor tile; each name is the two colour names joined by "_".

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "game/board/BallColorType.h"

namespace game {

enum class DoubleColorPairType : int32_t {
    UnKnown = 0,
    Red_Yellow = 1,
    Red_Green = 2,
    Red_Blue = 3,
    Red_Purple = 4,
    Yellow_Green = 5,
    Yellow_Blue = 6,
    Yellow_Purple = 7,
    Green_Blue = 8,
    Green_Purple = 9,
    Blue_Purple = 10,
};

inline constexpr bool IsKnownDoubleColorPair(int32_t value) { return value >= 1 && value <= 10; }
// The member name; a value outside the enumeration reads as its number.
std::string DoubleColorPairName(DoubleColorPairType pair);
// The two colours named by the pair, nothing for UnKnown or an undefined value.
std::optional<std::pair<BallColorType, BallColorType>> DoubleColorPairColours(DoubleColorPairType pair);

}  // namespace game
