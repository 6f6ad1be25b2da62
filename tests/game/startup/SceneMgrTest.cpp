// Scene stack and asynchronous loading, resource loading by path, the cached
// version code and the package file query.

#include <gtest/gtest.h>

#include "LaunchTestFixture.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/ResMgr.h"
#include "game/startup/AndroidAssetQuery.h"
#include "game/startup/NativeUtils.h"
#include "game/startup/SceneMgr.h"
#include "platform/device/DesktopDeviceInfo.h"

using namespace game;
using platform::DesktopDeviceInfo;

namespace {

// Each test begins in a scene named First on a reset application, so the scene stack has a known
// bottom entry.
class SceneMgrTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // The reset comes before the load, as it would otherwise act on the scene just made
        // active.
        engine::Application::ResetForTests();
        ASSERT_TRUE(engine::SceneManager::LoadScene("First"));
    }
    void TearDown() override {
        // Also clears a quit request, which one of the tests raises on purpose.
        engine::Application::ResetForTests();
        LaunchTest::TearDown();
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
};

TEST_F(SceneMgrTest, AsyncLoadRaisesTheBarSmoothlyAndRunsTheActionBeforeActivation) {
    SceneMgr& mgr = SceneMgr::Instance();
    // Nothing was loaded through the manager yet; the stack already starts with the active scene.
    ASSERT_EQ(mgr.senceStack(), std::vector<std::string>{"First"});
    int calls = 0;
    std::string sceneAtCall;
    float progressAtCall = -1;
    // The action records the scene and the bar at the moment it runs, as both may have moved on by
    // the time the test looks.
    mgr.LoadSceneAsyn("HomeScene", [&] {
        ++calls;
        sceneAtCall = Active();
        progressAtCall = mgr.LoadScene().displayProgress;
    });
    // The name is pushed when the load is requested, so GetNowSence names the target while First
    // is still the active scene.
    EXPECT_EQ(mgr.senceStack(), (std::vector<std::string>{"First", "HomeScene"}));
    EXPECT_EQ(mgr.GetNowSence(), "HomeScene");

    std::vector<float> shown;
    int frames = 0;
    // The limit of 400 frames ends the loop if the switch never happens; the assertion after it
    // then fails.
    while (Active() != "HomeScene" && frames < 400) {
        Frame();
        ++frames;
        shown.push_back(mgr.LoadScene().displayProgress);
    }
    ASSERT_EQ(Active(), "HomeScene");
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sceneAtCall, "First");
    EXPECT_FLOAT_EQ(progressAtCall, 1.0f);
    // Never jumps: at most 0.01 per frame, never down, so at least ~100 frames.
    for (size_t i = 1; i < shown.size(); ++i) {
        // The extra 0.0001 allows for float rounding in a step of 0.01.
        EXPECT_LE(shown[i] - shown[i - 1], 0.0101f) << "frame " << i;
        EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
    }
    // From 0 to 1 in steps of 0.01 takes 100 frames. The upper bound leaves ten more for starting
    // and activating the scene.
    EXPECT_GE(frames, 100);
    EXPECT_LE(frames, 110);
    EXPECT_FLOAT_EQ(shown.back(), 1.0f);
    // The manager survived the switch and kept its stack.
    EXPECT_TRUE(SceneMgr::bCheckExist());
    EXPECT_EQ(SceneMgr::Instance().senceStack().size(), 2u);
    // Further frames must not run the action a second time.
    Frames(5);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneMgrTest, BackLoadsThePreviousSceneThenQuits) {
    SceneMgr& mgr = SceneMgr::Instance();
    mgr.LoadSceneAsyn("HomeScene", nullptr);
    int backCalls = 0;
    // No frame has passed, so the HomeScene load is still under way. Back removes HomeScene from
    // the stack and makes First the target instead, without pushing it again.
    mgr.Back([&] { ++backCalls; });
    EXPECT_EQ(mgr.senceStack(), std::vector<std::string>{"First"});
    EXPECT_EQ(mgr.LoadScene().nowScene, "First");
    // Well above the 100 to 110 frames a load takes, so the bar and the action are done.
    Frames(150);
    EXPECT_EQ(backCalls, 1);
    EXPECT_EQ(Active(), "First");
    EXPECT_FALSE(engine::Application::quitRequested());

    // First is the only entry left. With no scene to return to, Back asks the application to quit.
    SceneMgr::Instance().Back(nullptr);
    EXPECT_TRUE(engine::Application::quitRequested());

    SceneMgr::Instance().Clear();
    SceneMgr::Instance().Back(nullptr);  // empty: nothing
    EXPECT_EQ(SceneMgr::Instance().GetNowSence(), "");
}

TEST_F(SceneMgrTest, SyncLoadSwitchesAtOnceWithoutAction) {
    SceneMgr& mgr = SceneMgr::Instance();
    // The action fails the test if it ever runs, since the synchronous load has to discard it.
    mgr.LoadSceneAsyn("HomeScene", [] { FAIL() << "replaced by the synchronous load"; });
    mgr.LoadSceneSyn("HomeScene");
    EXPECT_EQ(Active(), "HomeScene");
    EXPECT_EQ(mgr.LoadScene().callBack, nullptr);
    // First, HomeScene, HomeScene: a scene requested twice in a row is pushed twice.
    EXPECT_EQ(mgr.senceStack().size(), 3u);
}

// A wrong scene name must not leave the player on a stuck bar: the action runs once, the old scene
// stays active and the log names the missing one.
TEST_F(SceneMgrTest, MissingSceneStillFinishesTheBarAndTheAction) {
    int calls = 0;
    SceneMgr::Instance().LoadSceneAsyn("NoSuchScene", [&] { ++calls; });
    Frames(150);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Active(), "First");
    EXPECT_TRUE(LogContains("NoSuchScene"));
}

// --- resources by path -------------------------------------------------------

using ResMgrTest = game::testing::LaunchTest;

TEST_F(ResMgrTest, SceneObjectsAreInstancedAndOtherAssetsReturned) {
    auto text = ResMgr::Instance().Load<engine::TextAsset>("Texts/hello");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "hello\n");
    // The same path gives the same shared object again, in contrast to the scene objects below.
    EXPECT_EQ(ResMgr::Instance().Load<engine::TextAsset>("Texts/hello"), text);

    engine::GameObject* a = ResMgr::Instance().Load<engine::GameObject>("Cell");
    engine::GameObject* b = ResMgr::Instance().Load<engine::GameObject>("Cell");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // Each load of a scene object makes its own instance, so changing one leaves the other alone.
    // The instance is no template and has no parent.
    EXPECT_NE(a, b);
    EXPECT_FALSE(a->isTemplate());
    EXPECT_EQ(a->transform()->parent(), nullptr);

    // A missing path gives null for both kinds, so callers have to check.
    EXPECT_EQ(ResMgr::Instance().Load<engine::GameObject>("Prefabs/Missing"), nullptr);
    EXPECT_FALSE(ResMgr::Instance().Load<engine::TextAsset>("Texts/missing"));
}

TEST_F(ResMgrTest, AsyncLoadAnswersInALaterFrame) {
    int calls = 0;
    std::shared_ptr<engine::TextAsset> got;
    bool missingAnswered = false;
    ResMgr::Instance().LoadAsyn<engine::TextAsset>("Texts/hello", [&](std::shared_ptr<engine::TextAsset> t) {
        ++calls;
        got = t;
    });
    // A missing asset is answered too, with null. This differs from
    // HotUpdateAssetsManager::LoadAssetAsync, which does not call back on failure.
    ResMgr::Instance().LoadAsyn<engine::TextAsset>("Texts/missing",
                                                   [&](std::shared_ptr<engine::TextAsset> t) { missingAnswered = !t; });
    // A load without a callback is allowed and must not disturb the others.
    ResMgr::Instance().LoadAsyn<engine::TextAsset>("Texts/hello", nullptr);
    EXPECT_EQ(calls, 0);
    Frames(3);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->text(), "hello\n");
    EXPECT_TRUE(missingAnswered);
}

// --- version code and package files ------------------------------------------

class CountingDevice : public DesktopDeviceInfo {
public:
    // The counter belongs to the test, because the device itself is handed over to DeviceInfo and
    // is out of reach afterwards.
    explicit CountingDevice(int* calls) : m_calls(calls) {}
    int64_t GetVersionCode() override {
        ++*m_calls;
        return 120;
    }

private:
    // Not owned; it must outlive the device.
    int* m_calls;
};

TEST_F(ResMgrTest, VersionCodeIsAskedOnce) {
    int calls = 0;
    DeviceInfo::SetImplementation(std::make_unique<CountingDevice>(&calls));
    EXPECT_EQ(NativeUtils::Instance().AppVersionCode(), 120);
    EXPECT_EQ(NativeUtils::Instance().AppVersionCode(), 120);
    // Two reads led to one call on the device, so the second came from the stored value.
    EXPECT_EQ(calls, 1);
    // Takes the device out of use before calls, which it points to, goes out of scope.
    DeviceInfo::ResetForTests();
}

TEST_F(ResMgrTest, PackageQueryAsksOncePerSpelling) {
    AndroidAssetQuery::ResetForTests();
    EXPECT_TRUE(AndroidAssetQuery::IsAssetInPackage("Package/data.bin"));
    EXPECT_TRUE(AndroidAssetQuery::IsAssetInPackage("Package/notes.txt"));
    EXPECT_FALSE(AndroidAssetQuery::IsAssetInPackage("Package/notes"));  // no extension is guessed
    // A path that climbs out with .. is answered with false, though it ends in the same file that
    // was found above.
    EXPECT_FALSE(AndroidAssetQuery::IsAssetInPackage("../launch/Package/data.bin"));

    int asked = 0;
    // Clears the answers stored so far, so that asked and CachedCount both start from zero.
    AndroidAssetQuery::ResetForTests();
    // The replacement refers to the local asked, so it must not be called after this test ends.
    AndroidAssetQuery::SetCheckAssetExist([&](const std::string& p) {
        ++asked;
        return p == "yoo/a.bundle";
    });
    EXPECT_TRUE(AndroidAssetQuery::IsAssetInPackage("yoo/a.bundle"));
    EXPECT_TRUE(AndroidAssetQuery::IsAssetInPackage("yoo/a.bundle"));
    EXPECT_EQ(asked, 1);
    // Spellings are not normalised: another case or a doubled slash is a new question with its own
    // stored answer.
    EXPECT_FALSE(AndroidAssetQuery::IsAssetInPackage("yoo/A.bundle"));
    EXPECT_FALSE(AndroidAssetQuery::IsAssetInPackage("yoo//a.bundle"));
    EXPECT_FALSE(AndroidAssetQuery::IsAssetInPackage("yoo//a.bundle"));
    // One call each for yoo/a.bundle, yoo/A.bundle and yoo//a.bundle. The last was queried twice,
    // so a false answer is stored as well as a true one.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(AndroidAssetQuery::CachedCount(), 3u);
    AndroidAssetQuery::ResetForTests();
}

}  // namespace
