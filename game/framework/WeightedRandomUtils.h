#pragma once
// Weighted index draws and piecewise-linear progress over thresholds.

#include <vector>

#include "engine/core/Random.h"

namespace game {

class WeightedRandomUtils {
public:
    static engine::RandomStream& DefaultStream() { return engine::Random::Stream(engine::RandomStreams::Default); }

    // An index drawn in proportion to its weight; every unit of weight can win.
    // 0 for an empty list or when no weight is positive. Negative weights count as 0.
    static int PickIndex(const std::vector<int>& weights, engine::RandomStream& stream = DefaultStream());

    // Sum of the amounts of the thresholds x has reached, plus the linear share
    // of the first threshold it has not reached.
    static float AccumulateOverThresholds(int x, const std::vector<int>& thresholds, const std::vector<float>& amounts);
};

}  // namespace game
