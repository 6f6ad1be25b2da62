#pragma once
// Downloads the files of a package version that are not here yet: at most N
// at once, each tried again up to M times, each checked against its size and
// SHA-256 off the main thread before it takes its place in the cache. When
// every file is in, the version becomes the package's active one. A file that
// fails for good ends the download: the others are aborted, the partial and
// unused files removed, and the previous version stays.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PackageManifest.h"
#include "engine/assets/PackageOperations.h"
#include "engine/net/WebResponse.h"

namespace engine {

class AssetPackage;
struct PackageVersionFiles;

class ResourceDownloaderOperation : public AsyncOperationBase,
                                    public std::enable_shared_from_this<ResourceDownloaderOperation> {
public:
    ResourceDownloaderOperation(const std::shared_ptr<AssetPackage>& package, std::vector<PackageFileInfo> files,
                                int downloadingMaxNumber, int failedTryAgain);
    ~ResourceDownloaderOperation() override;

    int TotalDownloadCount = 0;
    int64_t TotalDownloadBytes = 0;
    int CurrentDownloadCount = 0;
    int64_t CurrentDownloadBytes = 0;

    std::function<void(const std::string& fileName, const std::string& error)> OnDownloadErrorCallback;
    std::function<void(int32_t totalCount, int32_t currentCount, int64_t totalBytes, int64_t currentBytes)>
        OnDownloadProgressCallback;

    void BeginDownload();
    void CancelDownload();

protected:
    void Update() override;
    void Abort(const std::string& why) override;

private:
    enum class JobState { Queued, Transferring, Verifying, Done };
    struct Job {
        PackageFileInfo file;
        int attempts = 0;
        JobState state = JobState::Queued;
    };
    void Pump();
    void Send(size_t index);
    void OnTransfer(size_t index, const WebResponse& response);
    void OnVerified(size_t index, bool ok, const std::string& error);
    void OnAttemptFailed(size_t index, const std::string& error);
    void StartFailing(const std::string& error);
    void FinishIfSettled();
    void OnWritten(const std::shared_ptr<PackageVersionFiles>& files, bool written);

    std::weak_ptr<AssetPackage> m_package;
    std::vector<Job> m_jobs;
    int m_maxParallel = 10;
    int m_retries = 3;
    int m_busy = 0;          // transfers and checks under way
    int m_transferring = 0;  // transfers alone: the limit of parallel downloads
    bool m_activating = false;
    bool m_begun = false;
    bool m_failing = false;
    std::string m_failure;
    std::string m_tag;
};

}  // namespace engine
