#pragma once
// A random position in an enumeration's list of values. Callers use it as the
// value itself, which holds for enumerations numbered 0, 1, 2 ... in order.

#include "engine/core/Random.h"

namespace game {

class EnumRandom {
public:
    static engine::RandomStream& DefaultStream() { return engine::Random::Stream(engine::RandomStreams::Default); }

    // From 0 (included) to valueCount (excluded).
    static int RandomValueIndex(int valueCount, engine::RandomStream& stream = DefaultStream()) {
        return stream.Range(0, valueCount);
    }
    // From min (included) to valueCount (excluded).
    static int RandomValueIndex(int min, int valueCount, engine::RandomStream& stream = DefaultStream()) {
        return stream.Range(min, valueCount);
    }
    template <class E> static E RandomValue(int valueCount, engine::RandomStream& stream = DefaultStream()) {
        return static_cast<E>(RandomValueIndex(valueCount, stream));
    }
};

}  // namespace game
