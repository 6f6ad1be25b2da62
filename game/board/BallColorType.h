#pragma once
// Ball colours. Level files store the value; asset names use the member name.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class BallColorType : int32_t {
    Red = 0,
    Yellow = 1,
    Green = 2,
    Blue = 3,
    Purple = 4,
    Color6 = 5,
};

inline constexpr bool IsDefinedColour(int32_t value) { return value >= 0 && value <= 5; }
// "Red" ... "Color6"; a value outside the enumeration reads as its number.
std::string BallColorName(BallColorType colour);
std::optional<BallColorType> BallColorFromName(std::string_view name);

}  // namespace game
