#pragma once
// Random integers, shuffles and picks over an engine random stream
// (the default stream unless the caller passes one).

#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {

class CryptoRandom {
public:
    static engine::RandomStream& DefaultStream() { return engine::Random::Stream(engine::RandomStreams::Default); }

    // a when both are equal; otherwise from the smaller (included) to the larger (excluded).
    static int RandomInRange(int a, int b, engine::RandomStream& stream = DefaultStream()) {
        if (a == b) return a;
        return a < b ? stream.Range(a, b) : stream.Range(b, a);
    }

    // Fisher-Yates: every permutation equally likely.
    template <class T> static void Shuffle(std::vector<T>& list, engine::RandomStream& stream = DefaultStream()) {
        int n = static_cast<int>(list.size());
        while (n >= 2) {
            int j = stream.Range(0, n);
            --n;
            using std::swap;
            swap(list[static_cast<size_t>(n)], list[static_cast<size_t>(j)]);
        }
    }

    // A uniformly drawn element. Callers check for an empty list first; an empty
    // one is logged and answered with a default value.
    template <class T> static T PickRandom(const std::vector<T>& list, engine::RandomStream& stream = DefaultStream()) {
        if (list.empty()) {
            engine::Log::Error("CryptoRandom.PickRandom: empty list");
            return T{};
        }
        return list[static_cast<size_t>(stream.Range(0, static_cast<int>(list.size())))];
    }
};

}  // namespace game
