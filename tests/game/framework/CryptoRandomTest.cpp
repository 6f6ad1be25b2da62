/*
 * Exercises the random helpers with seeded streams, so that a run can be repeated, and then two
 * small helpers for lists and UI images. The random cases check the bounds of integer ranges and
 * compare two shuffle implementations by counting how often each order of three items turns up.
 * There is no fixture, so the one case that creates a scene object resets the engine itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/Image.h"
#include "game/framework/CryptoRandom.h"
#include "game/framework/EnumRandom.h"
#include "game/framework/ListExtensions.h"
#include "game/framework/ListShuffle.h"
#include "game/framework/UIFluentHelper.h"

using game::CryptoRandom;
using game::ListShuffle;

TEST(CryptoRandom, RangesExcludeTheLargerBound) {
    engine::RandomStream rng(3);
    EXPECT_EQ(CryptoRandom::RandomInRange(5, 5, rng), 5);
    std::map<int, int> seen;
    for (int i = 0; i < 400; ++i) {
        // The bounds may come in either order: (5, 1) and (1, 5) both draw from 1 to 4. Equal
        // bounds, as above, simply return that value.
        ++seen[CryptoRandom::RandomInRange(5, 1, rng)];
        ++seen[CryptoRandom::RandomInRange(1, 5, rng)];
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen.begin()->first, 1);
    EXPECT_EQ(seen.rbegin()->first, 4);
    for (int i = 0; i < 100; ++i) {
        int v = game::EnumRandom::RandomValueIndex(2, 5, rng);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
    }
    EXPECT_EQ(CryptoRandom::PickRandom(std::vector<int>{9}, rng), 9);
    // An empty list gives the element type's default value, here 0, instead of failing.
    EXPECT_EQ(CryptoRandom::PickRandom(std::vector<int>{}, rng), 0);
}

TEST(CryptoRandom, BothShufflesAreUniform) {
    engine::RandomStream rng(11);
    const int runs = 12000;
    std::map<std::vector<int>, int> a, b;
    for (int i = 0; i < runs; ++i) {
        std::vector<int> x{1, 2, 3}, y{1, 2, 3};
        CryptoRandom::Shuffle(x, rng);
        ListShuffle::Shuffle(y, rng);
        ++a[x];
        ++b[y];
    }
    // The loops below visit only orders that occurred, so a missing one has to be caught here.
    ASSERT_EQ(a.size(), 6u);
    ASSERT_EQ(b.size(), 6u);
    // Each of the 6 orders is expected 2000 times in 12000 runs; 0.02 allows a drift of 240 either
    // way.
    for (auto& [perm, n] : a) EXPECT_NEAR(n / static_cast<double>(runs), 1.0 / 6, 0.02);
    for (auto& [perm, n] : b) EXPECT_NEAR(n / static_cast<double>(runs), 1.0 / 6, 0.02);
    std::vector<int> one{4};
    CryptoRandom::Shuffle(one, rng);
    ListShuffle::Shuffle(one);
    EXPECT_EQ(one, std::vector<int>{4});
}

TEST(ListExtensions, AddIfNotNullSkipsOnlyNullPointers) {
    int x = 1;
    std::vector<int*> ptrs;
    game::ListExtensions::AddIfNotNull(ptrs, nullptr);
    game::ListExtensions::AddIfNotNull(ptrs, &x);
    EXPECT_EQ(ptrs, std::vector<int*>{&x});
    std::vector<engine::Vector2Int> cells;
    // A zero vector is a value, not a pointer, so it is added.
    game::ListExtensions::AddIfNotNull(cells, engine::Vector2Int{});
    EXPECT_EQ(cells.size(), 1u);
    std::vector<std::shared_ptr<int>> shared;
    game::ListExtensions::AddIfNotNull(shared, std::shared_ptr<int>());
    EXPECT_TRUE(shared.empty());
}

TEST(UIFluentHelper, SetAlphaKeepsTheColourAndChains) {
    auto* image = engine::GameObject::Create("Icon")->AddComponent<engine::Image>();
    image->SetColor({0.2f, 0.4f, 0.6f, 0.8f});
    engine::Image* same = game::UIFluentHelper::SetAlpha(image, 0.0f);
    EXPECT_EQ(same, image);
    EXPECT_EQ(image->color(), (engine::Color{0.2f, 0.4f, 0.6f, 0.0f}));
    EXPECT_EQ(game::UIFluentHelper::SetAlpha(image, 1.0f)->color().a, 1.0f);
    // Removes the object made above so that it does not reach later tests.
    engine::Engine::Reset();
}
