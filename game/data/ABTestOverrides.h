#pragma once
// Changes to the A/B-test row in memory only, for the debug tools; the next
// configuration load replaces them.

#include <cstdint>

namespace game {

class ABTestOverrides {
public:
    // Appends ",level" to UseMap50000 (offset 50000) or UseMap60000 (offset 60000).
    static void AppendLevelMap(int32_t offset, int32_t level);
};

}  // namespace game
