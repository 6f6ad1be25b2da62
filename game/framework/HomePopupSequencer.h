#pragma once
// The queue of automatic home popups. Only its popup budget stands so far: the
// once-per-run offers (wheel, piggy bank, mega sale, purchase streak, remove
// ads) answer false once the sequence has shown its budget of them.

#include <cstdint>

namespace game {

class HomePopupSequencer {
public:
    // Set to 0 when the sequence starts; +1 for each budgeted popup it shows.
    static inline int32_t m_nTotalPopWindow = 0;
    static inline int32_t nMaxPopWinwodCount = 1;  // spelled so

    static bool IsPopBudgetUsedUp() { return m_nTotalPopWindow >= nMaxPopWinwodCount; }
};

}  // namespace game
