/*
 * Keeps the packages by name in one shared state and moves their work forward. StartOperation
 * queues an operation, and Update, called through an engine system once a frame, steps the queued
 * ones within a time budget and then drops those that are done. Heavy jobs go through
 * RunInBackground to a single worker thread with its own locked queue. The shared state has no
 * lock, so a background job must not touch it. CreatePackage hooks up the frame tick by itself.
 */
#include "engine/assets/AssetPackages.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/assets/PackageDownloader.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"

namespace engine {

namespace fs = std::filesystem;

// The first result stands: a later Finish, say from a job that ends after an abort, changes
// nothing. Progress reaches 1 on failure too, so it does not tell success.
void AsyncOperationBase::Finish(bool ok, std::string error) {
    if (IsDone()) return;
    Status = ok ? EOperationStatus::Succeed : EOperationStatus::Failed;
    Error = std::move(error);
    Progress = 1;
}

namespace {

// One thread for the jobs of every package; it outlives the frame loop and is
// joined at process exit.
class BackgroundWorker {
public:
    // The flag is set under the lock so the worker cannot miss it between testing its condition
    // and going to sleep. Jobs still queued are run before the join returns.
    ~BackgroundWorker() {
        {
            std::lock_guard lk(m_mu);
            m_stop = true;
        }
        m_cv.notify_all();
        if (m_thread.joinable()) m_thread.join();
    }
    void Run(std::function<void()> job) {
        std::lock_guard lk(m_mu);
        // The thread starts with the first job, so a run without background work has none. Its
        // Loop blocks on the mutex until this call lets go.
        if (!m_thread.joinable()) m_thread = std::thread([this] { Loop(); });
        m_jobs.push_back(std::move(job));
        m_cv.notify_one();
    }

private:
    void Loop() {
        for (;;) {
            // Declared inside the loop, so whatever the job captured is released before the next
            // wait, and outside the lock.
            std::function<void()> job;
            {
                std::unique_lock lk(m_mu);
                m_cv.wait(lk, [this] { return m_stop || !m_jobs.empty(); });
                // The wait ends with an empty queue only when stopping, so this exit is taken once
                // all jobs are drained.
                if (m_jobs.empty()) return;
                job = std::move(m_jobs.front());
                m_jobs.pop_front();
            }
            // An exception leaving a thread function would end the process, so it is logged and
            // the next job goes on.
            try {
                job();
            } catch (const std::exception& e) {
                Log::Error(std::string("AssetPackages: a background job failed: ") + e.what());
            }
        }
    }
    std::mutex m_mu;
    std::condition_variable m_cv;
    std::deque<std::function<void()>> m_jobs;
    std::thread m_thread;
    bool m_stop = false;
};

BackgroundWorker& Worker() {
    static BackgroundWorker w;
    return w;
}

struct RunningOp {
    std::shared_ptr<AsyncOperationBase> op;
    std::string package;
};

struct SystemState {
    AssetPackageSettings settings;
    std::map<std::string, std::shared_ptr<AssetPackage>> packages;
    // Weak, so being the default does not keep a destroyed package alive.
    std::weak_ptr<AssetPackage> defaultPackage;
    std::vector<RunningOp> ops;
    int timeSliceMs = 30;
    bool initialized = false;
};

SystemState& S() {
    // Never deleted, so it stays valid while static objects are destroyed at exit and the worker
    // finishes its last jobs.
    static auto* s = new SystemState();
    return *s;
}

class PackageSystemTick : public EngineSystem {
public:
    void OnUpdate() override { AssetPackages::Update(); }
    void OnReset() override { AssetPackages::ResetForTests(); }
};

}  // namespace

void AssetPackages::Initialize() {
    if (S().initialized) return;
    S().initialized = true;
    // Static because the engine is given its address.
    static PackageSystemTick tick;
    Engine::Get().AddSystem(&tick, 50);
}

void AssetPackages::Configure(AssetPackageSettings settings) { S().settings = std::move(settings); }
const AssetPackageSettings& AssetPackages::Settings() { return S().settings; }

std::string AssetPackages::CacheRoot() {
    const auto& root = S().settings.cacheRoot;
    return root.empty() ? Application::persistentDataPath() + "/Packages" : root;
}

std::shared_ptr<AssetPackage> AssetPackages::CreatePackage(const std::string& name) {
    if (!PackagePaths::IsSafeName(name)) {
        Log::Error(Format("AssetPackages: \"{0}\" is not a usable package name", name));
        return nullptr;
    }
    Initialize();
    // The lookup inserts an empty slot for a new name; a known name gives back the existing
    // package.
    auto& slot = S().packages[name];
    if (!slot) slot = std::make_shared<AssetPackage>(name);
    return slot;
}

std::shared_ptr<AssetPackage> AssetPackages::GetPackage(const std::string& name) {
    auto it = S().packages.find(name);
    return it == S().packages.end() ? nullptr : it->second;
}

void AssetPackages::SetDefaultPackage(const std::shared_ptr<AssetPackage>& package) { S().defaultPackage = package; }
std::shared_ptr<AssetPackage> AssetPackages::GetDefaultPackage() { return S().defaultPackage.lock(); }

void AssetPackages::DestroyPackage(const std::string& name) {
    auto it = S().packages.find(name);
    if (it == S().packages.end()) return;
    std::shared_ptr<AssetPackage> package = it->second;
    // Out of the map first, so a lookup by name during the aborts finds nothing; the local pointer
    // keeps the package alive until Destroyed has run.
    S().packages.erase(it);
    // Operations end first, so nothing they report finds the package half gone.
    auto ops = S().ops;
    for (auto& r : ops)
        if (r.package == name && !r.op->IsDone()) r.op->Abort("the package was destroyed");
    package->Destroyed();
}

std::vector<std::string> AssetPackages::PackageNames() {
    std::vector<std::string> out;
    for (auto& [name, p] : S().packages) out.push_back(name);
    return out;
}

// At least 1: with a budget of 0 the check in Update would stop before the first operation.
void AssetPackages::SetOperationSystemMaxTimeSlice(int milliseconds) { S().timeSliceMs = std::max(1, milliseconds); }
int AssetPackages::OperationSystemMaxTimeSlice() { return S().timeSliceMs; }

void AssetPackages::StartOperation(const std::shared_ptr<AsyncOperationBase>& op, const std::string& packageName) {
    if (op->Status == EOperationStatus::None) op->Status = EOperationStatus::Processing;
    // An operation that already finished is not queued, as there is nothing left to step.
    if (!op->IsDone()) S().ops.push_back({op, packageName});
}

void AssetPackages::RunInBackground(std::function<void()> job) { Worker().Run(std::move(job)); }

std::optional<std::string> AssetPackages::FindBuiltIn(const std::string& relative) {
    const std::string path = S().settings.builtinFolderName + "/" + relative;
    for (auto& root : Resources::Roots()) {
        // A mounted root is a name such as "package:Main", not a folder on disk.
        if (Resources::IsMounted(root)) continue;
        std::error_code ec;
        fs::path file = fs::path(root) / path;
        if (fs::is_regular_file(file, ec)) return file.string();
    }
    return std::nullopt;
}

std::optional<std::string> AssetPackages::FindSimulateFolder(const std::string& packageName) {
    for (auto& root : Resources::Roots()) {
        if (Resources::IsMounted(root)) continue;
        std::error_code ec;
        fs::path dir = fs::path(root) / S().settings.simulateFolderName / packageName;
        if (fs::is_directory(dir, ec)) return dir.string();
    }
    return std::nullopt;
}

void AssetPackages::Update() {
    if (S().ops.empty()) return;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto budget = std::chrono::milliseconds(S().timeSliceMs);
    // Operations started during this pass wait for the next frame.
    auto ops = S().ops;
    for (auto& r : ops) {
        if (r.op->IsDone()) continue;
        // Tested before each step, so a step may overrun. With 30 ms and steps of 12 ms, three run
        // (at 0, 12 and 24) and the fourth, at 36, stays queued.
        if (Clock::now() - start >= budget) break;
        r.op->Update();
    }
    auto& live = S().ops;
    // Sweeps the real list, not the copy, so operations added during the pass are kept.
    live.erase(std::remove_if(live.begin(), live.end(), [](const RunningOp& r) { return r.op->IsDone(); }), live.end());
}

void AssetPackages::ResetForTests() {
    for (auto& name : PackageNames()) DestroyPackage(name);
    S().ops.clear();
    S().defaultPackage.reset();
    S().settings = AssetPackageSettings{};
    S().timeSliceMs = 30;
}

}  // namespace engine
