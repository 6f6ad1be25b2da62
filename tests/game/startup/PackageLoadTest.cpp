// Loads out of a package the app ships (offline mode through the manager), and
// the readiness of the managers that wait for their package.

#include <gtest/gtest.h>

#include <filesystem>

#include "LaunchTestFixture.h"
#include "engine/assets/PackageBuilder.h"
#include "game/framework/UIEventDispatcher.h"
#include "game/startup/BundleDecryptStream.h"
#include "game/startup/HotUpdateAssetsManager.h"
#include "game/startup/PackageDecryptionServices.h"
#include "game/startup/PackageReadySingleton.h"
#include "support/PackageSources.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// The two pictures differ in shape and fill, and both are used for a sprite named flag, in
// different folders.
const char* kCircle = R"({ "shape": "circle", "size": 16, "fill": "#43A047" })";
const char* kSquare = R"({ "shape": "rect", "size": 16, "fill": "#1B5E20" })";

// Each test gets a freshly built package on disk, but SetUp does not bring it up. A test that
// wants to load from it calls UpdateShipped first, so the state before that call can be tested
// too.
class ShippedPackageTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The text files hold their own names, so a result shows which path it came from. The tag
        // names a folder by prefix, which also takes in the More folder below it: three sprites,
        // two of them called flag.
        const fs::path src = m_dataDir / "src";
        support::WriteTree(src, {
                                    {"Assets/Race/Prefabs/RacePanel.prefab.json", R"({ "name": "RacePanel" })"},
                                    {"Assets/Race/Texts/a.txt", "a"},
                                    {"Assets/Race/Texts/b.txt", "b"},
                                    {"Assets/Race/Sprites/flag.sprite.json", kCircle},
                                    {"Assets/Race/Sprites/cup.sprite.json", kSquare},
                                    {"Assets/Race/Sprites/More/flag.sprite.json", kSquare},
                                    {"package.json", R"({ "tags": { "RaceSprites": ["Assets/Race/Sprites/"] } })"},
                                });
        engine::PackageBuildOptions o;
        // Name and version must match what UpdateShipped queues and the log line it waits for.
        o.packageName = "VenomRace";
        o.version = "1";
        o.scramble = BundleDecryptStream::Scramble;
        std::string error;
        // A fatal failure here keeps the test body from running, so no test works on a package
        // that was not built.
        ASSERT_TRUE(engine::BuildPackage(src.string(), (m_dataDir / "assets/BuiltinPackages").string(), o, error))
            << error;
        // The first root is the parent of the BuiltinPackages folder just written; the second adds
        // the launch fixture's own files.
        engine::Resources::SetRoots({(m_dataDir / "assets").string(), game::testing::LaunchFixtureRoot()});
    }
    // The hot update on, in offline mode (it needs no host).
    static void UseOfflineMode() {
        // The same settings go in twice: as part of the current service config and directly into
        // InitAssetPackages.
        HotUpdateAssetsConfig s;
        s.useHotUpdateHostServer = true;
        s.PlayMode = EPlayMode::OfflinePlayMode;
        GameServiceConfig config;
        config.hotUpdateAssetsConfig = s;
        GameServiceConfig::SetCurrent(config);
        HotUpdateAssetsManager::InitAssetPackages(&s);
    }
    // The manager brings the shipped package up.
    void UpdateShipped() {
        // The mode must be set before the server is initialised and the package queued; the empty
        // host is enough for offline mode.
        UseOfflineMode();
        auto& mgr = HotUpdateAssetsManager::Instance();
        mgr.InitHotUpdateServer("");
        mgr.AddUpdateQueue("VenomRace", "1");
        // Both conditions are needed: a request may still be waiting in the queue while updating
        // is false. The limit of 30 frames ends a stuck update, which the assertion below then
        // reports.
        for (int i = 0; i < 30 && (mgr.updating || !mgr.updateQueue.empty()); ++i) Frame();
        Frames(2);
        ASSERT_FALSE(mgr.updating);
        // The gap between the colons is the empty second field of the record. The Chinese text
        // says that everything is loaded and the game is entered.
        ASSERT_TRUE(LogContains("VenomRace :  : 1  全部加载完毕 进入游戏"));
    }
};

TEST_F(ShippedPackageTest, LoadsNeedThePackageAndReportOnlyWhatLoaded) {
    int calls = 0;
    EXPECT_FALSE(HotUpdateAssetsManager::LoadAssetSync<engine::TextAsset>("VenomRace", "Assets/Race/Texts/a"));
    EXPECT_TRUE(LogContains("GetAssetsPackage:VenomRace is null"));
    // Starts as true so that the false below proves the failed call wrote to it.
    bool loaded = true;
    EXPECT_FALSE(HotUpdateAssetsManager::LoadObjectTemplateSync("VenomRace", "Assets/Race/Prefabs/RacePanel", loaded));
    EXPECT_FALSE(loaded);
    EXPECT_TRUE(LogContains("GetAssetsPackage:VenomRace is null,loadPath:Assets/Race/Prefabs/RacePanel"));

    // The same prefab path that failed above now loads, so the package was all it lacked.
    UpdateShipped();
    EXPECT_TRUE(HotUpdateAssetsManager::LoadObjectTemplateSync("VenomRace", "Assets/Race/Prefabs/RacePanel", loaded));
    EXPECT_TRUE(loaded);

    using Texts = std::vector<std::shared_ptr<engine::TextAsset>>;
    // Both list loads share this callback, so calls adds up over them and must stay at 1 after the
    // second.
    std::function<void(const Texts&)> count = [&](const Texts&) { ++calls; };
    auto all = HotUpdateAssetsManager::LoadAssetSync<engine::TextAsset>(
        "VenomRace", {"Assets/Race/Texts/a", "Assets/Race/Texts/b"}, count);
    EXPECT_EQ(all.size(), 2u);
    EXPECT_EQ(calls, 1);
    // The missing path sits in the middle on purpose. The result closes the gap, so some[1] is the
    // third path, b: positions in the result do not match positions in the request once a path
    // fails.
    auto some = HotUpdateAssetsManager::LoadAssetSync<engine::TextAsset>(
        "VenomRace", {"Assets/Race/Texts/a", "Assets/Race/Texts/none", "Assets/Race/Texts/b"}, count);
    ASSERT_EQ(some.size(), 2u);
    EXPECT_EQ(some[1]->text(), "b");
    EXPECT_EQ(calls, 1);  // one path failed: no callback

    std::string got;
    // The callback uses t without a null check, which holds because a failed load does not call
    // back at all.
    HotUpdateAssetsManager::LoadAssetAsync<engine::TextAsset>(
        "VenomRace", "Assets/Race/Texts/b", [&](std::shared_ptr<engine::TextAsset> t) { got = t->text(); });
    HotUpdateAssetsManager::LoadAssetAsync<engine::TextAsset>("VenomRace", "Assets/Race/Texts/none",
                                                              [&](std::shared_ptr<engine::TextAsset>) { ++calls; });
    // The load was only requested so far; its answer needs a frame to pass.
    EXPECT_EQ(got, "");
    Frame();
    EXPECT_EQ(got, "b");
    // The missing path had the same frame to answer in, and its callback did not run.
    EXPECT_EQ(calls, 1);
}

TEST_F(ShippedPackageTest, TaggedAssetsAndTheirSpritesByName) {
    UpdateShipped();
    bool found = false;
    // Three assets are flag, cup and More/flag. The sprite map below has only two entries because
    // it is keyed by bare name.
    EXPECT_EQ(HotUpdateAssetsManager::GetAssetInfos("VenomRace", "RaceSprites", found).size(), 3u);
    EXPECT_TRUE(found);
    // found was true from the call above, so an unknown tag must reset it as well as return an
    // empty list.
    EXPECT_TRUE(HotUpdateAssetsManager::GetAssetInfos("VenomRace", "Nothing", found).empty());
    EXPECT_FALSE(found);

    std::map<std::string, std::shared_ptr<engine::Sprite>> sprites;
    EXPECT_TRUE(HotUpdateAssetsManager::GetTagAllSprite("VenomRace", "RaceSprites", sprites));
    ASSERT_EQ(sprites.size(), 2u);  // two are named "flag": the first stays
    EXPECT_TRUE(sprites.count("cup") && sprites.count("flag"));
    EXPECT_TRUE(LogContains("holds two sprites named flag; Assets/Race/Sprites/More/flag is left out"));
    // The map still holds cup and flag here. A failed call has to empty it, or a caller would go
    // on with the sprites of another tag.
    EXPECT_FALSE(HotUpdateAssetsManager::GetTagAllSprite("VenomRace", "Nothing", sprites));
    EXPECT_TRUE(sprites.empty());
}

// Calls the services directly on a small file, so the shipped package need not be brought up.
TEST_F(ShippedPackageTest, DecryptionServicesReadEachPacking) {
    PackageDecryptionServices services;
    engine::DecryptFileInfo info{"x.bundle", (m_dataDir / "scrambled.bin").string()};
    // Writes the scrambled form of "hi"; the stream has to undo it on reading for the comparison
    // below to hold.
    support::WriteBytes(info.FileLoadPath,
                        std::string{BundleDecryptStream::Scramble('h'), BundleDecryptStream::Scramble('i')});
    auto stream = services.LoadFromStream(info);
    char buf[2];
    ASSERT_EQ(stream->Read(buf, 2), 2u);
    EXPECT_EQ(std::string(buf, 2), "hi");
    // The file is two bytes long and the answer is still 32, so the offset does not come from the
    // file's length.
    EXPECT_EQ(services.LoadFromFileOffset(info), 32u);
    EXPECT_EQ(services.GetManagedReadBufferSize(), 1024u);
    // Loading from memory is refused with an exception, not answered with an empty result.
    EXPECT_THROW(services.LoadFromMemory(info), std::logic_error);
}

// Two live-event managers, each waiting for its own package.
class RaceManager : public PackageReadySingleton<RaceManager> {
    // The constructor is private, so the singleton base needs friendship to create the object.
    friend class Singleton<RaceManager>;
    // This name decides which package events concern the manager, so it is set on construction,
    // before any event can arrive.
    RaceManager() { packageName = "VenomRace"; }
};
// The fixture builds no package of this name, so this manager shows that another package's success
// leaves it alone.
class PearlManager : public PackageReadySingleton<PearlManager> {
    friend class Singleton<PearlManager>;
    PearlManager() { packageName = "PearlRush"; }
};

class PackageReadyTest : public ShippedPackageTest {
protected:
    void SetUp() override {
        ShippedPackageTest::SetUp();
        // Both managers are initialised before a test dispatches its first event.
        RaceManager::Instance().OnSingletonInit();
        PearlManager::Instance().OnSingletonInit();
        // Counts the refreshes that follow a manager becoming ready; the listener writes into this
        // fixture.
        UIEventDispatcher::Instance().AddListener(UIEventIds::RefreshMainActivity,
                                                  [this](UIEventArgs&) { ++refreshes; });
    }
    void TearDown() override {
        // The managers are singletons, so without a reset a HotUpdateIsReady of true would carry
        // over into the next test.
        RaceManager::ResetForTests();
        PearlManager::ResetForTests();
        ShippedPackageTest::TearDown();
    }
    int refreshes = 0;
};

TEST_F(PackageReadyTest, Event165ReadiesOnlyTheManagerOfThatPackage) {
    // A success for a package neither manager waits for must change nothing and raise no refresh.
    UIEventDispatcher::Instance().Dispatch(UIEventIds::OnEachPackageUpdateSuccess,
                                           EventArgs::Of(HotUpdatePackageConfig{"DefaultPackage", "", "1"}));
    EXPECT_FALSE(RaceManager::Instance().HotUpdateIsReady);
    EXPECT_FALSE(PearlManager::Instance().HotUpdateIsReady);
    EXPECT_EQ(refreshes, 0);

    UIEventDispatcher::Instance().Dispatch(UIEventIds::OnEachPackageUpdateSuccess,
                                           EventArgs::Of(HotUpdatePackageConfig{"VenomRace", "", "1"}));
    EXPECT_TRUE(RaceManager::Instance().HotUpdateIsReady);
    EXPECT_FALSE(PearlManager::Instance().HotUpdateIsReady);
    EXPECT_EQ(refreshes, 1);
    EXPECT_TRUE(LogContains("OnEachPackageUpdateSuccess VenomRace :  : 1"));
    // A record of another kind is no package event.
    UIEventDispatcher::Instance().Dispatch(UIEventIds::OnEachPackageUpdateSuccess,
                                           EventArgs::Of(std::string("PearlRush")));
    // The string was the very name PearlManager waits for, so only the kind of record can have
    // kept it from becoming ready.
    EXPECT_FALSE(PearlManager::Instance().HotUpdateIsReady);
}

TEST_F(PackageReadyTest, VersionCheckFollowsThePackageState) {
    auto& mgr = HotUpdateAssetsManager::Instance();
    // Missing package: queued, not ready.
    UseOfflineMode();
    // No frame runs after this, so the request is still in the queue when its size is checked.
    RaceManager::Instance().CheckPackageVersion("1");
    EXPECT_FALSE(RaceManager::Instance().HotUpdateIsReady);
    ASSERT_EQ(mgr.updateQueue.size(), 1u);
    // Drops the request made above by hand, so that UpdateShipped starts from an empty queue and
    // list.
    mgr.updateQueue.clear();
    mgr.finishUpdatePackages.clear();

    UpdateShipped();
    // The package is now up at version 1, the version asked for, so the check itself sets the
    // manager ready.
    RaceManager::Instance().CheckPackageVersion("1");
    EXPECT_TRUE(RaceManager::Instance().HotUpdateIsReady);
    // Ready: no new request.
    RaceManager::Instance().RequestPackageUpdate("1");
    EXPECT_TRUE(mgr.updateQueue.empty());

    // While a download is pending: not ready, nothing queued.
    engine::AssetPackages::GetPackage("VenomRace")->SetDownloadCompleted(false);
    // The manager was ready a moment ago: each check works the state out again and can take
    // readiness back.
    RaceManager::Instance().CheckPackageVersion("1");
    EXPECT_FALSE(RaceManager::Instance().HotUpdateIsReady);
    EXPECT_TRUE(mgr.updateQueue.empty());

    // Another version: not ready, the package is queued again at that version.
    engine::AssetPackages::GetPackage("VenomRace")->SetDownloadCompleted(true);
    // The download flag is back to true, so the version alone, 1 in the package against 2 asked
    // for, causes the new request.
    RaceManager::Instance().CheckPackageVersion("2");
    EXPECT_FALSE(RaceManager::Instance().HotUpdateIsReady);
    ASSERT_EQ(mgr.updateQueue.size(), 1u);
    EXPECT_EQ(mgr.updateQueue.front().version, "2");
}

}  // namespace
