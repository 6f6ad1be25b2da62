// Asset packages. Goals, on one core:
//   SHA-256 checking at 200 MB/s or more;
//   a 20 MB package of 200 files installed from a loopback HTTPS host in under 2 s,
//   the main thread spending under 1 ms a frame meanwhile (its CPU time per frame,
//   frames paced at 60 Hz; the host keeps connections open as a content host does);
//   a prefab out of an installed package loading within twice the built-in time.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include <time.h>

#include "bench/BenchMain.h"
#include "engine/assets/AssetPackages.h"
#include "engine/assets/PackageBuilder.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/run/MainThread.h"
#include "game/GameComponents.h"
#include "game/startup/BundleDecryptStream.h"
#include "game/startup/PackageDecryptionServices.h"
#include "support/PackageHost.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

// Times hashing, a full package install over loopback HTTPS, and a prefab loaded from a package
// against the same prefab as a plain file. The packages are built on the spot by BuildPackage, in
// temporary folders named after the process id and emptied before use, so leftovers of an earlier
// run cannot be measured. Package operations move forward while the benchmark itself calls
// Engine::Step, which it repeats until the operation reports that it is done. main binds the main
// thread and sets the log level and data path before the first benchmark.
fs::path BenchFolder(const char* name) {
    fs::path dir = fs::temp_directory_path() / ("bubble-bench-packages-" + std::to_string(getpid()) + "-" + name);
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// CPU time of the calling thread: what the main thread spends, whoever else runs.
double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    // Seconds and nanoseconds are both turned into milliseconds: 2 s and 500000 ns give 2000.5.
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

std::string RandomBytes(size_t n, uint32_t seed) {
    // A fixed seed gives the same bytes in each run, so results can be compared between runs. Each
    // generator call supplies one byte, its low eight bits.
    std::mt19937 rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng());
    return out;
}

void BM_Sha256(benchmark::State& state) {
    const std::string data = RandomBytes(16 << 20, 1);
    for (auto _ : state) benchmark::DoNotOptimize(engine::Sha256::OfBytes(data));
    // The total over all passes, 16 MiB each, from which the library works out the bytes per
    // second to hold against the goal.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
    state.counters["goal_MB_per_s"] = 200;
}
BENCHMARK(BM_Sha256)->Unit(benchmark::kMillisecond);

engine::PackageBuildOptions Options(const std::string& name, const std::string& privateKey) {
    engine::PackageBuildOptions o;
    o.packageName = name;
    o.version = "1";
    // Has to match PackageDecryptionServices, which both users of these packages set on the
    // loading side.
    o.scramble = game::BundleDecryptStream::Scramble;
    o.privateKeyPem = privateKey;
    // One bundle for each file turns the 200 source files into 200 downloads, the number checked
    // at the end of an install.
    o.bundlePerFile = true;
    return o;
}

void BM_Install20MBOf200Files(benchmark::State& state) {
    const fs::path dir = BenchFolder("install");
    support::FileTree tree;
    // The index is also the seed, so the files differ from each other. 200 files of 100 KiB make
    // about 19.5 MiB.
    for (int i = 0; i < 200; ++i)
        tree["Assets/Data/file" + std::to_string(i) + ".bytes"] = RandomBytes(100 * 1024, static_cast<uint32_t>(i));
    support::WriteTree(dir / "src", tree);
    auto keys = engine::PackageCrypto::GenerateKeyPair();
    std::string error;
    if (!engine::BuildPackage((dir / "src").string(), (dir / "out").string(), Options("Bench", keys->privatePem),
                              error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto pki = support::MakeTestCertificates(dir / "pki");
    support::PackageHost host(pki);
    host.server().AllowKeepAlive(100);
    // The folder is served under the same path that defaultHostServer names below, and its last
    // part is the version set in Options.
    host.ServeFolder(dir / "out", "/CDN/PC/Bench/1");

    double worstFrameMs = 0, frameMsSum = 0, worstWallMs = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        // An empty cache makes each pass download everything again. The engine is reset first, so
        // the package of the previous pass is let go before its files disappear.
        fs::remove_all(dir / "cache");
        engine::AssetPackageSettings s;
        s.cacheRoot = (dir / "cache").string();
        // The public half of the key pair that signed the package; with a key from another pair
        // the signature could not match.
        s.publicKey = keys->publicBase64;
        s.caFile = pki.caFile;
        engine::AssetPackages::Configure(s);
        state.ResumeTiming();

        auto package = engine::AssetPackages::CreatePackage("Bench");
        engine::InitializeParameters p;
        p.playMode = engine::EPlayMode::HostPlayMode;
        p.decryptionServices = std::make_shared<game::PackageDecryptionServices>();
        p.defaultHostServer = host.Url() + "/CDN/PC/Bench/1";
        std::shared_ptr<engine::AsyncOperationBase> step = package->InitializeAsync(p);
        std::shared_ptr<engine::ResourceDownloaderOperation> downloader;
        // Counts the finished steps: 0 is initialization, 1 the version request, 2 the manifest
        // update and 3 the download. When one is done the next is put into step and polled from
        // the following frame on.
        int stage = 0;
        auto next = Clock::now();
        while (true) {
            const auto start = Clock::now();
            // CPU time and wall time are taken around the same Step. The first leaves out time in
            // which other threads held the core, the second includes it.
            const double cpuStart = ThreadCpuMs();
            engine::Engine::Get().Step(1.0f / 60.0f);
            const double ms = ThreadCpuMs() - cpuStart;
            const double wallMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            // Every frame from the download's start to the version switch.
            if (downloader && (downloader->Status == engine::EOperationStatus::Processing || downloader->IsDone())) {
                worstFrameMs = std::max(worstFrameMs, ms);
                worstWallMs = std::max(worstWallMs, wallMs);
                frameMsSum += ms;
                ++frames;
            }
            if (step->IsDone()) {
                if (step->Status != engine::EOperationStatus::Succeed) {
                    state.SkipWithError(step->Error.c_str());
                    return;
                }
                if (stage == 0) step = package->RequestPackageVersionAsync(true, 60);
                else if (stage == 1) step = package->UpdatePackageManifestAsync("1", 60);
                else if (stage == 2) {
                    downloader = package->CreateResourceDownloader(10, 3);
                    downloader->BeginDownload();
                    // The downloader is also kept in its own variable, because the frame
                    // statistics and the final count need it after step has taken it over.
                    step = downloader;
                } else {
                    break;
                }
                ++stage;
            }
            // The deadline moves on from the previous deadline, not from the current time, so a
            // frame that runs late is followed by a shorter sleep and the average stays at 60 Hz.
            next += std::chrono::microseconds(16667);
            std::this_thread::sleep_until(next);
        }
        // Success alone is not enough: a pass that found files already present would download
        // fewer than 200 and report too good a time.
        if (package->GetPackageVersion() != "1" || downloader->CurrentDownloadCount != 200) {
            state.SkipWithError("the package was not installed");
            return;
        }
    }
    state.counters["files"] = 200;
    state.counters["MB"] = 200 * 100.0 / 1024.0;
    state.counters["goal_s"] = 2;
    state.counters["frame_cpu_ms_max"] = worstFrameMs;
    state.counters["frame_cpu_ms_mean"] = frames ? frameMsSum / static_cast<double>(frames) : 0;
    state.counters["frame_wall_ms_max"] = worstWallMs;
    state.counters["frame_goal_ms"] = 1;
    engine::Engine::Reset();
    fs::remove_all(dir);
}
// The thread sleeps through most of an install, so CPU time would say little about its length;
// real time is reported instead. Three fixed passes keep the run short.
BENCHMARK(BM_Install20MBOf200Files)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// A panel of 60 objects with images and texts, as a built-in file and out of a shipped package.
std::string PanelJson() {
    std::string children;
    for (int i = 0; i < 60; ++i) {
        // The comma goes before each child but the first, since JSON allows none at the end of an
        // array.
        if (i) children += ",";
        children += R"({ "name": "Item)" + std::to_string(i) +
                    R"(", "rect": true, "transform": { "anchoredPosition": [0, )" + std::to_string(i * 10) +
                    R"(], "sizeDelta": [600, 80] }, "components": [ { "type": "Image", "color": "#FFFFFFFF" } ] })";
    }
    return R"({ "name": "Panel", "rect": true, "children": [ )" + children + " ] }";
}

// Holds the same panel twice, as a loose prefab file and inside a package, with the package
// initialized by the time the constructor returns. Both prefab benchmarks build one, so they start
// from the same state.
struct PrefabBench {
    fs::path dir = BenchFolder("prefab");
    std::shared_ptr<engine::AssetPackage> package;
    PrefabBench() {
        game::RegisterGameComponents();
        support::WriteTree(dir / "builtin", {{"Prefabs/Panel/BenchPanel.prefab.json", PanelJson()}});
        support::WriteTree(dir / "src", {{"Assets/Bench/Prefabs/BenchPanel.prefab.json", PanelJson()}});
        std::string error;
        // The package is written below the folder that becomes the resource root two statements
        // later, so that offline mode can find it among the built-in files. The empty key means
        // that no private key is given for it.
        engine::BuildPackage((dir / "src").string(), (dir / "builtin/BuiltinPackages").string(), Options("Ui", ""),
                             error);
        engine::Resources::SetRoots({(dir / "builtin").string()});
        package = engine::AssetPackages::CreatePackage("Ui");
        engine::InitializeParameters p;
        p.playMode = engine::EPlayMode::OfflinePlayMode;
        p.decryptionServices = std::make_shared<game::PackageDecryptionServices>();
        auto op = package->InitializeAsync(p);
        while (!op->IsDone()) engine::Engine::Get().Step(1.0f / 60.0f);
    }
    ~PrefabBench() {
        // The engine is reset before the folder is deleted, so nothing is still using the package
        // files.
        engine::Engine::Reset();
        fs::remove_all(dir);
    }
};

void BM_PrefabLoadBuiltIn(benchmark::State& state) {
    PrefabBench b;
    for (auto _ : state) {
        // Without this, later passes could be served an already loaded prefab. It is inside the
        // timing here and in the package benchmark alike, so its cost falls on both sides of the
        // comparison.
        engine::Resources::UnloadAll();
        benchmark::DoNotOptimize(engine::Resources::Load<engine::Prefab>("Prefabs/Panel/BenchPanel"));
    }
}
BENCHMARK(BM_PrefabLoadBuiltIn)->Unit(benchmark::kMicrosecond);

void BM_PrefabLoadFromPackage(benchmark::State& state) {
    PrefabBench b;
    for (auto _ : state) {
        engine::Resources::UnloadAll();
        benchmark::DoNotOptimize(b.package->LoadAssetSync<engine::Prefab>("Assets/Bench/Prefabs/BenchPanel"));
    }
    // A factor, not a time: this benchmark's result is to be divided by that of
    // BM_PrefabLoadBuiltIn and compared with 2.
    state.counters["goal_x_builtin"] = 2;
}
BENCHMARK(BM_PrefabLoadFromPackage)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The benchmarks step the engine on this thread, so it is bound before any engine call.
    engine::MainThread::BindToCurrentThread();
    engine::Log::SetConsoleMinimum(engine::LogType::Warning);
    engine::Application::SetPersistentDataPath(BenchFolder("data").string());
    return bench::RunBenchmarks(argc, argv);
}
