#pragma once
// Where the start-up calls the live events, which sit above it: a main-line
// level's start and the race's joined state. The live events fill these in
// when the game registers its parts (RegisterGameComponents); left empty,
// nothing runs. Main thread only.

#include <functional>

namespace game::LiveEventHooks {

inline std::function<void()> onMainLineLevelStart;
// Whether the player has joined the current race (false while unset).
inline std::function<bool()> isVenomRaceJoined;

inline void Run(const std::function<void()>& hook) {
    if (hook) hook();
}

}  // namespace game::LiveEventHooks
