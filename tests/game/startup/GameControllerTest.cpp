// Scene states and their side effects, the ad-ready broadcast, the daily crash
// log, the version code and the camera sizes.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "LaunchTestFixture.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/storage/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "game/framework/DeviceInfo.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/PrefsStore.h"
#include "game/startup/CrashLogWriter.h"
#include "game/startup/GameController.h"
#include "game/startup/GameLaunch.h"
#include "game/startup/ThridManager.h"
#include "platform/ads/LocalAdService.h"
#include "platform/device/DesktopDeviceInfo.h"

using namespace game;
using platform::DesktopDeviceInfo;

namespace {

using GameControllerTest = game::testing::LaunchTest;

// Each pass creates a pool before the change, so an empty registry afterwards can only be the work
// of that change. The first change, to Loading, empties the pools too, so a fresh controller does
// not start in Loading. Home comes twice to show that returning to an earlier state counts as a
// real change.
TEST_F(GameControllerTest, EveryRealSceneChangeEmptiesThePoolsOnce) {
    GameController& c = GameController::Instance();
    for (GameSceneKind kind : {GameSceneKind::Loading, GameSceneKind::Home, GameSceneKind::Game, GameSceneKind::Home}) {
        PoolRegistry::CreatePool<engine::Transform>("Cell", 1, 2);
        c.OnChangeScene(kind);
        EXPECT_TRUE(PoolRegistry::IsEmpty()) << static_cast<int>(kind);
        EXPECT_EQ(c.CurScene(), kind);
    }
    // The same state again changes nothing: the new pool stays.
    PoolRegistry::CreatePool<engine::Transform>("Cell", 1, 2);
    c.OnChangeScene(GameSceneKind::Home);
    EXPECT_FALSE(PoolRegistry::IsEmpty());
}

TEST_F(GameControllerTest, AdReadyIsBroadcastEverySecond) {
    std::vector<bool> seen;
    // The listener holds the local vector by reference, so nothing may broadcast the event after
    // the test body ends. Argument 0 of the event is the ready flag.
    GameEventBus::Instance().AddListener("IsAdReady", [&](EventArgs& a) { seen.push_back(a.Get<bool>(0)); });
    GameController& c = GameController::Instance();
    c.GameStarted();
    // Thirty steps of 0.1 s make three one-second ticks. The summed floats may place a tick just
    // before or after the end, hence the range of 3 to 4 instead of one exact count.
    engine::Engine::Get().RunSeconds(3.0f, 0.1f);
    ASSERT_GE(seen.size(), 3u);
    ASSERT_LE(seen.size(), 4u);
    for (bool b : seen) EXPECT_FALSE(b);  // no advertisement front end yet

    c.bSkipVideo = true;
    // Clearing drops the false values of the first phase, which would otherwise fail the check
    // that each flag is now true.
    seen.clear();
    engine::Engine::Get().RunSeconds(2.0f, 0.1f);
    ASSERT_GE(seen.size(), 2u);
    for (bool b : seen) EXPECT_TRUE(b);
    EXPECT_EQ(c.CurScene(), GameSceneKind::Loading);
    EXPECT_EQ(c.EM_PLATFORM, PlatformType::EM_PLATFORM_ANDROID);
}

// The load takes 1.5 s, so the broadcast after about 1 s still says false and the one after about
// 3 s says true. The ids, the ad service and the stored consent answer are all in place before
// GameStarted.
TEST_F(GameControllerTest, TheAdReadyBroadcastAsksTheAdFront) {
    AppConfigModel ids;
    ids.RewardId_Android = "rew0000000000001";
    SdkConfigAccess::SetForTests(ids);
    platform::LocalAdScript script;
    script.rewarded.loads = {"fill"};
    script.rewarded.loadSeconds = 1.5;
    platform::AdServices::Install(std::make_shared<platform::LocalAdService>(script));
    std::vector<bool> seen;
    GameEventBus::Instance().AddListener("IsAdReady", [&](EventArgs& a) { seen.push_back(a.Get<bool>(0)); });
    // Ads start once the player's answer is in (here one stored by an earlier run).
    engine::Settings::SetString(ThridManager::kConsentKey, "false");
    GameController::Instance().GameStarted();
    // The extra half second puts the third tick well inside the run, whatever the rounding of the
    // 0.1 s steps.
    engine::Engine::Get().RunSeconds(3.5f, 0.1f);
    EXPECT_TRUE(AdMediationManager::Instance().isInited);
    ASSERT_GE(seen.size(), 3u);
    EXPECT_FALSE(seen.front());
    EXPECT_TRUE(seen.back());
}

// A desktop device with a fixed version code. Only that one query is overridden, and setting fail
// on the installed object makes the next query throw.
class VersionDevice : public DesktopDeviceInfo {
public:
    int64_t GetVersionCode() override {
        if (fail) throw std::runtime_error("no package manager");
        return 321;
    }
    bool fail = false;
};

TEST_F(GameControllerTest, StartStoresTheVersionCodeAndSurvivesADeviceFailure) {
    auto device = std::make_unique<VersionDevice>();
    // The raw pointer is taken before the move, because afterwards the unique_ptr is empty. It is
    // valid only while DeviceInfo keeps this implementation, so the test must not install another
    // one before it sets fail.
    VersionDevice* raw = device.get();
    DeviceInfo::SetImplementation(std::move(device));
    GameController::Instance().GameStarted();
    EXPECT_EQ(PrefsStore::Instance().Get<int>("version_code", 0), 321);

    // Controller and engine are both reset so that GameStarted runs as a second start. The device
    // is left installed, and this time it throws.
    GameController::ResetForTests();
    engine::Engine::Reset();
    raw->fail = true;
    GameController::Instance().GameStarted();
    // The exception text reaches the log instead of the caller, and the start still gets as far as
    // the Loading state.
    EXPECT_TRUE(LogContains("no package manager"));
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Loading);
}

TEST_F(GameControllerTest, ChangeTransMaskReachesChildrenOrTheWholeTree) {
    auto* root = engine::GameObject::Create("Root");
    auto* child = engine::GameObject::Create("Child");
    auto* grandchild = engine::GameObject::Create("Grandchild");
    child->transform()->SetParent(root->transform());
    grandchild->transform()->SetParent(child->transform());
    // Without the recursive flag the layer goes to the root and its direct children only, so the
    // grandchild keeps layer 0.
    GameController::ChangeTransMask(root->transform(), 8, false);
    EXPECT_EQ(root->layer(), 8);
    EXPECT_EQ(child->layer(), 8);
    EXPECT_EQ(grandchild->layer(), 0);
    GameController::ChangeTransMask(root->transform(), 9, true);
    EXPECT_EQ(grandchild->layer(), 9);
    // A null transform is accepted. There is nothing to compare here, the call just has to return.
    GameController::ChangeTransMask(nullptr, 9, true);
}

TEST_F(GameControllerTest, ScreenAdaptGivesTheCanvasTheMainCameraAndMatchesWidth) {
    GameController::SetScreenAdaptToChange();  // no canvas, no scaler: nothing
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->SetTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    // Canvas and scaler go on the controller's own object, which is where SetScreenAdaptToChange
    // picks them up.
    engine::GameObject* go = GameController::Instance().gameObject();
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    // Starting from 0.5 proves that the 0 checked below was written by the call and was not there
    // before.
    scaler->matchWidthOrHeight = 0.5f;
    GameController::SetScreenAdaptToChange();
    EXPECT_EQ(canvas->worldCamera(), cam);
    EXPECT_EQ(scaler->matchWidthOrHeight, 0.0f);
}

// 1080 x 1920 is the base shape. 1080 x 2400 is 2400 / 1920 = 1.25 times as tall, and 4.98667 *
// 1.25 = 6.23333. A landscape screen and a size of zero both give the base value, so neither may
// shrink the view or end in a division by zero.
TEST_F(GameControllerTest, FightCameraSizeFollowsTheScreenShapeFromSixteenByNine) {
    struct Case {
        float w, h, expected;
    };
    for (const Case& c :
         {Case{1080, 1920, 4.98667f}, Case{1080, 2400, 6.23333f}, Case{1920, 1080, 4.98667f}, Case{0, 0, 4.98667f}}) {
        EXPECT_NEAR(GameLaunch::FightCameraSize(11, c.w, c.h), c.expected, 1e-3f) << c.w << "x" << c.h;
    }
}

// --- crash log -----------------------------------------------------------------

class CrashLogTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // FromCivil counts seconds and the fake clock takes milliseconds, hence the factor of
        // 1000. The date gives the file name 20260307.log, the rest is printed as 09:05:04 42.
        clock = std::make_shared<engine::FakeWallClock>(engine::Clock::FromCivil(2026, 3, 7, 9, 5, 4) * 1000 + 42);
        engine::Clock::Set(clock);
        CrashLogWriter::Register();
    }
    void TearDown() override {
        // Unregistered before the base class tears down, in the reverse order of SetUp, so that
        // nothing logged during that teardown reaches the writer.
        CrashLogWriter::Unregister();
        LaunchTest::TearDown();
    }
    std::string Read(const std::string& name) {
        // Binary mode keeps line ends exactly as they were written. A missing file reads as an
        // empty string.
        std::ifstream in(m_dataDir / "log" / name, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    std::shared_ptr<engine::FakeWallClock> clock;
};

// An entry has no line end of its own. The entry after it writes the line end, the separator and
// another line end first, so the file never finishes with a dangling separator.
TEST_F(CrashLogTest, FirstErrorOfADayStartsTheFileAndLaterOnesFollowAHyphenLine) {
    engine::Log::Warning("only a warning");
    engine::Log::Info("plain");
    EXPECT_FALSE(std::filesystem::exists(m_dataDir / "log" / "20260307.log"));

    engine::Log::Write(engine::LogType::Error, "first", "at A()");
    EXPECT_EQ(Read("20260307.log"),
              "[time]:09:05:04 42\n[type]:Error\n[exception message]:first\n[stack trace]:at A()");
    engine::Log::Exception("second", "at B()");
    EXPECT_EQ(Read("20260307.log"),
              "[time]:09:05:04 42\n[type]:Error\n[exception message]:first\n[stack trace]:at A()\n"
              "--------------------------------------------------\n"
              "[time]:09:05:04 42\n[type]:Exception\n[exception message]:second\n[stack trace]:at B()");

    // A shift of exactly one day changes the date in the file name but not the printed time. The
    // new day's file starts without a separator, and an entry without a stack keeps its empty last
    // field.
    clock->SetOffset(24 * 3600);  // the next local day
    engine::Log::Write(engine::LogType::Assert, "third");
    EXPECT_EQ(Read("20260308.log"), "[time]:09:05:04 42\n[type]:Assert\n[exception message]:third\n[stack trace]:");
}

TEST_F(CrashLogTest, EntriesOfManyThreadsNeverInterleave) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            // The thread number is captured by value, since the loop variable changes while the
            // threads run.
            for (int i = 0; i < 25; ++i) engine::Log::Error(engine::Format("thread {0} entry {1}", t, i));
        });
    for (auto& th : threads) th.join();
    std::string text = Read("20260307.log");
    std::istringstream lines(text);
    std::string line;
    int entries = 0, separators = 0;
    // The prefix that the next line must carry. It moves through time, type, message and stack
    // trace and then back to time, so a line from another thread in the middle of an entry breaks
    // the sequence.
    std::string expect = "[time]:";
    while (std::getline(lines, line)) {
        if (line == CrashLogWriter::szSeparator) {
            ++separators;
            EXPECT_EQ(expect, "[time]:");
            continue;
        }
        // rfind with position 0 is a starts-with test. It is an ASSERT because after one misplaced
        // line the later ones would fail as well.
        ASSERT_EQ(line.rfind(expect, 0), 0u) << line;
        if (expect == "[time]:") expect = "[type]:";
        else if (expect == "[type]:") expect = "[exception message]:";
        else if (expect == "[exception message]:") expect = "[stack trace]:";
        else {
            ++entries;
            expect = "[time]:";
        }
    }
    EXPECT_EQ(entries, 100);
    // 4 threads with 25 entries each make 100 entries, and the first one has no separator before
    // it.
    EXPECT_EQ(separators, 99);
}

TEST_F(CrashLogTest, UnwritableFolderLosesTheEntryQuietly) {
    std::ofstream(m_dataDir / "blocked") << "a file where the folder should be";
    // The data path now names a regular file, so no log folder can be created below it.
    engine::Application::SetPersistentDataPath((m_dataDir / "blocked").string());
    engine::Log::Error("lost");
    EXPECT_FALSE(std::filesystem::exists(m_dataDir / "blocked" / "log"));
}

TEST_F(CrashLogTest, DestroyingTheControllerUnhooksTheWriter) {
    // SetUp has already registered the writer. It is removed first so that the registration seen
    // below is the one made by GameStarted. TearDown then unregisters once more, which has to be
    // harmless.
    CrashLogWriter::Unregister();
    GameController::Instance().GameStarted();
    EXPECT_TRUE(CrashLogWriter::IsRegistered());
    engine::DestroyImmediate(GameController::Instance().gameObject());
    EXPECT_FALSE(CrashLogWriter::IsRegistered());
}

}  // namespace
