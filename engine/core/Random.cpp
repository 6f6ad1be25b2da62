/*
 * Hands out named random streams, each seeded with the master seed XORed with a hash of its name,
 * so draws in one stream never shift another's. Stream creates them on first use. The mutex guards
 * the map and the master seed but not the draws, so threads must not draw from one stream at the
 * same time.
 */
#include "engine/core/Random.h"

#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t HashName(std::string_view name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}
struct Streams {
    std::mutex mu;
    uint64_t master = 20261230;
    std::map<std::string, std::unique_ptr<RandomStream>, std::less<>> streams;
};
Streams& S() {
    static Streams s;
    return s;
}
}  // namespace

void RandomStream::Seed(uint64_t seed) {
    uint64_t x = seed;
    m_s[0] = SplitMix(x);
    m_s[1] = SplitMix(x);
    // An all-zero state would make NextUInt return zero forever.
    if (m_s[0] == 0 && m_s[1] == 0) m_s[1] = 1;
}

uint32_t RandomStream::NextUInt() {
    // xorshift128+
    uint64_t s1 = m_s[0];
    const uint64_t s0 = m_s[1];
    m_s[0] = s0;
    s1 ^= s1 << 23;
    m_s[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<uint32_t>((m_s[1] + s0) >> 32);
}

// Keeps 23 bits and divides by their maximum, so 1 is reachable.
float RandomStream::value() { return static_cast<float>(NextUInt() & 0x7FFFFF) / static_cast<float>(0x7FFFFF); }

double RandomStream::NextDouble() { return static_cast<double>(NextUInt()) / 4294967296.0; }

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, as the span from INT_MIN to INT_MAX overflows an int. For Range(3, 7) the
    // span is 4, and a draw of 10 gives 3 + 2 = 5.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(NextUInt() % span));
}

float RandomStream::Range(float a, float b) { return a + (b - a) * value(); }

RandomStream& Random::Stream(std::string_view name) {
    auto& s = S();
    std::lock_guard lk(s.mu);
    auto it = s.streams.find(name);
    if (it == s.streams.end()) {
        it = s.streams.emplace(std::string(name), std::make_unique<RandomStream>(s.master ^ HashName(name))).first;
    }
    return *it->second;
}

void Random::SetMasterSeed(uint64_t seed) {
    auto& s = S();
    std::lock_guard lk(s.mu);
    s.master = seed;
    // Reseeds in place, so references from Stream stay valid.
    for (auto& [name, stream] : s.streams) stream->Seed(seed ^ HashName(name));
}

uint64_t Random::MasterSeed() {
    std::lock_guard lk(S().mu);
    return S().master;
}

}  // namespace engine
