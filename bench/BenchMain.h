#pragma once
// What every benchmark program's main does: registers the engine's components
// first, as the game does at start-up, then runs the benchmarks asked for.

#include <benchmark/benchmark.h>

#include "engine/EngineComponents.h"

namespace bench {

inline int RunBenchmarks(int argc, char** argv) {
    engine::RegisterEngineComponents();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

}  // namespace bench
