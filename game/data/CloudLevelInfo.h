#pragma once
// A level whose newer content the server delivered and the device keeps as a
// file (the list is saved under "CloudLevelData").

#include <cstdint>

namespace game {

struct CloudLevelInfo {
    int32_t Id = 0;           // level number
    int32_t Ver = 0;          // content version
    int32_t Diff = 0;         // difficulty
    int64_t gameVersion = 0;  // the app version code up to which the content applies

    template <class V> void Fields(V& v) {
        v("Id", Id);
        v("Ver", Ver);
        v("Diff", Diff);
        v("gameVersion", gameVersion);
    }
};

}  // namespace game
