/*
 * Collects callables under a mutex and runs them in posting order on the thread that calls Drain.
 * An atomic flag lets Drain return without locking when nothing was posted.
 */
#include "engine/run/MainThread.h"

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {
std::mutex g_mu;
std::vector<std::function<void()>> g_queue;
std::atomic<bool> g_posted{false};  // set with the lock held; a frame with nothing posted takes no lock
std::thread::id g_main = std::this_thread::get_id();
}  // namespace

void MainThread::Post(std::function<void()> action) {
    if (!action) return;
    std::lock_guard lk(g_mu);
    g_queue.push_back(std::move(action));
    g_posted.store(true, std::memory_order_release);
}

int MainThread::Drain() {
    if (!g_posted.load(std::memory_order_acquire)) return 0;
    std::vector<std::function<void()>> run;
    {
        std::lock_guard lk(g_mu);
        // Taking the whole queue keeps the lock short and lets an action call Post without
        // deadlocking on g_mu.
        run.swap(g_queue);
        g_posted.store(false, std::memory_order_relaxed);
    }
    for (auto& a : run) {
        // Caught per action, so one failure does not drop the actions behind it; failed ones still
        // count in the result.
        try {
            a();
        } catch (const std::exception& e) {
            Log::Exception(Format("Main-thread action failed: {0}", e.what()));
        } catch (...) {
            Log::Exception("Main-thread action failed");
        }
    }
    return static_cast<int>(run.size());
}

bool MainThread::IsMainThread() { return std::this_thread::get_id() == g_main; }
void MainThread::BindToCurrentThread() { g_main = std::this_thread::get_id(); }
void MainThread::Clear() {
    std::lock_guard lk(g_mu);
    g_queue.clear();
    g_posted.store(false, std::memory_order_relaxed);
}

}  // namespace engine
