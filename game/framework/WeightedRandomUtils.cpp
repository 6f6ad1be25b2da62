/*
 * Two stateless single passes: one turns integer weights into a random index, the other turns a
 * value into a partial sum of amounts. A draw touches the stream only when some weight is
 * positive.
 */
#include "game/framework/WeightedRandomUtils.h"

#include <climits>
#include <cstdint>

namespace game {

int WeightedRandomUtils::PickIndex(const std::vector<int>& weights, engine::RandomStream& stream) {
    int64_t total = 0;
    for (int w : weights)
        if (w > 0) total += w;
    if (total <= 0) return 0;

    // r runs over 1 .. total, both included, so the last unit of weight can be drawn.
    int64_t r;
    // Range leaves out its upper end, so total + 1 has to fit an int; larger totals are drawn
    // through a double instead.
    if (total < INT_MAX) {
        r = stream.Range(1, static_cast<int>(total) + 1);
    } else {
        r = 1 + static_cast<int64_t>(stream.NextDouble() * static_cast<double>(total));
        if (r > total) r = total;
    }

    // Weights {2, 0, 3} give total 5: r of 1 or 2 picks index 0, r of 3 to 5 picks index 2.
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        if (weights[i] > 0) running += weights[i];
        if (running >= r) return static_cast<int>(i);
    }
    return 0;
}

float WeightedRandomUtils::AccumulateOverThresholds(int x, const std::vector<int>& thresholds,
                                                    const std::vector<float>& amounts) {
    float sum = 0;
    // Thresholds {10, 20}, amounts {1, 2}, x = 15: the first adds 1, the second 5/10 of 2, so 2.
    for (size_t i = 0; i < thresholds.size(); ++i) {
        const float amount = i < amounts.size() ? amounts[i] : 0.0f;
        if (x < thresholds[i]) {
            const int lo = i == 0 ? 0 : thresholds[i - 1];
            const int64_t span = static_cast<int64_t>(thresholds[i]) - lo;
            if (span <= 0) return sum;  // thresholds out of order: no share to add
            return sum + static_cast<float>(static_cast<int64_t>(x) - lo) / static_cast<float>(span) * amount;
        }
        sum += amount;
    }
    return sum;
}

}  // namespace game
