#pragma once
// The race's activity description: the common activity fields plus the length
// of one player's race.

#include <cstdint>

#include "game/events/ActivityBase.h"

namespace game {

struct VenomRaceConfig : ActivityBase {
    int64_t challengeTime = 0;  // minutes from sign-up; below 1 keeps the race closed

    template <class V> void Fields(V& v) {
        ActivityBase::Fields(v);
        v("challengeTime", challengeTime);
    }
};

}  // namespace game
