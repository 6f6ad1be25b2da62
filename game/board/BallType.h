#pragma once
// Ball kinds, with the values that level files store.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class BallType : int32_t {
    None = 0,
    BaseColor = 1,
    Thunderbolt = 10,
    Gem = 11,
    RandomGem = 12,
    Stone = 17,
    Pot = 18,
    Cloud = 19,
    Arrows = 34,
    WhiteBubble2 = 41,
    WhiteBubble = 42,
    MagicBottle = 43,
    Bangalore = 44,
    RandomColor = 50,
    BlackHole = 60,
    ChangeBlackHole = 61,
    ColorBottle = 70,
    RandomColorBottle = 71,
    DoubleColor = 80,
    DoubleColor2 = 81,
    Balloon = 90,
    Add = 94,
    ChangeColor = 95,
    Question = 96,
    Pockets = 97,
    Candle = 98,
    Gravity = 99,
    Animal = 100,
    Wood = 101,
    Key = 110,
    Lamp = 121,
    AirBubble = 125,
    Rune = 126,
    DragonBaby = 127,
    Slime = 128,
    RandomDragonBaby = 129,
    AddOrSub = 130,
    ChangeAdd = 131,
    TimedBomb = 132,
    Lava = 133,
    Snowman = 134,
    Snowball = 135,
    RandomSkill = 136,
    Firework = 137,
    Elfball = 138,
    RandomElfball = 139,
    Sub = 140,
    Unknown = 998,
    Placeholder = 999,
};

// Every member in ascending order of value.
std::span<const BallType> AllBallTypes();
bool IsKnownBallType(int32_t value);
// The member name ("BaseColor"); a value that names no member reads as its number.
std::string BallTypeName(BallType type);
std::optional<BallType> BallTypeFromName(std::string_view name);

}  // namespace game
