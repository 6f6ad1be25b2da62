/*
 * Names covers through a table indexed by their stored value, so each name must stay at its own
 * index.
 */
#include "game/board/BallCoverType.h"

#include <array>

namespace game {

namespace {
// Indexed by value; 14 has no member.
constexpr std::array<const char*, 30> kNames{
    "None",
    "Leaf",
    "Bat",
    "SwitchOpen",
    "SwitchClose",
    "Net",
    "Snow",
    "Elf",
    "Spider",
    "SpiderWeb",
    "InvisibilityOpen",
    "InvisibilityClose",
    "Ice",
    "Lock",
    nullptr,
    "Lock1",
    "Lock2",
    "Lock3",
    "Lock4",
    "Lock5",
    "DarkCloud",
    "Bat2",
    "Grass",
    "DarkCloudDevice",
    "Chain",
    "HelmetOpen",
    "HelmetClose",
    "Rudder",
    "Brid",
    "Chain2",
};
}  // namespace

std::string BallCoverName(BallCoverType cover) {
    auto v = static_cast<int32_t>(cover);
    // The check also keeps 14 from its null entry, which must not become a std::string; 14 reads
    // as "14".
    if (IsKnownCoverType(v)) return kNames[static_cast<std::size_t>(v)];
    return std::to_string(v);
}

}  // namespace game
