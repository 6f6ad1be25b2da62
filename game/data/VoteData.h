#pragma once
// The rate-the-game popup's record (saved under "VoteData").

#include <cstdint>

namespace game {

struct VoteData {
    bool m_bVoted = false;         // the player has rated
    int32_t m_nOpenVoteCount = 0;  // how often the popup was shown

    template <class V> void Fields(V& v) {
        v("m_bVoted", m_bVoted);
        v("m_nOpenVoteCount", m_nOpenVoteCount);
    }
};

}  // namespace game
