/*
 * Checks weighted picking by drawing many times and comparing the shares, and checks the threshold
 * sum against values worked out by hand. Both parts also cover degenerate input such as empty or
 * zero weights and a zero-width step.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "game/framework/WeightedRandomUtils.h"

using game::WeightedRandomUtils;

TEST(WeightedRandomUtils, PickIndexReachesEveryUnitOfWeight) {
    // The fixed seed keeps the draws the same from run to run.
    engine::RandomStream rng(7);
    struct Case {
        std::vector<int> weights;
        std::vector<double> share;  // expected share per index
    } cases[] = {
        {{1, 1}, {0.5, 0.5}}, {{3, 1}, {0.75, 0.25}}, {{0, 5}, {0.0, 1.0}}, {{2, 0, 2}, {0.5, 0.0, 0.5}}, {{3}, {1.0}},
    };
    const int draws = 20000;
    for (const auto& c : cases) {
        std::vector<int> hits(c.weights.size(), 0);
        for (int i = 0; i < draws; ++i) {
            int idx = WeightedRandomUtils::PickIndex(c.weights, rng);
            ASSERT_GE(idx, 0);
            ASSERT_LT(idx, static_cast<int>(hits.size()));
            ++hits[static_cast<size_t>(idx)];
        }
        // For a share of 0.5, the standard deviation over 20000 draws is about 0.0035, so 0.02
        // leaves ample room.
        for (size_t i = 0; i < hits.size(); ++i)
            EXPECT_NEAR(hits[i] / static_cast<double>(draws), c.share[i], 0.02) << "index " << i;
    }
    EXPECT_EQ(WeightedRandomUtils::PickIndex({}, rng), 0);
    EXPECT_EQ(WeightedRandomUtils::PickIndex({0, 0}, rng), 0);
    // Totals beyond the 32-bit range neither overflow nor skip the last entry.
    int last = 0;
    // Equal weights should give about 100 of 200, so more than 50 shows that the last entry is
    // reached.
    for (int i = 0; i < 200; ++i) last += WeightedRandomUtils::PickIndex({INT32_MAX, INT32_MAX}, rng);
    EXPECT_GT(last, 50);
}

TEST(WeightedRandomUtils, AccumulateOverThresholds) {
    // Each step adds its amount in proportion to how far x has come: 25 passes two steps and half
    // of the third, 0.25 + 0.25 + 0.125 = 0.625. Past the last threshold the sum stays at 1.
    const std::vector<int> t{10, 20, 30, 40};
    const std::vector<float> a(4, 0.25f);
    struct Case {
        int x;
        float want;
    } cases[] = {{0, 0.0f}, {5, 0.125f}, {10, 0.25f}, {25, 0.625f}, {40, 1.0f}, {45, 1.0f}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(WeightedRandomUtils::AccumulateOverThresholds(c.x, t, a), c.want) << c.x;
    EXPECT_FLOAT_EQ(WeightedRandomUtils::AccumulateOverThresholds(-1, {0, 10}, {0.5f, 0.5f}), 0.0f);  // no 0/0
    EXPECT_FLOAT_EQ(WeightedRandomUtils::AccumulateOverThresholds(15, {10, 20}, {0.5f}), 0.5f);       // short amounts
}
