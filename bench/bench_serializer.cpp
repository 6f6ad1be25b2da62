// Writing and reading back saved records: a record of 200 members and a
// dictionary of 1,000 entries (goal: under 1 ms each).

#include <benchmark/benchmark.h>

#include <cstdint>
#include <map>
#include <string>

#include "bench/BenchMain.h"
#include "game/data/SaveDataSerializer.h"

namespace {

// clang-format off
#define BENCH_F10(p, T, init) \
    X(p##0, T, init) X(p##1, T, init) X(p##2, T, init) X(p##3, T, init) X(p##4, T, init) \
    X(p##5, T, init) X(p##6, T, init) X(p##7, T, init) X(p##8, T, init) X(p##9, T, init)
// 200 members of mixed kinds.
#define BENCH_FIELDS                                                                                   \
    BENCH_F10(intA, int, 123456) BENCH_F10(intB, int, -42) BENCH_F10(intC, int, 7)                     \
    BENCH_F10(intD, int, 99999) BENCH_F10(longA, int64_t, 1767225600123) BENCH_F10(longB, int64_t, 5) \
    BENCH_F10(dblA, double, 0.125) BENCH_F10(dblB, double, 3.0) BENCH_F10(dblC, double, 1.0 / 3)       \
    BENCH_F10(fltA, float, 0.1f) BENCH_F10(fltB, float, 2.5f) BENCH_F10(txtA, std::string, "Unknown")  \
    BENCH_F10(txtB, std::string, "\xE9\x87\x91\xE5\xB8\x81") BENCH_F10(txtC, std::string, "level_100") \
    BENCH_F10(flgA, bool, true) BENCH_F10(flgB, bool, false) BENCH_F10(intE, int, 0)                   \
    BENCH_F10(intF, int, 1) BENCH_F10(longC, int64_t, -1) BENCH_F10(dblD, double, 1e20)
// clang-format on

struct BigRecord {
// BENCH_FIELDS is expanded twice, each time with its own X, so the members and what Fields visits
// come from one list. Here an entry becomes a member with its default: the group intA gives intA0
// to intA9, each starting at 123456, and 20 groups of ten make the 200.
#define X(name, T, init) T name = init;
    BENCH_FIELDS
#undef X
    template <class V> void Fields(V& v) {
// Now an entry becomes a visitor call and T and init go unused: intA0 turns into v("intA0",
// intA0). The member names are therefore the names handed to the serializer.
#define X(name, T, init) v(#name, name);
        BENCH_FIELDS
#undef X
    }
};

// Keys step by 7, so none repeats and the map really holds 1,000 entries: i = 0 gives 10001 -> 0,
// i = 999 gives 16994 -> 30969.
std::map<int64_t, int64_t> Props() {
    std::map<int64_t, int64_t> m;
    for (int64_t i = 0; i < 1000; ++i) m[10001 + i * 7] = i * 31;
    return m;
}

void BM_WriteRecord200(benchmark::State& state) {
    BigRecord r;
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveDataSerializer::ToJson(r));
}
BENCHMARK(BM_WriteRecord200)->Unit(benchmark::kMicrosecond);

void BM_ReadRecord200(benchmark::State& state) {
    // Written once before the loop, so only the reading is timed.
    const std::string text = game::SaveDataSerializer::ToJson(BigRecord{});
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveDataSerializer::FromJson<BigRecord>(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadRecord200)->Unit(benchmark::kMicrosecond);

void BM_WriteDictionary1000(benchmark::State& state) {
    const auto m = Props();
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveDataSerializer::ToJson(m));
}
BENCHMARK(BM_WriteDictionary1000)->Unit(benchmark::kMicrosecond);

void BM_ReadDictionary1000(benchmark::State& state) {
    const std::string text = game::SaveDataSerializer::ToJson(Props());
    // The parsed result is a temporary, so destroying it counts in the time as well as building
    // it.
    for (auto _ : state) benchmark::DoNotOptimize(game::SaveDataSerializer::FromJson<std::map<int64_t, int64_t>>(text));
    state.SetLabel(std::to_string(text.size()) + " bytes");
}
BENCHMARK(BM_ReadDictionary1000)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
