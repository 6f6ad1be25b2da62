#pragma once
// Covers laid over a ball, with the values that level files store (14 is unused).

#include <cstdint>
#include <string>

namespace game {

enum class BallCoverType : int32_t {
    None = 0,
    Leaf = 1,
    Bat = 2,
    SwitchOpen = 3,
    SwitchClose = 4,
    Net = 5,
    Snow = 6,
    Elf = 7,
    Spider = 8,
    SpiderWeb = 9,
    InvisibilityOpen = 10,
    InvisibilityClose = 11,
    Ice = 12,
    Lock = 13,
    Lock1 = 15,
    Lock2 = 16,
    Lock3 = 17,
    Lock4 = 18,
    Lock5 = 19,
    DarkCloud = 20,
    Bat2 = 21,
    Grass = 22,
    DarkCloudDevice = 23,
    Chain = 24,
    HelmetOpen = 25,
    HelmetClose = 26,
    Rudder = 27,
    Brid = 28,
    Chain2 = 29,
};

inline constexpr bool IsKnownCoverType(int32_t value) { return value >= 0 && value <= 29 && value != 14; }
// The member name; a value outside the enumeration reads as its number.
std::string BallCoverName(BallCoverType cover);

}  // namespace game
