#pragma once
// In-place shuffle over one shared generator of its own, apart from the
// draws of CryptoRandom.

#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace game {

class ListShuffle {
public:
    static constexpr std::string_view kStreamName = "ListShuffle";
    static engine::RandomStream& Rng() { return engine::Random::Stream(kStreamName); }

    template <class T> static void Shuffle(std::vector<T>& list, engine::RandomStream& rng = Rng()) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            int k = rng.Range(0, n);  // 0 .. n-1
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(k)], list[static_cast<size_t>(n)]);
        }
    }
};

}  // namespace game
