/*
 * Answers which ball kinds exist and converts them to and from their names. The stored values have
 * wide gaps, so a table of value and name pairs is searched from the front instead of being
 * indexed. The list of values is derived from that same table, which keeps the two in step.
 */
#include "game/board/BallType.h"

#include <array>
#include <utility>

namespace game {

namespace {
using enum BallType;
// The size must equal the number of entries: a larger one would leave pairs with a null name at
// the end, and the name search would read them. The entries stay in ascending order, which
// AllBallTypes promises.
constexpr std::array<std::pair<BallType, const char*>, 49> kNames{{
    {None, "None"},
    {BaseColor, "BaseColor"},
    {Thunderbolt, "Thunderbolt"},
    {Gem, "Gem"},
    {RandomGem, "RandomGem"},
    {Stone, "Stone"},
    {Pot, "Pot"},
    {Cloud, "Cloud"},
    {Arrows, "Arrows"},
    {WhiteBubble2, "WhiteBubble2"},
    {WhiteBubble, "WhiteBubble"},
    {MagicBottle, "MagicBottle"},
    {Bangalore, "Bangalore"},
    {RandomColor, "RandomColor"},
    {BlackHole, "BlackHole"},
    {ChangeBlackHole, "ChangeBlackHole"},
    {ColorBottle, "ColorBottle"},
    {RandomColorBottle, "RandomColorBottle"},
    {DoubleColor, "DoubleColor"},
    {DoubleColor2, "DoubleColor2"},
    {Balloon, "Balloon"},
    {Add, "Add"},
    {ChangeColor, "ChangeColor"},
    {Question, "Question"},
    {Pockets, "Pockets"},
    {Candle, "Candle"},
    {Gravity, "Gravity"},
    {Animal, "Animal"},
    {Wood, "Wood"},
    {Key, "Key"},
    {Lamp, "Lamp"},
    {AirBubble, "AirBubble"},
    {Rune, "Rune"},
    {DragonBaby, "DragonBaby"},
    {Slime, "Slime"},
    {RandomDragonBaby, "RandomDragonBaby"},
    {AddOrSub, "AddOrSub"},
    {ChangeAdd, "ChangeAdd"},
    {TimedBomb, "TimedBomb"},
    {Lava, "Lava"},
    {Snowman, "Snowman"},
    {Snowball, "Snowball"},
    {RandomSkill, "RandomSkill"},
    {Firework, "Firework"},
    {Elfball, "Elfball"},
    {RandomElfball, "RandomElfball"},
    {Sub, "Sub"},
    {Unknown, "Unknown"},
    {Placeholder, "Placeholder"},
}};

// Runs at compile time, so the list exists before any other static object can ask for it.
constexpr std::array<BallType, kNames.size()> MakeValues() {
    std::array<BallType, kNames.size()> v{};
    for (std::size_t i = 0; i < kNames.size(); ++i) v[i] = kNames[i].first;
    return v;
}
constexpr auto kValues = MakeValues();
}  // namespace

// The span views static storage and stays valid for the whole run.
std::span<const BallType> AllBallTypes() { return kValues; }

bool IsKnownBallType(int32_t value) {
    for (auto v : kValues) {
        // Gaps are refused: 10 is known, 13 is not.
        if (static_cast<int32_t>(v) == value) return true;
    }
    return false;
}

std::string BallTypeName(BallType type) {
    for (const auto& [v, name] : kNames) {
        if (v == type) return name;
    }
    return std::to_string(static_cast<int32_t>(type));
}

std::optional<BallType> BallTypeFromName(std::string_view name) {
    for (const auto& [v, n] : kNames) {
        // Exact match; the number text that BallTypeName gives for an unknown value finds nothing
        // here.
        if (name == n) return v;
    }
    return std::nullopt;
}

}  // namespace game
