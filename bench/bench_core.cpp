// Engine core costs: a frame of many updating objects, prefab copies, settings reopen.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/BenchMain.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/storage/Settings.h"

using namespace engine;

namespace {
// Update is a single float addition, so a frame of many Spinners measures almost only what the
// engine spends per object.
class Spinner : public Component {
    ENGINE_COMPONENT(Spinner)
public:
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};
}  // namespace

static void BM_FrameOf2000UpdatingObjects(benchmark::State& state) {
    Engine::Reset();
    for (int i = 0; i < 2000; ++i) GameObject::Create("o")->AddComponent<Spinner>();
    // This untimed frame takes the work that new objects cause only once, so the loop sees steady
    // frames.
    Engine::Get().Step(0.016f);
    for (auto _ : state) Engine::Get().Step(0.016f);
    Engine::Reset();
}
BENCHMARK(BM_FrameOf2000UpdatingObjects)->Unit(benchmark::kMicrosecond);

static void BM_Instantiate50ObjectPrefab(benchmark::State& state) {
    Engine::Reset();
    Resources::SetRoots({std::string(BUBBLE_ASSETS_DIR) + "/../bench/fixtures"});
    auto prefab = Resources::Load<Prefab>("Prefabs/Big");
    if (!prefab) {
        state.SkipWithError("fixture missing");
        return;
    }
    std::vector<GameObject*> made;
    for (auto _ : state) {
        made.push_back(prefab->Instantiate());
        // Copies pile up to 200 and are then destroyed with the clock stopped, so only Instantiate
        // is timed and the scene stays bounded. No frame is stepped in this loop, hence
        // DestroyImmediate.
        if (made.size() >= 200) {
            state.PauseTiming();
            for (auto* g : made) DestroyImmediate(g);
            made.clear();
            state.ResumeTiming();
        }
    }
    Engine::Reset();
}
BENCHMARK(BM_Instantiate50ObjectPrefab)->Unit(benchmark::kMicrosecond);

static void BM_ReopenSettingsOf1000Keys(benchmark::State& state) {
    std::string dir = std::filesystem::temp_directory_path() / "bench_core_settings";
    // Clears what an interrupted run may have left, so the store holds exactly the 1000 keys
    // written below.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    std::string file = dir + "/settings.sqlite";
    Settings::Open(file);
    for (int i = 0; i < 1000; ++i) Settings::SetString("key" + std::to_string(i), std::string(40, 'x'));
    Settings::Save();
    Settings::Close();
    for (auto _ : state) {
        Settings::Open(file);
        // The last key written (i runs from 0 to 999). Reading it inside the timing makes each
        // round cover open, one lookup and close.
        benchmark::DoNotOptimize(Settings::GetString("key999"));
        Settings::Close();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReopenSettingsOf1000Keys)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
