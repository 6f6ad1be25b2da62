/*
 * Drives a set of file downloads from queue to active package version. Pump sends queued jobs,
 * OnTransfer passes each arrived file to a background check, and OnVerified counts it and looks
 * for the next step. Once all files are counted, FinishIfSettled has the installed manifest
 * written in the background and OnWritten switches the package over. Background work gets copies
 * and posts its result back to the main thread, where the job states and counters are changed.
 * m_busy ties it together: neither success nor failure is settled while a transfer or check is
 * still out.
 */
#include "engine/assets/PackageDownloader.h"

#include <filesystem>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetPackages.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Off the main thread: the downloaded file against its size and hash, then into place.
std::string CheckAndPlace(const std::string& temp, const std::string& target, int64_t size, const std::string& sha) {
    // An empty return means success. The size is compared first because it is cheap, and the hash
    // is computed only if it fits. The move comes last, so unchecked bytes do not appear under the
    // target name.
    std::error_code ec;
    const auto actual = fs::file_size(temp, ec);
    std::string error;
    if (ec) {
        error = "the downloaded file is gone";
    } else if (static_cast<int64_t>(actual) != size) {
        error = Format("{0} bytes where the manifest says {1}", static_cast<int64_t>(actual), size);
    } else if (auto hash = Sha256::OfFile(temp); !hash || *hash != sha) {
        error = "its SHA-256 does not match the manifest";
    } else {
        fs::rename(temp, target, ec);
        if (ec) error = "cannot move it into the cache: " + ec.message();
    }
    if (!error.empty()) fs::remove(temp, ec);
    return error;
}

}  // namespace

ResourceDownloaderOperation::ResourceDownloaderOperation(const std::shared_ptr<AssetPackage>& package,
                                                         std::vector<PackageFileInfo> files, int downloadingMaxNumber,
                                                         int failedTryAgain)
    : m_package(package), m_maxParallel(std::max(1, downloadingMaxNumber)), m_retries(std::max(0, failedTryAgain)) {
    // The running number gives each operation its own tag, so AbortTag stops this download's
    // requests and not those of another one for the same package.
    static uint64_t s_next = 0;
    m_tag = Format("AssetPackages/{0}/download/{1}", package->PackageName(), static_cast<int64_t>(++s_next));
    for (auto& f : files) {
        TotalDownloadBytes += f.size;
        m_jobs.push_back(Job{std::move(f)});
    }
    TotalDownloadCount = static_cast<int>(m_jobs.size());
}

// Callbacks hold only weak pointers, so one that arrives after this finds no operation and does
// nothing.
ResourceDownloaderOperation::~ResourceDownloaderOperation() {
    if (m_busy > 0) WebClient::AbortTag(m_tag);
}

void ResourceDownloaderOperation::BeginDownload() {
    if (m_begun || IsDone()) return;
    m_begun = true;
    auto package = m_package.lock();
    if (!package) return Finish(false, "the package was destroyed");
    Status = EOperationStatus::Processing;
    AssetPackages::StartOperation(shared_from_this(), package->PackageName());
    std::error_code ec;
    fs::create_directories(package->CacheFolder() + "/files", ec);
    Pump();
}

void ResourceDownloaderOperation::CancelDownload() { Abort("the download was cancelled"); }

// With no files to fetch, no transfer callback arrives, and this check is what carries the
// operation on to activation.
void ResourceDownloaderOperation::Update() { FinishIfSettled(); }

// Before BeginDownload there is nothing to wait for, so the operation ends at once. Afterwards it
// has to go through StartFailing, which waits for work under way.
void ResourceDownloaderOperation::Abort(const std::string& why) {
    if (IsDone()) return;
    if (!m_begun) return Finish(false, why);
    StartFailing(why);
}

void ResourceDownloaderOperation::Pump() {
    if (m_failing) return;
    for (size_t i = 0; i < m_jobs.size() && m_transferring < m_maxParallel; ++i)
        if (m_jobs[i].state == JobState::Queued) Send(i);
}

void ResourceDownloaderOperation::Send(size_t index) {
    auto package = m_package.lock();
    if (!package) return StartFailing("the package was destroyed");
    // m_jobs is filled in the constructor and not resized later, so indexes held by callbacks and
    // references like this one stay valid.
    Job& job = m_jobs[index];
    const InitializeParameters& params = package->Parameters();
    // Each retry alternates to the fallback host when there is one.
    const bool fallback = !params.fallbackHostServer.empty() && job.attempts % 2 == 1;
    WebRequest r = WebRequest::Get(
        PackagePaths::JoinUrl(fallback ? params.fallbackHostServer : params.defaultHostServer, job.file.path));
    const int timeout = AssetPackages::Settings().fileTimeoutSeconds;
    r.timeoutMs = timeout > 0 ? timeout * 1000 : 0;
    r.caFile = AssetPackages::Settings().caFile;
    r.tag = m_tag;
    // One byte more than declared is enough to tell a longer file.
    r.maxBodyBytes = job.file.size + 1;
    r.downloadPath = package->TempFileOf(job.file);
    job.state = JobState::Transferring;
    ++m_busy;
    ++m_transferring;
    std::weak_ptr<ResourceDownloaderOperation> weak = weak_from_this();
    WebClient::Send(std::move(r), [weak, index](const WebResponse& response) {
        if (auto self = weak.lock()) self->OnTransfer(index, response);
    });
}

// The counters drop before anything else, even when failing: aborted transfers must also be
// counted off, or m_busy would not reach zero and the operation would not end.
void ResourceDownloaderOperation::OnTransfer(size_t index, const WebResponse& response) {
    --m_busy;
    --m_transferring;
    if (m_failing) return FinishIfSettled();
    if (!response.ok()) {
        std::string error = response.timedOut         ? "timed out"
                            : !response.error.empty() ? response.error
                                                      : Format("HTTP {0}", response.status);
        return OnAttemptFailed(index, error);
    }
    auto package = m_package.lock();
    if (!package) return StartFailing("the package was destroyed");
    Job& job = m_jobs[index];
    job.state = JobState::Verifying;
    // The job moves from transfer to check without leaving m_busy. With a limit of 2 and three
    // files, the first arrival takes m_transferring from 2 to 1 and m_busy from 2 to 1 and back to
    // 2; Pump then sends the third file, giving 2 and 3.
    ++m_busy;
    Pump();  // the slot is free while the file is checked
    std::weak_ptr<ResourceDownloaderOperation> weak = weak_from_this();
    AssetPackages::RunInBackground([weak, index, temp = package->TempFileOf(job.file),
                                    target = package->CachedFileOf(job.file), size = job.file.size,
                                    sha = job.file.sha256] {
        std::string error = CheckAndPlace(temp, target, size, sha);
        MainThread::Post([weak, index, error] {
            if (auto self = weak.lock()) self->OnVerified(index, error.empty(), error);
        });
    });
}

void ResourceDownloaderOperation::OnVerified(size_t index, bool ok, const std::string& error) {
    --m_busy;
    if (m_failing) return FinishIfSettled();
    if (!ok) return OnAttemptFailed(index, error);
    Job& job = m_jobs[index];
    job.state = JobState::Done;
    if (auto package = m_package.lock()) package->NoteArrived(job.file);
    ++CurrentDownloadCount;
    CurrentDownloadBytes += job.file.size;
    Progress = TotalDownloadCount > 0 ? static_cast<float>(CurrentDownloadCount) / TotalDownloadCount : 1.0f;
    // The callback may cancel the download. Pump then returns early because m_failing is set, and
    // FinishIfSettled does nothing if the operation has already finished.
    if (OnDownloadProgressCallback)
        OnDownloadProgressCallback(TotalDownloadCount, CurrentDownloadCount, TotalDownloadBytes, CurrentDownloadBytes);
    Pump();
    FinishIfSettled();
}

// attempts counts retries, not tries. With m_retries at 3 a file is sent up to four times, with
// attempts 0, 1, 2 and 3: main host, fallback, main, fallback when a fallback is set.
void ResourceDownloaderOperation::OnAttemptFailed(size_t index, const std::string& error) {
    Job& job = m_jobs[index];
    if (job.attempts < m_retries) {
        ++job.attempts;
        job.state = JobState::Queued;
        Send(index);
        return;
    }
    job.state = JobState::Done;
    if (OnDownloadErrorCallback) OnDownloadErrorCallback(job.file.path, error);
    StartFailing(job.file.path + ": " + error);
}

// The first failure is the one reported. m_failing must be set before AbortTag, so that callbacks
// of aborted transfers only settle the operation and do not start retries.
void ResourceDownloaderOperation::StartFailing(const std::string& error) {
    if (m_failing) return;
    m_failing = true;
    m_failure = error;
    if (m_busy > 0) WebClient::AbortTag(m_tag);
    FinishIfSettled();
}

void ResourceDownloaderOperation::FinishIfSettled() {
    if (IsDone() || !m_begun || m_busy > 0) return;
    auto package = m_package.lock();
    if (m_failing) {
        // Nothing of this attempt stays: partial files and files no version uses.
        if (package) package->RemoveLeftovers();
        return Finish(false, m_failure);
    }
    if (CurrentDownloadCount < TotalDownloadCount || m_activating) return;
    if (!package) return Finish(false, "the package was destroyed");
    std::string error;
    auto files = package->LocatedWaiting(error);
    if (!files) {
        if (!error.empty()) package->RemoveLeftovers();
        // No files and no error text counts as success without a switch; only a filled error makes
        // this a failure.
        return Finish(error.empty(), error);
    }
    // The manifest is written off the main thread; the switch comes back to it.
    m_activating = true;
    std::weak_ptr<ResourceDownloaderOperation> weak = weak_from_this();
    AssetPackages::RunInBackground([weak, files, folder = package->CacheFolder()] {
        const bool written = AssetPackage::WriteInstalled(folder, *files);
        MainThread::Post([weak, files, written] {
            if (auto self = weak.lock()) self->OnWritten(files, written);
        });
    });
}

// The switch waits for a successful write, so a failed one leaves the active version as it was. If
// the operation ended while the write ran, its result is dropped.
void ResourceDownloaderOperation::OnWritten(const std::shared_ptr<PackageVersionFiles>& files, bool written) {
    if (IsDone()) return;
    auto package = m_package.lock();
    if (!package) return Finish(false, "the package was destroyed");
    if (!written) {
        package->RemoveLeftovers();
        return Finish(false, "cannot write the installed manifest");
    }
    package->SwitchTo(files);
    Finish(true);
}

}  // namespace engine
