// The package update against a loopback HTTPS content host with a certificate
// made for the run: installs, every refused install (old version kept, nothing
// left behind), stalls, the host rules and the queue's edge cases.

#include <gtest/gtest.h>

#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "LaunchTestFixture.h"
#include "engine/assets/PackageBuilder.h"
#include "engine/assets/PackageCrypto.h"
#include "engine/assets/Prefab.h"
#include "game/data/ConfigRegistry.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/home/LoadingUIPanel.h"
#include "game/startup/BundleDecryptStream.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/HotUpdateHost.h"
#include "support/PackageHost.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Content of version 1, which the first test downloads as three files. VersionB touches Texts
// alone, and both texts share one bundle, so an upgrade fetches a single file.
const support::FileTree kVersionA = {
    {"Assets/Resources/Configs/LevelChange.csv",
     "Extra balls\nlevel,numChange,minVersion,maxVersion\n1,5,0,999999999\n"},
    {"Assets/Modules_Res/Bundles/VenomRace/Prefabs/VenomRacePanel.prefab.json",
     R"({ "name": "VenomRacePanel", "rect": true, "children": [ { "name": "Frame", "rect": true } ] })"},
    {"Assets/Modules_Res/Bundles/VenomRace/Texts/title.txt", "Race A"},
};

support::FileTree VersionB() {
    support::FileTree b = kVersionA;
    b["Assets/Modules_Res/Bundles/VenomRace/Texts/title.txt"] = "Race B";
    b["Assets/Modules_Res/Bundles/VenomRace/Texts/rules.txt"] = "new in B";
    return b;
}

// Public: the fault table's lambdas reach the fixture through a reference.
class HotUpdateTest : public game::testing::LaunchTest {
public:
    // Certificates and signing keys are made once for the suite, as its tests can share them. The
    // process id in the folder name keeps simultaneous runs apart.
    static inline fs::path s_pkiDir;
    static inline support::TestCertificates s_pki;
    static inline engine::Ed25519KeyPair s_keys;

    static void SetUpTestSuite() {
        s_pkiDir = fs::temp_directory_path() / ("bubble-hotupdate-pki-" + std::to_string(getpid()));
        s_pki = support::MakeTestCertificates(s_pkiDir);
        s_keys = *engine::PackageCrypto::GenerateKeyPair();
    }
    static void TearDownTestSuite() { fs::remove_all(s_pkiDir); }

    void SetUp() override {
        LaunchTest::SetUp();
        m_host = std::make_unique<support::PackageHost>(s_pki);
        Apply(Settings());
    }
    void TearDown() override {
        m_host.reset();
        LaunchTest::TearDown();
    }

    // A working setup that tests copy and then change in one field before handing it to Apply. It
    // reads the address from m_host, so the host must exist first.
    HotUpdateAssetsConfig Settings() const {
        HotUpdateAssetsConfig s;
        s.useHotUpdateHostServer = true;
        s.PlayMode = EPlayMode::HostPlayMode;
        s.contentHost = m_host->Url();
        s.manifestPublicKey = s_keys.publicBase64;
        s.caFile = s_pki.caFile;
        s.requestTimeoutSeconds = 5;
        return s;
    }
    // The settings go in twice, as the current service configuration and directly to
    // InitAssetPackages, so that both hold the same values.
    static void Apply(const HotUpdateAssetsConfig& settings) {
        GameServiceConfig config;
        config.hotUpdateAssetsConfig = settings;
        GameServiceConfig::SetCurrent(config);
        HotUpdateAssetsManager::InitAssetPackages(&settings);
    }

    // Where the manager looks for a package's version folder on the host.
    std::string Folder(const std::string& name, const std::string& folder = "1") const {
        // Cutting the host's address off the base URL leaves the path to serve under. With a base
        // of host + /CDN/Beta/vrk the result starts at /CDN/Beta/vrk, followed by the platform
        // folder, the name and "/1". This holds only while the applied settings name m_host as the
        // content host.
        return HotUpdateHost::ResourceBaseUrl().substr(m_host->Url().size()) +
               HotUpdateAssetsManager::PlatformFolder() + name + "/" + folder;
    }
    // Packs sources as one version and serves it from the package's folder.
    engine::PackageBuildResult Publish(const support::FileTree& tree, const std::string& version,
                                       const std::string& name = "DefaultPackage") {
        const fs::path src = m_dataDir / ("src-" + name + "-" + version);
        const fs::path out = m_dataDir / ("out-" + name + "-" + version);
        support::WriteTree(src, tree);
        engine::PackageBuildOptions o;
        o.packageName = name;
        o.version = version;
        o.scramble = BundleDecryptStream::Scramble;
        // The private half of the key pair whose public half Settings() hands to the client; a
        // manifest signed with another key would be refused.
        o.privateKeyPem = s_keys.privatePem;
        std::string error;
        auto built = engine::BuildPackage(src.string(), out.string(), o, error);
        EXPECT_TRUE(built) << error;
        // Each version goes to the same folder "1", so publishing "2" after "1" makes the host
        // offer the new version at the old place. The client learns the current version from the
        // version file, not from the folder name.
        m_host->ServeFolder(out, Folder(name));
        return *built;
    }
    // Replaces the served manifest with a signed edit of it.
    void ServeSignedManifest(const std::string& name, const std::string& version, const std::string& text) {
        // The signature covers exactly the text served, so an edited manifest can't be refused for
        // its signature, only for its content or size.
        m_host->Serve(Folder(name) + "/" + engine::PackageFiles::ManifestFile(name, version), text);
        auto sig = engine::PackageCrypto::Sign(s_keys.privatePem, text);
        m_host->Serve(Folder(name) + "/" + engine::PackageFiles::SignatureFile(name, version),
                      engine::PackageCrypto::Base64Encode(*sig));
    }

    HotUpdateAssetsManager& Mgr() { return HotUpdateAssetsManager::Instance(); }
    void Start(const std::string& name = "DefaultPackage", const std::string& folder = "1") {
        // The server is set first and the package queued second; a package queued with no server
        // set just waits, as QueueEdgeCases shows.
        Mgr().InitHotUpdateServer(HotUpdateHost::ResourceBaseUrl());
        Mgr().AddUpdateQueue(name, folder);
    }
    // Frames until the queue is empty and nothing is in progress (real time: the host is real).
    bool RunQueue(double seconds = 20) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            Frame();
            // Idle has to hold across one more frame, since a finishing update may leave follow-up
            // work that begins only then.
            if (!Mgr().updating && Mgr().updateQueue.empty()) {
                Frame();
                if (!Mgr().updating && Mgr().updateQueue.empty()) return true;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // As a new run of the game: no packages, a new manager, the same disk.
    void Restart() {
        // Engine and manager are reset before Apply, which sets the packages up again. m_dataDir
        // is left alone, so installed files carry over, and so does m_succeeded, which tests clear
        // themselves. The log is emptied last so that later checks see the new run alone.
        engine::Engine::Reset();
        HotUpdateAssetsManager::ResetForTests();
        Apply(Settings());
        engine::Log::ClearCaptured();
    }
    void CountSuccesses() {
        HotUpdateAssetsManager::OnEachPackageUpdateSuccessCallBack.Add(
            [this](const HotUpdatePackageConfig& c) { m_succeeded.push_back(c.packageName); });
    }
    std::shared_ptr<engine::AssetPackage> Package(const std::string& name = "DefaultPackage") {
        return engine::AssetPackages::GetPackage(name);
    }
    std::string Title() {
        auto text = HotUpdateAssetsManager::LoadAssetSync<engine::TextAsset>(
            "DefaultPackage", "Assets/Modules_Res/Bundles/VenomRace/Texts/title");
        return text ? text->text() : "";
    }
    std::set<std::string> CachedFiles(const std::string& name = "DefaultPackage") {
        std::set<std::string> out;
        std::error_code ec;
        // The error_code form yields no entries for a folder that doesn't exist yet, where the
        // plain form would throw.
        for (auto& e : fs::directory_iterator(m_dataDir / "Packages" / name / "files", ec))
            out.insert(e.path().filename().string());
        return out;
    }
    // The cache names a file by its SHA-256, so comparing this set with CachedFiles() finds
    // missing files as well as leftovers.
    static std::set<std::string> HashesOf(const engine::PackageBuildResult& built) {
        std::set<std::string> out;
        for (auto& f : built.manifest.files) out.insert(f.sha256);
        return out;
    }
    // The "热更新日志" lines in order, shortened to what each step says.
    static bool LogsInOrder(const std::vector<std::string>& parts) {
        size_t next = 0;
        // One pass over the log, moving on when the current part is found. Other lines may lie
        // between the parts, and one line can satisfy a single part at most.
        for (auto& line : engine::Log::Captured())
            if (next < parts.size() && line.find(parts[next]) != std::string::npos) ++next;
        return next == parts.size();
    }

    std::unique_ptr<support::PackageHost> m_host;
    std::vector<std::string> m_succeeded;
};

TEST_F(HotUpdateTest, CleanInstallThenNothingNewThenAnUpgrade) {
    auto built = Publish(kVersionA, "1");
    CountSuccesses();
    Start();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(m_succeeded, (std::vector<std::string>{"DefaultPackage"}));
    // The 1 at the end is the folder asked for, not the installed version: after the upgrade below
    // the lines still say 1 while the package reports 2.
    const std::string text = "DefaultPackage :  : 1 ";
    EXPECT_TRUE(LogsInOrder({"热更新日志: 开启补丁更新流程...", "StartUpdating 开始更新 " + text + " ...",
                             text + " 当前运行模式为: 联机运行模式", text + " 包 初始化成功 !",
                             text + " 获取最新的资源版本 !", text + " 总共发现3个文件需要下载",
                             text + " 总共需要下载3个文件 总共需要下载", text + " 全部加载完毕 进入游戏"}));
    EXPECT_EQ(Package()->GetPackageVersion(), "1");
    EXPECT_EQ(engine::AssetPackages::GetDefaultPackage(), Package());
    EXPECT_EQ(engine::AssetPackages::OperationSystemMaxTimeSlice(), 30);
    EXPECT_TRUE(Package()->DownloadCompleted());
    EXPECT_TRUE(Mgr().CheckHotUpdateAssetsVersion("DefaultPackage", "1"));
    EXPECT_EQ(Title(), "Race A");
    bool loaded = false;
    auto panel = HotUpdateAssetsManager::LoadObjectTemplateSync(
        "DefaultPackage", "Assets/Modules_Res/Bundles/VenomRace/Prefabs/VenomRacePanel", loaded);
    EXPECT_TRUE(loaded);
    EXPECT_EQ(CachedFiles(), HashesOf(built));
    // Asked once more in this run, the package is not queued again.
    Mgr().AddUpdateQueue("DefaultPackage", "1");
    EXPECT_TRUE(Mgr().updateQueue.empty());

    // Next start: a stray leftover goes, nothing is fetched but the version and manifest.
    support::WriteBytes(m_dataDir / "Packages/DefaultPackage/files/deadbeef.download", "partial");
    Restart();
    m_host->server().ClearRequests();
    CountSuccesses();
    m_succeeded.clear();
    Start();
    ASSERT_TRUE(RunQueue());
    EXPECT_EQ(m_succeeded, (std::vector<std::string>{"DefaultPackage"}));
    EXPECT_TRUE(LogContains("DefaultPackage :  : 1  没有发现需要更新的文件 直接进入游戏"));
    EXPECT_EQ(m_host->server().RequestCount(), 3u);  // version, manifest, signature
    EXPECT_EQ(CachedFiles(), HashesOf(built));
    EXPECT_EQ(Title(), "Race A");

    // A new version: only its new files come, and the old version's unused ones go.
    auto upgrade = Publish(VersionB(), "2");
    Restart();
    m_host->server().ClearRequests();
    Start();
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(LogContains("DefaultPackage :  : 1  总共发现1个文件需要下载"));  // the texts' bundle alone
    EXPECT_EQ(Package()->GetPackageVersion(), "2");
    EXPECT_EQ(Title(), "Race B");
    // Bundles that didn't change have the same hash in both versions and stay without a new
    // download; the old texts' bundle belongs to version 1 alone and must be gone.
    EXPECT_EQ(CachedFiles(), HashesOf(upgrade));
}

// Each case installs version 1, restarts, publishes version 2, spoils it and updates again. The
// queue still has to drain, since a refusal ends the package's turn, but no success is reported
// and version 1 stays in use.
TEST_F(HotUpdateTest, RefusedUpdatesKeepTheInstalledVersionAndLeaveNothingBehind) {
    struct Case {
        const char* name;
        std::function<void(HotUpdateTest&, const engine::PackageBuildResult& b)> fault;
        const char* log;
        size_t bundleRequests;  // the faulty file: once and 3 retries, or never when the manifest is refused
    };
    // Finds the texts' bundle, the one file version 2 changes. The client has the others already
    // and doesn't ask for them, so a fault placed there would go unnoticed.
    auto bundleUrl = [](HotUpdateTest& t, const engine::PackageBuildResult& b) {
        for (auto& f : b.manifest.files)
            if (f.path.find("Texts") != std::string::npos) return t.Folder("DefaultPackage") + "/" + f.path;
        return std::string();
    };
    auto editManifest = [](HotUpdateTest& t, const engine::PackageBuildResult& b,
                           const std::function<void(nlohmann::json&)>& edit) {
        // Works on the parsed manifest and serves the result under version 2 with a valid
        // signature, which leaves the edit itself as the reason for refusal.
        auto j = nlohmann::json::parse(b.manifestText);
        edit(j);
        t.ServeSignedManifest("DefaultPackage", "2", j.dump());
    };
    const std::vector<Case> cases = {
        {"a tampered file",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             std::string bytes = t.m_host->Served(bundleUrl(t, b));
             // One flipped bit leaves the length as declared, so that just the hash can tell.
             bytes[bytes.size() / 2] ^= 0x01;
             t.m_host->Serve(bundleUrl(t, b), bytes);
         },
         "SHA-256 does not match", 4},
        {"a file longer than declared",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             // The 100 extra bytes trip the limit on the file's size, so the log speaks of the
             // size and not of the hash.
             t.m_host->Serve(bundleUrl(t, b), t.m_host->Served(bundleUrl(t, b)) + std::string(100, 'x'));
         },
         "Reply larger than", 4},
        {"a transfer cut midway",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             std::string bytes = t.m_host->Served(bundleUrl(t, b));
             t.m_host->Serve(bundleUrl(t, b), bytes, static_cast<long>(bytes.size() / 2));
         },
         " 下载错误 ", 4},
        {"a bad signature",
         [&](HotUpdateTest& t, const engine::PackageBuildResult&) {
             auto other = engine::PackageCrypto::GenerateKeyPair();
             // A well-formed signature, but by a foreign key and over another text. The manifest
             // stays untouched, so the signature alone stops the update before a bundle is
             // requested.
             auto sig = engine::PackageCrypto::Sign(other->privatePem, "something else");
             t.m_host->Serve(t.Folder("DefaultPackage") + "/DefaultPackage_2.sig",
                             engine::PackageCrypto::Base64Encode(*sig));
         },
         "signature does not verify", 0},
        {"a foreign manifest",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             editManifest(t, b, [](nlohmann::json& j) { j["package"] = "PearlRush"; });
         },
         "of another package: PearlRush", 0},
        {"a manifest of another version",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             // The version file still says 2 while the signed manifest says 1, so a genuine but
             // older manifest can't stand in for the new one.
             editManifest(t, b, [](nlohmann::json& j) { j["version"] = "1"; });
         },
         "of another version: 1", 0},
        {"a path leaving the package folder",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             // A valid signature doesn't excuse the path: it climbs out towards another package's
             // folder, and the manifest is refused before any bundle request.
             editManifest(t, b, [](nlohmann::json& j) { j["files"][0]["path"] = "../../../PC/Other/1/x.bundle"; });
         },
         "leaves the package folder", 0},
        {"a manifest over 1 MiB",
         [&](HotUpdateTest& t, const engine::PackageBuildResult& b) {
             // 1 << 20 is 1048576, so the padding alone fills the limit and the rest of the JSON
             // goes past it.
             editManifest(t, b, [](nlohmann::json& j) { j["padding"] = std::string(1 << 20, ' '); });
         },
         "Reply larger than 1048576 bytes", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = Publish(kVersionA, "1");
        Start();
        ASSERT_TRUE(RunQueue());
        ASSERT_EQ(Package()->GetPackageVersion(), "1");

        Restart();
        auto b = Publish(VersionB(), "2");
        // Comes after Publish, which would otherwise serve the good files over the spoilt ones.
        c.fault(*this, b);
        CountSuccesses();
        m_succeeded.clear();
        m_host->server().ClearRequests();
        Start();
        ASSERT_TRUE(RunQueue());
        EXPECT_TRUE(m_succeeded.empty());
        EXPECT_TRUE(LogContains(c.log));
        EXPECT_EQ(m_host->RequestsTo(bundleUrl(*this, b)), c.bundleRequests);
        EXPECT_EQ(Package()->GetPackageVersion(), "1");
        EXPECT_EQ(Title(), "Race A");
        EXPECT_EQ(CachedFiles(), HashesOf(a));  // no partial or unused file stays

        Restart();  // the installed version still opens at the next start
        Start();
        // Five frames are enough to open the installed package; the check doesn't wait for the
        // update, which meets the same fault again. RunQueue then lets that attempt end before the
        // next case begins.
        Frames(5);
        ASSERT_TRUE(Package());
        EXPECT_EQ(Package()->GetPackageVersion(), "1");
        RunQueue();
        Restart();
        fs::remove_all(m_dataDir / "Packages");
    }
}

TEST_F(HotUpdateTest, StalledVersionQueryTimesOutAndTheNextPackageStillRuns) {
    HotUpdateAssetsConfig s = Settings();
    s.requestTimeoutSeconds = 1;
    Apply(s);
    Publish(kVersionA, "1", "PearlRush");
    Publish(kVersionA, "1");
    m_host->Hold(Folder("PearlRush") + "/PearlRush.version");
    CountSuccesses();
    Start("PearlRush");
    Mgr().AddUpdateQueue("DefaultPackage", "1");
    ASSERT_TRUE(RunQueue());
    m_host->Release();
    EXPECT_TRUE(LogContains("热更新日志: GetStaticVersion PearlRush :  : 1  timed out"));
    EXPECT_EQ(m_succeeded, (std::vector<std::string>{"DefaultPackage"}));
    // The package object exists after the failed query, but with no version active its version
    // reads as empty.
    EXPECT_EQ(Package("PearlRush")->GetPackageVersion(), "");
}

TEST_F(HotUpdateTest, PlainHttpHostStartsNothingAndTheOverrideOnlyPicksAFolder) {
    HotUpdateAssetsConfig s = Settings();
    // The port is the running server's, so the address is refused for its scheme and not because
    // nothing listens there.
    s.contentHost = "http://127.0.0.1:" + std::to_string(m_host->server().Port());
    Apply(s);
    Start();
    Mgr().InitHotUpdateServer(HotUpdateHost::ResourceBaseUrl());
    Frames(20);
    EXPECT_FALSE(Mgr().isInitFlag);
    EXPECT_EQ(LogCount("is not an https:// address; the hot update stays off"), 1);
    EXPECT_EQ(m_host->server().RequestCount(), 0u);
    EXPECT_FALSE(Package());

    Apply(Settings());
    const std::string host = m_host->Url();
    struct Case {
        const char* value;
        std::string url;
        bool logged;
    };
    // A missing leading slash is added and a trailing one dropped. A value with its own host or
    // with .. falls back to the release folder and is logged; a single character falls back too,
    // but silently.
    const Case cases[] = {
        {"/CDN/Beta/vrk", host + "/CDN/Beta/vrk", false},
        {"CDN/Beta/vrk/", host + "/CDN/Beta/vrk", false},
        {"https://evil.example/CDN", host + HotUpdateHost::kReleaseFolder, true},
        {"//evil.example/CDN", host + HotUpdateHost::kReleaseFolder, true},
        {"/CDN/../../x", host + HotUpdateHost::kReleaseFolder, true},
        {"x", host + HotUpdateHost::kReleaseFolder, false},  // one character: no override
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        engine::Log::ClearCaptured();
        RemoteConfigCache::SetConfigValue(
            "appConfig", game::JsonNode::Parse(
                             nlohmann::json{{"appConfig", {{"ChangeHotUpdateAssetsRequestUrl", c.value}}}}.dump()));
        ConfigRegistry::LoadABTestConfig();
        // Shows that the value arrived unchanged, so a fallback below is the choice of
        // ResourceBaseUrl and not a failed load.
        ASSERT_EQ(ConfigRegistry::GetABTestConfig()->ChangeHotUpdateAssetsRequestUrl, c.value);
        EXPECT_EQ(HotUpdateHost::ResourceBaseUrl(), c.url);
        EXPECT_EQ(LogContains("is not a folder on the content host; ignored"), c.logged);
    }
}

TEST_F(HotUpdateTest, QueueEdgeCases) {
    Publish(kVersionA, "1");
    // Switched off: nothing starts and nothing is queued.
    HotUpdateAssetsConfig off = Settings();
    off.useHotUpdateHostServer = false;
    Apply(off);
    Start();
    EXPECT_FALSE(Mgr().isInitFlag);
    EXPECT_TRUE(Mgr().updateQueue.empty());

    // Queued before the start, twice: queued once and waiting.
    Apply(Settings());
    // No server is set yet, so the entry stays queued through the frames below and updating
    // remains false.
    Mgr().AddUpdateQueue("DefaultPackage", "1");
    Mgr().AddUpdateQueue("DefaultPackage", "1");
    Mgr().AddUpdateQueue("", "1");
    Mgr().AddUpdateQueue("PearlRush", "");
    Mgr().AddUpdateQueue("PearlRush", "../2");
    EXPECT_EQ(LogCount("refused: a name or version must be"), 3);
    EXPECT_EQ(Mgr().updateQueue.size(), 1u);
    Frames(5);
    EXPECT_FALSE(Mgr().updating);
    EXPECT_EQ(Mgr().updateQueue.size(), 1u);

    // A second start with another host changes nothing.
    const std::string first = HotUpdateHost::ResourceBaseUrl();
    Mgr().InitHotUpdateServer(first);
    Mgr().InitHotUpdateServer("https://elsewhere.example");
    EXPECT_EQ(Mgr().hostServerIP, first);

    // During the download the version check answers false and queues nothing.
    m_host->Hold(Folder("DefaultPackage") + "/" + Publish(kVersionA, "1").manifest.files[0].path);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // One file is held back, so the download can't finish and the checks below run in the middle
    // of it. The deadline keeps a broken update from looping forever, and the assertion after it
    // guards the pointer.
    while (!(Mgr().Downloader && Mgr().Downloader->Status == engine::EOperationStatus::Processing) &&
           std::chrono::steady_clock::now() < end)
        Frame();
    ASSERT_TRUE(Mgr().Downloader);
    EXPECT_FALSE(Mgr().CheckHotUpdateAssetsVersion("DefaultPackage", "1"));
    EXPECT_FALSE(Mgr().CheckHotUpdateAssetsVersion("DefaultPackage", "2"));
    EXPECT_TRUE(Mgr().updateQueue.empty());
    m_host->Release();
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(Mgr().CheckHotUpdateAssetsVersion("DefaultPackage", "1"));

    // Another version asked for: the package is dropped and queued again.
    EXPECT_FALSE(Mgr().CheckHotUpdateAssetsVersion("DefaultPackage", "2"));
    EXPECT_TRUE(
        LogContains(" HotUpdateAssetsManager CheckHotUpdateAssetsVersion DefaultPackage 本地版本号 1 服务器版本号 2 "
                    "不一致 开始更新..."));
    EXPECT_FALSE(Package());
    ASSERT_EQ(Mgr().updateQueue.size(), 1u);
    // No frame has run since the check, so the new entry is still waiting and can be read.
    EXPECT_EQ(Mgr().updateQueue.front().version, "2");
}

TEST_F(HotUpdateTest, UnknownRunModeIsRefused) {
    HotUpdateAssetsConfig s = Settings();
    // 7 is no mode the manager knows. The package leaves the queue without a single request, so
    // the queue still drains.
    s.PlayMode = static_cast<EPlayMode>(7);
    Apply(s);
    Start();
    ASSERT_TRUE(RunQueue());
    EXPECT_TRUE(LogContains("unknown run mode 7; the package is not updated"));
    EXPECT_EQ(m_host->server().RequestCount(), 0u);
}

TEST_F(HotUpdateTest, LoadingScreenUpdatesTheDefaultPackageAndItsLevelChangeTable) {
    Publish(kVersionA, "1");
    GameServiceConfig config;
    config.hotUpdateAssetsConfig = Settings();
    GameServiceConfig::SetCurrent(config);
    GameService::SetServerTimeRequest([](HttpService::ServerTimeCallback) {});
    GameService::Instance().OnInit();
    RemoteConfigCache::SetConfigValue(
        "appConfig", game::JsonNode::Parse(R"({"appConfig":{"UseHotUpdateDefaultPackageVersion":"0,2147483647"}})"));
    ConfigRegistry::LoadABTestConfig();
    ConfigRegistry::LoadLevelChangeConfig(false);
    std::vector<HotUpdatePackageConfig> ready;
    // Event 165 carries the finished package's configuration; the listener collects it so the test
    // can see that it came exactly once.
    UIEventDispatcher::Instance().AddListener(
        165, [&](UIEventArgs& e) { ready.push_back(e.param.Get<HotUpdatePackageConfig>(0)); });

    ASSERT_TRUE(LoadingUIPanel::CheckDefaultPackageUpdate());
    ASSERT_TRUE(RunQueue());
    Frames(2);  // the table arrives a frame later
    ASSERT_EQ(ready.size(), 1u);
    EXPECT_EQ(ready[0].packageName, "DefaultPackage");
    EXPECT_TRUE(LogContains(" DefaultPackage    更新完成 "));
    auto rules = ConfigRegistry::GetLevelChangeRules();
    ASSERT_EQ(rules->size(), 1u);
    EXPECT_EQ((*rules)[0].level, 1);
    EXPECT_EQ((*rules)[0].numChange, 5);
}

}  // namespace
