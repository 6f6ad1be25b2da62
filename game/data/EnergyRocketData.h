#pragma once
// The energy rocket: a meter of ten ranks that grows with won levels (saved
// under "EnergyRocketData").

#include <cstdint>

namespace game {

struct EnergyRocketData {
    int32_t RocketRank = 10;    // 0 to 10; a new rocket is full
    bool IsOpendPanel = false;  // the ready panel was shown by the home popups (spelled so; never cleared)
    bool InGame = false;        // a level is in progress

    template <class V> void Fields(V& v) {
        v("RocketRank", RocketRank);
        v("IsOpendPanel", IsOpendPanel);
        v("InGame", InGame);
    }
};

}  // namespace game
