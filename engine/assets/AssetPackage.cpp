/*
 * Runs a content package from start-up to version switch. RunInitialize picks the first active
 * version from a source folder, the cache or the app's own copy and mounts it, so that Resources
 * can read its files. In host mode an update then goes in order: ask for the version, fetch and
 * check its manifest, create a downloader for the missing files, and let ActivateWaiting record
 * and mount the new version. Until that switch m_active is left alone, so a failed step keeps the
 * old content mounted. InitOp and ManifestOp hold the package weakly and fail if it is gone.
 */
#include "engine/assets/AssetPackage.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>

#include "engine/assets/AssetPackages.h"
#include "engine/assets/PackageBuilder.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/PackageDownloader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/net/WebClient.h"
#include "engine/run/MainThread.h"

namespace engine {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The record of the installed version. It lies beside the "files" subfolder, not in it, so
// clearing unused cache files leaves it alone.
constexpr const char* kInstalledName = "manifest.json";
constexpr int64_t kMaxVersionBytes = 256;
constexpr int64_t kMaxSignatureBytes = 1024;
constexpr const char* kSimulateVersion = "Simulate";

// An error gives -1, which keeps a missing file apart from an empty one, whose size is 0.
int64_t FileSize(const std::string& file) {
    std::error_code ec;
    auto n = fs::file_size(file, ec);
    return ec ? -1 : static_cast<int64_t>(n);
}

// The connect timeout is the whole timeout capped at 10 seconds: 30 gives 30000 ms in all and
// 10000 ms to connect, 5 gives 5000 ms for both. With 0 or less the overall limit is passed as 0
// and connecting still gets 10000 ms.
void GetText(const std::string& url, int timeoutSeconds, int64_t maxBytes, const std::string& tag,
             WebClient::Completion done) {
    WebRequest r = WebRequest::Get(url);
    r.timeoutMs = timeoutSeconds > 0 ? timeoutSeconds * 1000 : 0;
    r.connectTimeoutMs = r.timeoutMs > 0 ? std::min(r.timeoutMs, 10000) : 10000;
    r.maxBodyBytes = maxBytes;
    r.caFile = AssetPackages::Settings().caFile;
    r.tag = tag;
    WebClient::Send(std::move(r), std::move(done));
}

// The status is the last resort, used when neither a timeout nor an error text explains the
// failure.
std::string DescribeFailure(const WebResponse& r) {
    if (r.timedOut) return "timed out";
    if (!r.error.empty()) return r.error;
    return Format("HTTP {0}", r.status);
}

// The counter makes each tag different, so aborting by tag ends one operation's requests and not
// those of another operation on the same package.
std::string NextTag(const std::string& package) {
    static uint64_t n = 0;
    return Format("AssetPackages/{0}/{1}", package, static_cast<int64_t>(++n));
}

}  // namespace

// The files of one active version, read out of its bundles.
class PackageSource : public AssetSource {
public:
    // m_readers runs parallel to the manifest's files and starts out all null; an asset's file
    // field is the index into both. If two assets share a name, emplace keeps the first.
    PackageSource(std::shared_ptr<const PackageVersionFiles> files, std::shared_ptr<IDecryptionServices> services)
        : m_files(std::move(files)), m_services(std::move(services)) {
        m_readers.resize(m_files->manifest.files.size());
        for (auto& a : m_files->manifest.assets) m_byName.emplace(a.name, a.file);
    }
    bool HasFile(const std::string& file) const override { return m_byName.count(file) > 0; }
    std::optional<std::string> ReadFile(const std::string& file, std::string& error) const override {
        auto it = m_byName.find(file);
        if (it == m_byName.end()) {
            error = "not in the package";
            return std::nullopt;
        }
        const AssetBundleReader* reader = Reader(it->second, error);
        return reader ? reader->Read(file, error) : std::nullopt;
    }
    // Lists the direct children only, with the folder cut off. For "ui", the prefix is "ui/":
    // "ui/a.json" gives "a.json", while "ui/icons/b.json" is skipped because another slash follows
    // the prefix.
    std::vector<std::string> FilesIn(const std::string& folder) const override {
        std::vector<std::string> out;
        const std::string prefix = folder.empty() ? "" : folder + "/";
        for (auto& [name, file] : m_byName)
            if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0 &&
                name.find('/', prefix.size()) == std::string::npos)
                out.push_back(name.substr(prefix.size()));
        return out;
    }

private:
    // Opens a bundle on first use and keeps its reader for later calls, which is why m_readers is
    // mutable in a const method. A failure is not stored, so the next read of a file in that
    // bundle tries again.
    const AssetBundleReader* Reader(size_t index, std::string& error) const {
        if (m_readers[index]) return m_readers[index].get();
        const PackageFileInfo& f = m_files->manifest.files[index];
        const std::string local = m_files->local[index];
        DecryptFileInfo info{f.path, local};
        std::unique_ptr<AssetBundleReader> reader;
        // The decryption services are supplied from outside and may throw; here an exception
        // becomes an ordinary read error instead of passing through Resources.
        try {
            switch (f.packing) {
                case BundlePacking::Offset: {
                    // Without services the data is taken to begin after the standard lead-in, the
                    // one BuildFile writes.
                    uint64_t start = m_services ? m_services->LoadFromFileOffset(info) : AssetBundleReader::kLeadIn;
                    reader = AssetBundleReader::Open(
                        [local] { return std::make_unique<FileStream>(local, FileMode::Open); }, start, 1 << 16, error);
                    break;
                }
                case BundlePacking::Stream: {
                    if (!m_services) {
                        error = "a scrambled bundle and no decryption services";
                        return nullptr;
                    }
                    // The reader keeps the opener and calls it again at each Read, so the lambda
                    // holds its own share of the services and its own copy of info rather than
                    // references to this call's locals.
                    auto services = m_services;
                    reader = AssetBundleReader::Open([services, info] { return services->LoadFromStream(info); }, 0,
                                                     m_services->GetManagedReadBufferSize(), error);
                    break;
                }
                case BundlePacking::Memory: {
                    if (!m_services) {
                        error = "a memory bundle and no decryption services";
                        return nullptr;
                    }
                    // The whole bundle stays in memory for as long as the reader lives, unlike the
                    // other two packings, which open a stream per read.
                    reader = AssetBundleReader::FromMemory(m_services->LoadFromMemory(info), error);
                    break;
                }
            }
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
        if (!reader) {
            error = "bundle " + f.path + ": " + error;
            return nullptr;
        }
        m_readers[index] = std::move(reader);
        return m_readers[index].get();
    }

    std::shared_ptr<const PackageVersionFiles> m_files;
    std::shared_ptr<IDecryptionServices> m_services;
    std::map<std::string, size_t> m_byName;
    mutable std::vector<std::unique_ptr<AssetBundleReader>> m_readers;
};

namespace {

// The files of the editor simulation: a source folder as it is.
class FolderSource : public AssetSource {
public:
    explicit FolderSource(std::string folder) : m_folder(std::move(folder)) {}
    bool HasFile(const std::string& file) const override {
        std::error_code ec;
        return fs::is_regular_file(fs::path(m_folder) / file, ec);
    }
    std::optional<std::string> ReadFile(const std::string& file, std::string& error) const override {
        auto bytes = ReadFileText((fs::path(m_folder) / file).string());
        if (!bytes) error = "cannot read the source file";
        return bytes;
    }
    std::vector<std::string> FilesIn(const std::string& folder) const override {
        std::vector<std::string> out;
        // With an error code a missing folder gives an empty list instead of an exception.
        std::error_code ec;
        for (auto& e : fs::directory_iterator(fs::path(m_folder) / folder, ec))
            if (e.is_regular_file()) out.push_back(e.path().filename().string());
        return out;
    }

private:
    std::string m_folder;
};

// Does the start-up work in its first Update rather than inside InitializeAsync, so the caller has
// the operation in hand before the result is known. The weak pointer lets the package be destroyed
// in the meantime.
class InitOp : public InitializationOperation {
public:
    explicit InitOp(std::weak_ptr<AssetPackage> p) : m_package(std::move(p)) {}

protected:
    void Update() override {
        auto p = m_package.lock();
        if (!p) return Finish(false, "the package was destroyed");
        auto error = p->RunInitialize();
        // RunInitialize returns an error text, and no value means success.
        Finish(!error, error.value_or(""));
    }

private:
    std::weak_ptr<AssetPackage> m_package;
};

// Settles in a later frame: offline and simulated answers, failures found at once.
template <class Op> class ImmediateOp : public Op {
public:
    // The result is fixed at construction and handed out by the first Update, so callers can treat
    // an instant answer like one that took a request.
    ImmediateOp(bool ok, std::string error) : m_ok(ok), m_error(std::move(error)) {}

protected:
    void Update() override { this->Finish(m_ok, m_error); }

private:
    bool m_ok;
    std::string m_error;
};

// Driven by web replies rather than by an Update of its own: Ask sends a request, OnReply either
// finishes or calls Ask for the next host. The last failure is kept so that it can be reported
// when the hosts run out.
class VersionOp : public RequestPackageVersionOperation {
public:
    VersionOp(std::string package, std::vector<std::string> urls, int timeout)
        : m_urls(std::move(urls)), m_timeout(timeout), m_tag(NextTag(package)) {}
    // Asks each host in turn until one answers.
    static void Ask(const std::shared_ptr<VersionOp>& self) {
        if (self->m_next >= self->m_urls.size()) return self->Finish(false, self->m_lastError);
        // The request does not keep the operation alive; a reply that comes after the operation is
        // gone is dropped.
        std::weak_ptr<VersionOp> weak = self;
        GetText(self->m_urls[self->m_next++], self->m_timeout, kMaxVersionBytes, self->m_tag,
                [weak](const WebResponse& r) {
                    if (auto op = weak.lock()) op->OnReply(op, r);
                });
    }

protected:
    void Abort(const std::string& why) override {
        WebClient::AbortTag(m_tag);
        Finish(false, why);
    }

private:
    void OnReply(const std::shared_ptr<VersionOp>& self, const WebResponse& r) {
        // The operation may have been finished by Abort before this reply came in; its result must
        // not change then.
        if (IsDone()) return;
        if (!r.ok()) {
            m_lastError = DescribeFailure(r);
            return Ask(self);
        }
        // Trimming removes the line end a text file usually carries. The version later becomes
        // part of file names and addresses, so it has to pass the name check. A host that answers
        // with an unusable version ends the operation; the next host is asked only after a failed
        // request.
        std::string version(Trim(r.body));
        if (!PackagePaths::IsSafeName(version)) return Finish(false, "the version file holds no usable version");
        PackageVersion = version;
        Finish(true);
    }
    std::vector<std::string> m_urls;
    size_t m_next = 0;
    int m_timeout;
    std::string m_tag;
    std::string m_lastError;
};

// Fetches the manifest and its signature from each host in turn until a pair arrives.
class ManifestOp : public UpdatePackageManifestOperation {
public:
    ManifestOp(std::weak_ptr<AssetPackage> p, std::string version, std::vector<std::string> hosts, int timeout)
        : m_package(std::move(p)), m_version(std::move(version)), m_hosts(std::move(hosts)), m_timeout(timeout) {}
    // Starts over with the next host: both halves are cleared and requested again, so a manifest
    // from one host is never paired with a signature from another.
    static void Ask(const std::shared_ptr<ManifestOp>& self) {
        auto p = self->m_package.lock();
        if (!p) return self->Finish(false, "the package was destroyed");
        if (self->m_attempt >= self->m_hosts.size()) return self->Finish(false, self->m_lastError);
        const std::string host = self->m_hosts[self->m_attempt++];
        // m_attempt has just been raised, so this number belongs to the current host. If the first
        // host's late reply carries 1 while the second is being asked and m_attempt is 2, the
        // reply is dropped.
        const size_t attempt = self->m_attempt;
        // A new tag per host lets the abort in OnReply hit the failed pair without touching the
        // requests sent next.
        self->m_tag = NextTag(p->PackageName());
        self->m_text.reset();
        self->m_signature.reset();
        std::weak_ptr<ManifestOp> weak = self;
        auto reply = [weak, attempt](bool isManifest) {
            return [weak, attempt, isManifest](const WebResponse& r) {
                if (auto op = weak.lock(); op && op->m_attempt == attempt) op->OnReply(op, isManifest, r);
            };
        };
        GetText(PackagePaths::JoinUrl(host, PackageFiles::ManifestFile(p->PackageName(), self->m_version)),
                self->m_timeout, static_cast<int64_t>(PackageManifest::kMaxBytes), self->m_tag, reply(true));
        GetText(PackagePaths::JoinUrl(host, PackageFiles::SignatureFile(p->PackageName(), self->m_version)),
                self->m_timeout, kMaxSignatureBytes, self->m_tag, reply(false));
    }

protected:
    void Abort(const std::string& why) override {
        WebClient::AbortTag(m_tag);
        Finish(false, why);
    }

private:
    void OnReply(const std::shared_ptr<ManifestOp>& self, bool isManifest, const WebResponse& r) {
        // Both replies lead here, and the operation may already be settled when the second one
        // arrives.
        if (IsDone()) return;
        if (!r.ok()) {
            m_lastError = (isManifest ? "manifest: " : "signature: ") + DescribeFailure(r);
            // One half is useless without the other, so the request still running is given up
            // before the next host is asked.
            WebClient::AbortTag(m_tag);
            return Ask(self);
        }
        (isManifest ? m_text : m_signature) = r.body;
        // The two replies may come in either order; whichever completes the pair starts the check.
        if (m_text && m_signature) Check();
    }
    // The signature is checked over the raw text before the text is parsed, so unsigned input does
    // not reach the parser. A correctly signed manifest can still be for another package or
    // version, hence the two comparisons after it. A refusal here ends the operation without
    // trying a further host.
    void Check() {
        auto p = m_package.lock();
        if (!p) return Finish(false, "the package was destroyed");
        auto sig = PackageCrypto::Base64Decode(*m_signature);
        if (!sig || !PackageCrypto::Verify(AssetPackages::Settings().publicKey, *m_text, *sig))
            return Finish(false, "the manifest's signature does not verify");
        std::string error;
        auto manifest = PackageManifest::Parse(*m_text, error);
        if (!manifest) return Finish(false, "the manifest is refused: " + error);
        if (manifest->package != p->PackageName())
            return Finish(false, "the manifest is of another package: " + manifest->package);
        if (manifest->version != m_version)
            return Finish(false, "the manifest is of another version: " + manifest->version);
        auto files = std::make_shared<PackageVersionFiles>();
        files->manifest = std::move(*manifest);
        // The text is kept as received because the signature covers exactly these bytes;
        // WriteInstalled stores both, and ReadInstalled verifies them again at the next start.
        files->manifestText = std::move(*m_text);
        files->signature = std::move(*sig);
        p->SetWaiting(std::move(files));
        Finish(true);
    }

    std::weak_ptr<AssetPackage> m_package;
    std::string m_version;
    std::vector<std::string> m_hosts;
    size_t m_attempt = 0;
    int m_timeout;
    std::string m_tag;
    std::optional<std::string> m_text, m_signature;
    std::string m_lastError;
};

class ClearOp : public ClearUnusedCacheFilesOperation {
public:
    explicit ClearOp(std::vector<std::string> doomed) : m_doomed(std::move(doomed)) {}

protected:
    // A file that cannot be removed is passed over and still counts as done. With 70 files the
    // progress goes 32/70, 64/70, then 1, and the third step finishes.
    void Update() override {
        // A few files per step, so a large cache spreads over frames.
        for (int n = 0; n < 32 && m_next < m_doomed.size(); ++n) {
            std::error_code ec;
            fs::remove(m_doomed[m_next++], ec);
        }
        // An empty list counts as complete at once, which also avoids dividing by zero.
        Progress = m_doomed.empty() ? 1.0f : static_cast<float>(m_next) / static_cast<float>(m_doomed.size());
        if (m_next >= m_doomed.size()) Finish(true);
    }

private:
    std::vector<std::string> m_doomed;
    size_t m_next = 0;
};

// The order is the order of asking. A fallback equal to the default host is left out, since it
// would only repeat the same failed request.
std::vector<std::string> HostsOf(const InitializeParameters& p) {
    std::vector<std::string> hosts{p.defaultHostServer};
    if (!p.fallbackHostServer.empty() && p.fallbackHostServer != p.defaultHostServer)
        hosts.push_back(p.fallbackHostServer);
    return hosts;
}

}  // namespace

AssetPackage::AssetPackage(std::string name) : m_name(std::move(name)) {}
AssetPackage::~AssetPackage() = default;

std::string AssetPackage::GetPackageVersion() const { return m_active ? m_active->manifest.version : std::string(); }

std::string AssetPackage::CacheFolder() const { return AssetPackages::CacheRoot() + "/" + m_name; }
// Files are stored under their hash, not their path, so versions that share an unchanged file
// share the cached copy and an update downloads only new content.
std::string AssetPackage::CachedFileOf(const PackageFileInfo& file) const {
    return CacheFolder() + "/files/" + file.sha256;
}
// The added suffix keeps an unfinished download from being found under the name LocateFile looks
// for. It also matches no hash, so UnusedCacheFiles lists it as a leftover.
std::string AssetPackage::TempFileOf(const PackageFileInfo& file) const {
    return CacheFolder() + "/files/" + file.sha256 + ".download";
}

// Returns where a manifest file lies, or an empty string if it is not here. Host mode looks in the
// cache first and then at the app's own copy, but the latter only if the query services report the
// file as shipped; the other modes go straight to the app's copy. In both places the size must
// equal the manifest's, so a truncated file counts as absent.
std::string AssetPackage::LocateFile(const PackageFileInfo& file) const {
    if (m_params.playMode == EPlayMode::HostPlayMode) {
        std::string cached = CachedFileOf(file);
        if (FileSize(cached) == file.size) return cached;
    }
    const bool shipped = m_params.playMode != EPlayMode::HostPlayMode ||
                         (m_params.queryServices && m_params.queryServices->QueryStreamingAssets(m_name, file.path));
    if (!shipped) return {};
    auto builtIn = AssetPackages::FindBuiltIn(file.path);
    return builtIn && FileSize(*builtIn) == file.size ? *builtIn : std::string();
}

std::shared_ptr<InitializationOperation> AssetPackage::InitializeAsync(InitializeParameters params) {
    // Once initialised, a package keeps its mode and hosts until it is destroyed.
    if (m_initStatus == EOperationStatus::Processing || m_initStatus == EOperationStatus::Succeed) {
        const bool done = m_initStatus == EOperationStatus::Succeed;
        // A repeat call succeeds if the package is ready and fails if the first call is still
        // running; its parameters are ignored either way.
        auto op = std::make_shared<ImmediateOp<InitializationOperation>>(done, done ? "" : "already initialising");
        AssetPackages::StartOperation(op, m_name);
        return op;
    }
    // Reached on the first call and again after a failure, so a caller may retry with other
    // parameters. The status changes here and not in InitOp, so a second call made before InitOp
    // has run is already turned away.
    m_params = std::move(params);
    m_initStatus = EOperationStatus::Processing;
    auto op = std::make_shared<InitOp>(weak_from_this());
    AssetPackages::StartOperation(op, m_name);
    return op;
}

// Sets m_active, mounts it and settles m_initStatus; returns the reason on failure and nothing on
// success. Offline and simulate modes need a version to start with, whereas host mode may succeed
// without one.
std::optional<std::string> AssetPackage::RunInitialize() {
    // InitOp may still be queued when the package is destroyed, and mounting now would undo the
    // unmount in Destroyed.
    if (m_destroyed) return std::string("the package was destroyed");
    std::string why;
    switch (m_params.playMode) {
        case EPlayMode::EditorSimulateMode: m_active = Simulate(why); break;
        case EPlayMode::OfflinePlayMode: m_active = ReadBuiltIn(why); break;
        case EPlayMode::HostPlayMode: {
            if (!PackagePaths::IsHttps(m_params.defaultHostServer) ||
                (!m_params.fallbackHostServer.empty() && !PackagePaths::IsHttps(m_params.fallbackHostServer))) {
                why = "the content host must be an https:// address";
                break;
            }
            // ReadInstalled and ManifestOp both verify signatures against this key, so host mode
            // could accept no version without it.
            if (AssetPackages::Settings().publicKey.empty()) {
                why = "no public key to check manifests with";
                break;
            }
            std::string installedWhy, builtInWhy;
            // The installed version comes first as the outcome of an earlier update; the app's
            // copy is the fallback. If neither can be used, start-up still succeeds with nothing
            // mounted, because the first version can then be downloaded.
            m_active = ReadInstalled(installedWhy);
            if (!m_active) m_active = ReadBuiltIn(builtInWhy);
            // ReadInstalled leaves the reason empty when there is no record at all, so a first
            // start logs no warning.
            if (!installedWhy.empty())
                Log::Warning(
                    Format("AssetPackages: {0}: the installed version is not used: {1}", m_name, installedWhy));
            // Whatever an interrupted install left goes now.
            RemoveLeftovers();
            Mount();
            m_initStatus = EOperationStatus::Succeed;
            return std::nullopt;
        }
        default: why = Format("unknown run mode {0}", static_cast<int>(m_params.playMode)); break;
    }
    if (!m_active) {
        m_initStatus = EOperationStatus::Failed;
        return why;
    }
    Mount();
    m_initStatus = EOperationStatus::Succeed;
    return std::nullopt;
}

// Reads back what WriteInstalled stored and trusts it no more than a download: the signature, the
// package name and the presence of the files are all checked again. Returns null without a reason
// if there is no record, and null with a reason if the record is unusable.
std::shared_ptr<PackageVersionFiles> AssetPackage::ReadInstalled(std::string& why) const {
    const std::string file = CacheFolder() + "/" + kInstalledName;
    std::error_code ec;
    if (!fs::exists(file, ec)) return nullptr;
    auto text = ReadFileText(file);
    // The record holds the manifest as an escaped JSON string along with the signature, so it is
    // longer than the manifest alone; hence the limit of twice the manifest's.
    if (!text || text->size() > 2 * PackageManifest::kMaxBytes) {
        why = "unreadable " + file;
        return nullptr;
    }
    // Text that does not parse becomes a null value, which the object test below refuses like
    // other malformed content.
    json j = ParseJsonBounded(*text).value_or(json());
    if (!j.is_object() || !j.contains("manifest") || !j["manifest"].is_string() || !j.contains("signature") ||
        !j["signature"].is_string()) {
        why = "malformed " + file;
        return nullptr;
    }
    auto files = std::make_shared<PackageVersionFiles>();
    files->manifestText = j["manifest"].get<std::string>();
    auto sig = PackageCrypto::Base64Decode(j["signature"].get<std::string>());
    if (!sig || !PackageCrypto::Verify(AssetPackages::Settings().publicKey, files->manifestText, *sig)) {
        why = "its signature does not verify";
        return nullptr;
    }
    files->signature = *sig;
    auto manifest = PackageManifest::Parse(files->manifestText, why);
    if (!manifest) return nullptr;
    if (manifest->package != m_name) {
        why = "it is of package " + manifest->package;
        return nullptr;
    }
    files->manifest = std::move(*manifest);
    // Fills local in step with the manifest's files, since PackageSource uses one index for both.
    // A single missing file rejects the whole version, so a version with gaps is not mounted.
    for (auto& f : files->manifest.files) {
        files->local.push_back(LocateFile(f));
        if (files->local.back().empty()) {
            why = "the file " + f.path + " is missing";
            return nullptr;
        }
    }
    return files;
}

// Follows the app's copy from the version file to the manifest named after that version, then to
// the files themselves. All of them must be there with the right size, or the copy is refused as a
// whole.
std::shared_ptr<PackageVersionFiles> AssetPackage::ReadBuiltIn(std::string& why) const {
    auto versionFile = AssetPackages::FindBuiltIn(PackageFiles::VersionFile(m_name));
    if (!versionFile) {
        why = "the app ships no copy of package " + m_name;
        return nullptr;
    }
    auto versionText = ReadFileText(*versionFile);
    std::string version = versionText ? std::string(Trim(*versionText)) : std::string();
    // An unreadable version file leaves an empty string, so both cases are meant to end here
    // before the text is used in a file name.
    if (!PackagePaths::IsSafeName(version)) {
        why = "the app's copy has no usable version";
        return nullptr;
    }
    auto manifestFile = AssetPackages::FindBuiltIn(PackageFiles::ManifestFile(m_name, version));
    auto text = manifestFile ? ReadFileText(*manifestFile) : std::nullopt;
    if (!text) {
        why = "the app's copy has no manifest for version " + version;
        return nullptr;
    }
    auto manifest = PackageManifest::Parse(*text, why);
    if (!manifest) return nullptr;
    if (manifest->package != m_name || manifest->version != version) {
        why = "the app's manifest names another package or version";
        return nullptr;
    }
    auto files = std::make_shared<PackageVersionFiles>();
    // The mark tells WriteInstalled that there is nothing to record and UnusedCacheFiles that the
    // active version needs no cached files.
    files->builtIn = true;
    files->manifestText = std::move(*text);
    files->manifest = std::move(*manifest);
    for (auto& f : files->manifest.files) {
        auto local = AssetPackages::FindBuiltIn(f.path);
        if (!local || FileSize(*local) != f.size) {
            why = "the app's copy lacks " + f.path;
            return nullptr;
        }
        files->local.push_back(*local);
    }
    return files;
}

// Builds a version from a source folder without any bundles: the manifest lists assets but no
// files, and simulateFolder makes Mount serve the folder directly. The assets are listed once,
// here, while FolderSource looks at the disk on each read.
std::shared_ptr<PackageVersionFiles> AssetPackage::Simulate(std::string& why) const {
    auto folder = AssetPackages::FindSimulateFolder(m_name);
    if (!folder) {
        why = "no source folder for package " + m_name;
        return nullptr;
    }
    auto files = std::make_shared<PackageVersionFiles>();
    files->simulateFolder = *folder;
    files->manifest.package = m_name;
    files->manifest.version = kSimulateVersion;
    // Tags by folder, as the package tool reads them: { "tags": { "Tag": ["Some/Folder/"] } }.
    std::map<std::string, std::vector<std::string>> tagFolders;
    // The tag file is optional. Entries of the wrong type are skipped one by one, so a bad list
    // costs its own tag and not the others.
    if (auto text = ReadFileText(*folder + "/package.json")) {
        json j = ParseJsonBounded(*text).value_or(json());
        if (j.is_object() && j.contains("tags") && j["tags"].is_object())
            for (auto& [tag, list] : j["tags"].items())
                if (list.is_array())
                    for (auto& prefix : list)
                        if (prefix.is_string()) tagFolders[tag].push_back(prefix.get<std::string>());
    }
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(*folder, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        // Forward slashes on all platforms, so names match the tag prefixes and the paths used for
        // loading.
        std::string name = fs::relative(it->path(), *folder, ec).generic_string();
        if (name == "package.json" || !PackagePaths::IsSafeRelative(name)) continue;
        PackageAssetInfo a;
        a.name = name;
        const size_t slash = name.rfind('/');
        // The asset path ends at the first dot of the file name, while dots in folder names are
        // left alone. In "ui/v1.2/icon.sprite.json" the last slash is at 7, the search starts at 8
        // and finds the dot at 12, giving "ui/v1.2/icon". Without a dot the whole name is used.
        const size_t dot = name.find('.', slash == std::string::npos ? 0 : slash + 1);
        a.assetPath = name.substr(0, dot);
        for (auto& [tag, prefixes] : tagFolders)
            for (auto& prefix : prefixes)
                if (StartsWith(name, prefix)) {
                    a.tags.push_back(tag);
                    // One matching prefix is enough; going on could add the same tag twice. Other
                    // tags are still tried, so an asset may carry several.
                    break;
                }
        files->manifest.assets.push_back(std::move(a));
    }
    return files;
}

// Must run after m_active is chosen, because UnusedCacheFiles keeps what the active version names.
// If the app's copy is active, or nothing is, the cached files all go.
void AssetPackage::RemoveLeftovers() {
    for (auto& file : UnusedCacheFiles()) {
        std::error_code ec;
        fs::remove(file, ec);
    }
    std::error_code ec;
    fs::remove(CacheFolder() + "/" + kInstalledName + ".tmp", ec);
}

// Makes Resources agree with m_active, so it has to follow each change of that field. A simulated
// version has no bundles and must be told apart before PackageSource is chosen.
void AssetPackage::Mount() {
    if (!m_active) {
        Resources::Unmount(MountRoot());
        return;
    }
    if (!m_active->simulateFolder.empty()) {
        Resources::MountFront(MountRoot(), std::make_shared<FolderSource>(m_active->simulateFolder));
        return;
    }
    // The source shares ownership of the version, so its file list stays valid even after m_active
    // moves on to another one.
    Resources::MountFront(MountRoot(), std::make_shared<PackageSource>(m_active, m_params.decryptionServices));
}

std::shared_ptr<RequestPackageVersionOperation> AssetPackage::RequestPackageVersionAsync(bool appendTimeTicks,
                                                                                         int timeoutSeconds) {
    if (m_initStatus != EOperationStatus::Succeed) {
        auto op =
            std::make_shared<ImmediateOp<RequestPackageVersionOperation>>(false, "the package is not initialised");
        AssetPackages::StartOperation(op, m_name);
        return op;
    }
    if (m_params.playMode != EPlayMode::HostPlayMode) {
        auto op = std::make_shared<ImmediateOp<RequestPackageVersionOperation>>(true, "");
        // Outside host mode the answer is the version already active, set before the operation is
        // started so that it is there when the operation finishes.
        op->PackageVersion = GetPackageVersion();
        AssetPackages::StartOperation(op, m_name);
        return op;
    }
    std::vector<std::string> urls;
    // A stamp in the query keeps caches between here and the host from answering.
    const std::string stamp =
        appendTimeTicks ? Format("?t={0}", static_cast<int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                                    std::chrono::system_clock::now().time_since_epoch())
                                                                    .count()))
                        : std::string();
    for (auto& host : HostsOf(m_params))
        urls.push_back(PackagePaths::JoinUrl(host, PackageFiles::VersionFile(m_name)) + stamp);
    auto op = std::make_shared<VersionOp>(m_name, std::move(urls), timeoutSeconds);
    // Marked as running before the first request, since replies and not an Update of its own carry
    // this operation forward.
    op->Status = EOperationStatus::Processing;
    AssetPackages::StartOperation(op, m_name);
    VersionOp::Ask(op);
    return op;
}

// Brings in the manifest of the given version without changing what is mounted. In host mode the
// manifest is downloaded; the other modes can only accept the version they already have.
std::shared_ptr<UpdatePackageManifestOperation> AssetPackage::UpdatePackageManifestAsync(const std::string& version,
                                                                                         int timeoutSeconds) {
    auto immediate = [this](bool ok, std::string error) {
        auto op = std::make_shared<ImmediateOp<UpdatePackageManifestOperation>>(ok, std::move(error));
        AssetPackages::StartOperation(op, m_name);
        return op;
    };
    if (m_initStatus != EOperationStatus::Succeed) return immediate(false, "the package is not initialised");
    // The version becomes part of the file names requested from the host, so it is checked before
    // an address is built from it.
    if (!PackagePaths::IsSafeName(version)) return immediate(false, "\"" + version + "\" is not a usable version");
    if (m_params.playMode != EPlayMode::HostPlayMode) {
        if (version != GetPackageVersion()) return immediate(false, "version " + version + " is not here");
        // Lets the steps that follow be the same in all modes: LocatedWaiting sees that both
        // pointers are equal and clears the waiting version without a switch.
        m_pending = m_active;
        return immediate(true, "");
    }
    auto op = std::make_shared<ManifestOp>(weak_from_this(), version, HostsOf(m_params), timeoutSeconds);
    op->Status = EOperationStatus::Processing;
    AssetPackages::StartOperation(op, m_name);
    ManifestOp::Ask(op);
    return op;
}

std::shared_ptr<ResourceDownloaderOperation> AssetPackage::CreateResourceDownloader(int downloadingMaxNumber,
                                                                                    int failedTryAgain) {
    std::vector<PackageFileInfo> missing;
    // With no update waiting, the active version is checked instead, so a downloader can also
    // bring back cached files that have since disappeared.
    const PackageVersionFiles* target = m_pending ? m_pending.get() : m_active.get();
    if (target && m_params.playMode == EPlayMode::HostPlayMode) {
        std::set<std::string> seen;
        // Starts from empty paths, so places noted earlier are looked up afresh and the indexing
        // below stays in range.
        if (m_pending) m_pending->local.assign(m_pending->manifest.files.size(), std::string());
        for (size_t i = 0; i < target->manifest.files.size(); ++i) {
            const PackageFileInfo& f = target->manifest.files[i];
            std::string local = LocateFile(f);
            if (m_pending) m_pending->local[i] = local;
            // Entries with equal content share one cached file, so each hash is downloaded once;
            // NoteArrived later fills in all entries that have it.
            if (local.empty() && seen.insert(f.sha256).second) missing.push_back(f);
        }
    }
    // With nothing to download, the switch happens right here, before the caller gets the
    // downloader. A failure is logged and the version goes on waiting.
    if (missing.empty() && m_pending) {
        std::string error;
        if (!ActivateWaiting(error)) Log::Error(Format("AssetPackages: {0}: {1}", m_name, error));
    }
    return std::make_shared<ResourceDownloaderOperation>(shared_from_this(), std::move(missing), downloadingMaxNumber,
                                                         failedTryAgain);
}

// Gives a copy of the waiting version with all its files located, ready for SwitchTo. Null has two
// meanings, told apart by error: left empty, there is nothing to switch to; filled in, a file is
// missing. The caller must therefore pass in an empty error.
std::shared_ptr<PackageVersionFiles> AssetPackage::LocatedWaiting(std::string& error) {
    if (!m_pending) return nullptr;
    // Equal manifests alone are not enough: a downloaded version with the same text as the app's
    // copy still counts as new, so that it gets recorded as installed.
    const bool same = m_active && (m_pending == m_active || (m_pending->manifestText == m_active->manifestText &&
                                                             m_pending->builtIn == m_active->builtIn));
    if (same) {
        m_pending.reset();
        return nullptr;
    }
    // Works on a copy so that the waiting version stays as it was if a file turns out to be
    // missing.
    auto files = std::make_shared<PackageVersionFiles>(*m_pending);
    files->local.resize(files->manifest.files.size());
    for (size_t i = 0; i < files->local.size(); ++i) {
        // Where a file was found or has just arrived is known; the rest is looked for.
        if (files->local[i].empty()) files->local[i] = LocateFile(files->manifest.files[i]);
        if (files->local[i].empty()) {
            error = "the file " + files->manifest.files[i].path + " is not here";
            return nullptr;
        }
    }
    return files;
}

// The app's copy and a simulated folder are found again at each start without a record, so for
// them this reports success and writes nothing.
bool AssetPackage::WriteInstalled(const std::string& cacheFolder, const PackageVersionFiles& files) {
    if (files.builtIn || !files.simulateFolder.empty()) return true;
    // The switch itself: the manifest, written last, by a rename.
    json record{{"manifest", files.manifestText}, {"signature", PackageCrypto::Base64Encode(files.signature)}};
    return WriteFileText(cacheFolder + "/" + kInstalledName, record.dump());
}

// Mount reads m_active, so the new version has to be in place first.
void AssetPackage::SwitchTo(std::shared_ptr<PackageVersionFiles> files) {
    m_active = std::move(files);
    m_pending.reset();
    Mount();
}

// Records an arrived file under every entry with its hash, not just the one that was downloaded.
// LocatedWaiting then skips the search for these.
void AssetPackage::NoteArrived(const PackageFileInfo& file) {
    if (!m_pending) return;
    m_pending->local.resize(m_pending->manifest.files.size());
    for (size_t i = 0; i < m_pending->manifest.files.size(); ++i)
        if (m_pending->manifest.files[i].sha256 == file.sha256) m_pending->local[i] = CachedFileOf(file);
}

// Writes the record before switching. If the write fails, the old version remains active and the
// new one keeps waiting, so the call can be repeated. Having nothing to switch to counts as
// success.
bool AssetPackage::ActivateWaiting(std::string& error) {
    auto files = LocatedWaiting(error);
    if (!files) return error.empty();
    if (!WriteInstalled(CacheFolder(), *files)) {
        error = "cannot write the installed manifest";
        return false;
    }
    SwitchTo(std::move(files));
    return true;
}

// Lists what lies in the cache but is not named by the active version, including unfinished
// downloads. A waiting version is not considered here, so the caller has to see to that.
std::vector<std::string> AssetPackage::UnusedCacheFiles() const {
    // Cached files are named by their hash.
    std::set<std::string> keep;
    if (m_active && !m_active->builtIn)
        for (auto& f : m_active->manifest.files) keep.insert(f.sha256);
    std::vector<std::string> out;
    std::error_code ec;
    const fs::path dir = CacheFolder() + "/files";
    if (!fs::is_directory(dir, ec)) return out;
    for (auto& entry : fs::directory_iterator(dir, ec))
        if (!keep.count(entry.path().filename().string())) out.push_back(entry.path().string());
    return out;
}

std::shared_ptr<ClearUnusedCacheFilesOperation> AssetPackage::ClearUnusedCacheFilesAsync() {
    std::vector<std::string> doomed;
    // Only host mode caches; a version still waiting for its files keeps them.
    if (m_params.playMode == EPlayMode::HostPlayMode && m_initStatus == EOperationStatus::Succeed && !m_pending)
        doomed = UnusedCacheFiles();
    // The list is fixed when the operation is created. In the cases ruled out above it is empty,
    // and the operation succeeds in its first step.
    auto op = std::make_shared<ClearOp>(std::move(doomed));
    AssetPackages::StartOperation(op, m_name);
    return op;
}

// The package comes first, so it can replace a built-in asset of the same path. With no active
// version, or once destroyed, only the built-in assets are left.
std::shared_ptr<Asset> AssetPackage::LoadAssetTyped(std::type_index type, const std::string& path) {
    if (m_active && !m_destroyed) {
        if (auto asset = Resources::LoadTypedFromRoot(type, MountRoot(), path)) return asset;
    }
    // Not in the package: the built-in asset of that path, if there is one.
    if (!Resources::Exists(path, type)) return nullptr;
    return Resources::LoadTyped(type, path);
}

std::vector<PackageAssetInfo> AssetPackage::GetAssetInfos(const std::string& tag) const {
    std::vector<PackageAssetInfo> out;
    if (!m_active) return out;
    for (auto& a : m_active->manifest.assets)
        if (std::find(a.tags.begin(), a.tags.end(), tag) != a.tags.end()) out.push_back(a);
    return out;
}

// The flag outlasts the unmount: it stops an InitOp still queued from mounting again and keeps
// LoadAssetTyped away from the root removed here.
void AssetPackage::Destroyed() {
    m_destroyed = true;
    Resources::Unmount(MountRoot());
}

}  // namespace engine
