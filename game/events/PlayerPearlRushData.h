#pragma once
// The player's state in the current pearl-rush run.

#include <cstdint>
#include <string>

namespace game {

struct PlayerPearlRushData {
    int32_t multiple = 1;  // score multiplier
    int32_t score = 0;     // pearls of this run
    bool isGet = false;    // the final reward is collected, or there is none to collect
    int64_t seq = 0;       // the player's sequence number in the group
    int64_t groupId = 0;   // 0 while not signed up
    std::string level;     // the group's level label from the sign-up

    // Signed up: a group and its level label.
    bool IsSignedUp() const { return groupId != 0 && !level.empty(); }

    template <class V> void Fields(V& v) {
        v("multiple", multiple);
        v("score", score);
        v("isGet", isGet);
        v("seq", seq);
        v("groupId", groupId);
        v("level", level);
    }
};

}  // namespace game
