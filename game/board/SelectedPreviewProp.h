#pragma once
// A booster chosen to take into the next level.

#include <cstdint>

namespace game {

struct SelectedPreviewProp {
    int32_t PropId = 0;
    bool FreeUse = false;
    int32_t PropValue = 0;
};

}  // namespace game
