#pragma once
// Seedable random streams. Gameplay and cosmetic draws use separate named
// streams so a seed and an input script replay a level exactly.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class RandomStream {
public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // [0, 1], both ends included.
    float value();
    // Integers include min and exclude max; max <= min gives min.
    int Range(int minInclusive, int maxExclusive);
    // Floats include both ends.
    float Range(float minInclusive, float maxInclusive);
    double NextDouble();  // [0, 1)

private:
    uint64_t m_s[2] = {0, 0};
};

namespace RandomStreams {
inline constexpr std::string_view Default = "default";
inline constexpr std::string_view Gameplay = "gameplay";
inline constexpr std::string_view Cosmetic = "cosmetic";
}  // namespace RandomStreams

class Random {
public:
    // A stream derived from the master seed and its name; created on first use.
    static RandomStream& Stream(std::string_view name);
    // Reseeds every stream (existing and future) from this seed.
    static void SetMasterSeed(uint64_t seed);
    static uint64_t MasterSeed();

    // The default stream, engine-style.
    static int Range(int minInclusive, int maxExclusive) {
        return Stream(RandomStreams::Default).Range(minInclusive, maxExclusive);
    }
    static float Range(float a, float b) { return Stream(RandomStreams::Default).Range(a, b); }
    static float value() { return Stream(RandomStreams::Default).value(); }
};

}  // namespace engine
