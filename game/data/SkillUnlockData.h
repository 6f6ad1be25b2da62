#pragma once
// The skills (boosters) the player has unlocked and selected (saved under "SkillData").

#include <cstdint>
#include <vector>

namespace game {

struct SkillUnlockData {
    std::vector<int32_t> UnlockedList;  // item ids
    std::vector<int32_t> SelectedList;

    template <class V> void Fields(V& v) {
        v("UnlockedList", UnlockedList);
        v("SelectedList", SelectedList);
    }
};

}  // namespace game
