// Packages the app ships and simulated ones: initialising, mounting ahead of
// the built-in assets, loading out of both bundle packings, tags, and what a
// broken bundle or a bad setting does.

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/AssetPackages.h"
#include "engine/assets/PackageBuilder.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "support/EngineFixture.h"
#include "support/PackageSources.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr char kKey = 0x33;

class XorServices : public IDecryptionServices {
public:
    uint64_t LoadFromFileOffset(const DecryptFileInfo&) override { return 32; }
    std::string LoadFromMemory(const DecryptFileInfo&) override { throw std::logic_error("no memory bundles"); }
    std::unique_ptr<FileStream> LoadFromStream(const DecryptFileInfo& info) override {
        class Stream : public FileStream {
        public:
            using FileStream::FileStream;
            size_t Read(char* buffer, size_t count) override {
                size_t n = FileStream::Read(buffer, count);
                for (size_t i = 0; i < n; ++i) buffer[i] ^= kKey;
                return n;
            }
        };
        return std::make_unique<Stream>(info.FileLoadPath, FileMode::Open);
    }
    uint32_t GetManagedReadBufferSize() override { return 1024; }
};

const support::FileTree kSources = {
    {"Assets/Mod/Prefabs/Panel.prefab.json",
     R"({ "name": "ModPanel", "children": [ { "prefab": "Assets/Mod/Prefabs/Item", "name": "Item" } ] })"},
    {"Assets/Mod/Prefabs/Item.prefab.json", R"({ "name": "ItemRoot", "children": [ { "name": "Icon" } ] })"},
    {"Assets/Mod/Texts/note.txt", "from the package"},
    {"Texts/a.txt", "the package's a"},
    {"package.json", R"({ "tags": { "Prefabs": ["Assets/Mod/Prefabs/"] } })"},
};

class AssetPackageTest : public EngineTest {
protected:
    fs::path m_root;
    void SetUp() override {
        EngineTest::SetUp();
        m_root = fs::temp_directory_path() / ("bubble-packages-" + std::to_string(::getpid()));
        fs::remove_all(m_root);
        support::WriteTree(m_root / "sources", kSources);
        Resources::SetRoots({(m_root / "assets").string(), std::string(BUBBLE_TEST_DIR) + "/engine/fixtures"});
        AssetPackageSettings s;
        s.cacheRoot = (m_root / "cache").string();
        AssetPackages::Configure(s);
    }
    void TearDown() override {
        AssetPackages::ResetForTests();
        fs::remove_all(m_root);
        EngineTest::TearDown();
    }
    // Packs the sources into the app's built-in folder.
    PackageBuildResult Ship(BundlePacking packing) {
        PackageBuildOptions o;
        o.packageName = "Mod";
        o.version = "4";
        o.packing = packing;
        o.scramble = [](char c) { return static_cast<char>(c ^ kKey); };
        std::string error;
        auto built =
            BuildPackage((m_root / "sources").string(), (m_root / "assets/BuiltinPackages").string(), o, error);
        EXPECT_TRUE(built) << error;
        return built ? *built : PackageBuildResult{};
    }
    std::shared_ptr<AssetPackage> Init(EPlayMode mode, std::shared_ptr<IDecryptionServices> services,
                                       EOperationStatus expected = EOperationStatus::Succeed) {
        auto package = AssetPackages::CreatePackage("Mod");
        InitializeParameters p;
        p.playMode = mode;
        p.decryptionServices = std::move(services);
        auto op = package->InitializeAsync(p);
        for (int i = 0; i < 5 && !op->IsDone(); ++i) Frames(1);
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(op->Status, expected) << op->Error;
        return package;
    }
};

TEST_F(AssetPackageTest, ShippedPackageLoadsOutOfEitherPackingAheadOfTheBuiltInAssets) {
    for (BundlePacking packing : {BundlePacking::Offset, BundlePacking::Stream}) {
        SCOPED_TRACE(BundlePackingName(packing));
        Ship(packing);
        auto package = Init(EPlayMode::OfflinePlayMode, std::make_shared<XorServices>());
        EXPECT_EQ(package->GetPackageVersion(), "4");

        auto panel = package->LoadAssetSync<Prefab>("Assets/Mod/Prefabs/Panel");
        ASSERT_TRUE(panel);
        // The nested prefab comes out of the package too.
        ASSERT_NE(panel->templateRoot()->transform()->Find("Item/Icon"), nullptr);
        EXPECT_EQ(package->LoadAssetSync<TextAsset>("Assets/Mod/Texts/note")->text(), "from the package");
        // A package's file wins over the built-in asset of the same path, also for plain loads.
        EXPECT_EQ(package->LoadAssetSync<TextAsset>("Texts/a")->text(), "the package's a");
        EXPECT_EQ(Resources::Load<TextAsset>("Texts/a")->text(), "the package's a");
        // What the package lacks comes from the built-in assets.
        EXPECT_TRUE(package->LoadAssetSync<TextAsset>("Texts/b"));
        EXPECT_FALSE(package->LoadAssetSync<TextAsset>("Texts/none"));

        auto tagged = package->GetAssetInfos("Prefabs");
        ASSERT_EQ(tagged.size(), 2u);
        EXPECT_EQ(tagged[0].assetPath, "Assets/Mod/Prefabs/Item");
        EXPECT_TRUE(package->GetAssetInfos("Other").empty());

        AssetPackages::DestroyPackage("Mod");
        EXPECT_EQ(Resources::Load<TextAsset>("Texts/a")->text(), "hello");
        fs::remove_all(m_root / "assets");
    }
}

TEST_F(AssetPackageTest, BrokenOrUnreadableBundlesAreFailedLoads) {
    auto built = Ship(BundlePacking::Offset);
    // Damage the table of the prefabs' bundle: same size, so the package still opens.
    fs::path bundle;
    for (auto& f : built.manifest.files)
        if (f.path.find("Prefabs") != std::string::npos) bundle = m_root / "assets/BuiltinPackages" / f.path;
    std::string bytes = support::ReadBytes(bundle);
    bytes[33] = 'X';
    support::WriteBytes(bundle, bytes);
    auto package = Init(EPlayMode::OfflinePlayMode, std::make_shared<XorServices>());
    EXPECT_FALSE(package->LoadAssetSync<Prefab>("Assets/Mod/Prefabs/Panel"));
    EXPECT_TRUE(LogContains("no bundle header"));
    EXPECT_TRUE(package->LoadAssetSync<TextAsset>("Assets/Mod/Texts/note"));  // another bundle is fine
    AssetPackages::DestroyPackage("Mod");

    // A scrambled bundle and no way to unscramble it.
    fs::remove_all(m_root / "assets");
    Ship(BundlePacking::Stream);
    package = Init(EPlayMode::OfflinePlayMode, nullptr);
    EXPECT_FALSE(package->LoadAssetSync<TextAsset>("Assets/Mod/Texts/note"));
    EXPECT_TRUE(LogContains("no decryption services"));
}

TEST_F(AssetPackageTest, SimulatedPackageReadsItsSourceFolder) {
    support::WriteTree(m_root / "assets/PackageSources/Mod", kSources);
    auto package = Init(EPlayMode::EditorSimulateMode, nullptr);
    EXPECT_EQ(package->GetPackageVersion(), "Simulate");
    EXPECT_TRUE(package->LoadAssetSync<Prefab>("Assets/Mod/Prefabs/Panel"));
    EXPECT_EQ(package->GetAssetInfos("Prefabs").size(), 2u);
    auto downloader = package->CreateResourceDownloader(10, 3);
    EXPECT_EQ(downloader->TotalDownloadCount, 0);
}

TEST_F(AssetPackageTest, InitialisationRefusesWhatItCannotRunWith) {
    struct Case {
        const char* name;
        EPlayMode mode;
        std::string host;
        std::string key;
        const char* error;
    };
    const Case cases[] = {
        {"no shipped copy offline", EPlayMode::OfflinePlayMode, "", "", "ships no copy"},
        {"no sources to simulate", EPlayMode::EditorSimulateMode, "", "", "no source folder"},
        {"plain http host", EPlayMode::HostPlayMode, "http://127.0.0.1:1/CDN", "key", "https://"},
        {"no public key", EPlayMode::HostPlayMode, "https://127.0.0.1:1/CDN", "", "no public key"},
        {"unknown run mode", static_cast<EPlayMode>(7), "", "", "unknown run mode 7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AssetPackageSettings s = AssetPackages::Settings();
        s.publicKey = c.key;
        AssetPackages::Configure(s);
        auto package = AssetPackages::CreatePackage("Mod");
        InitializeParameters p;
        p.playMode = c.mode;
        p.defaultHostServer = c.host;
        auto op = package->InitializeAsync(p);
        Frames(2);
        ASSERT_TRUE(op->IsDone());
        EXPECT_EQ(op->Status, EOperationStatus::Failed);
        EXPECT_NE(op->Error.find(c.error), std::string::npos) << op->Error;
        EXPECT_EQ(package->InitializeStatus(), EOperationStatus::Failed);
        AssetPackages::DestroyPackage("Mod");
    }
    EXPECT_FALSE(AssetPackages::CreatePackage("../Mod"));
}

}  // namespace
