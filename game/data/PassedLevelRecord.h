#pragma once
// A passed main level with its best stars and score (the list is saved under "PassedLevelData").

#include <cstdint>

namespace game {

struct PassedLevelRecord {
    int32_t ID = 0;     // level number
    int32_t Star = 0;   // best stars 0..3
    int32_t Score = 0;  // best score

    template <class V> void Fields(V& v) {
        v("ID", ID);
        v("Star", Star);
        v("Score", Score);
    }
};

}  // namespace game
