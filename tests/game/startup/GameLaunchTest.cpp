// The whole start from the game's own first scene to the home scene behind the
// loading screen, and the loading screen's hot-update window.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "LaunchTestFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/balls/PoolManager.h"
#include "game/board/BoardState.h"
#include "game/board/GameLayer.h"
#include "game/data/PlayerDataHub.h"
#include "game/events/PearlRushManager.h"
#include "game/events/RequestActivityManager.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/ObjectPool.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/ui/audio/AudioMgr.h"
#include "game/framework/ui/audio/AudioService.h"
#include "game/home/LoadingUIPanel.h"
#include "game/startup/GameController.h"
#include "game/startup/GameService.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/SceneMgr.h"
#include "game/support/RecordingAudio.h"

using namespace game;

namespace {

// Runs complete starts on the game's real scenes and prefabs. A test prepares the saved data
// first, loads the Launch scene and then steps frames until the home scene is active.
class GameLaunchTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        UseRoots({BUBBLE_GEN_ASSETS_DIR, BUBBLE_ASSETS_DIR});
    }
    // A player who has played before: the start goes home.
    static void MarkPlayedBefore() {
        // This has to be stored before the Launch scene loads, because the start reads it to
        // choose where to go. With bDirectEnterGame false the start ends on the home page, while
        // an empty store leads into level one.
        LocalSaveStore::Instance().Set(PlayerDataHub::CommonDataKey,
                                       std::string(R"({"bRemovedAd":false,"bDirectEnterGame":false})"));
    }
    // Frames until the home scene is active (at most 300).
    void RunToHomeScene() {
        // 300 frames of 1/60 s are 5 seconds of game time. The loop gives up without failing, so
        // callers have to assert the active scene themselves.
        for (int i = 0; i < 300 && Active() != "HomeScene"; ++i) Frame(1.0f / 60.0f);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }
    static std::vector<std::string> LaunchSteps() {
        std::vector<std::string> out;
        // The start logs each of its steps with a fixed prefix of 9 characters. Cutting it off
        // leaves the bare step names in the order they ran.
        for (auto& l : engine::Log::Captured())
            if (l.rfind("[Launch] ", 0) == 0) out.push_back(l.substr(9));
        return out;
    }
};

// Follows one start of a returning player: first the state right after the Launch scene has
// loaded, then the loading bar frame by frame, and last what is left once the home scene is
// active.
TEST_F(GameLaunchTest, FirstSceneStartsInOrderAndLoadsHomeBehindTheLoadingScreen) {
    // The recorder has to be in place before the scene loads, or sounds played during the start
    // would be missing from the counts below.
    auto& audio = game::testing::RecordingAudio::Install();
    MarkPlayedBefore();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Launch"));
    // The whole list is compared, so a step that is added, dropped or moved fails the test. A
    // deliberate change to the start order has to be made here too.
    const std::vector<std::string> expected = {"analytics",
                                               "tween capacity",
                                               "target frame rate",
                                               "GameService.OnInit",
                                               "PoolManager.OnInit",
                                               "GameController.GameStarted",
                                               "RemoteConfigCache.LoadConfigMap",
                                               "ConfigRegistry.LoadAllConfigs",
                                               "EnergyManager.InitEnergy",
                                               "ThridManager.OnInit",
                                               "PlayerDataHub.RefreshForNewDay",
                                               "ItemManager.InitItem",
                                               "PurchaseMgr.OnInit",
                                               "SaveVersionCode",
                                               "ActionQueue.Init",
                                               "TodayCountingDown.Init",
                                               "AudioService.OnInit",
                                               "StartAdReadyTimer",
                                               "TaskDataManager.OnSingletonInit",
                                               "PanelMgr on GameUI",
                                               "SetGameFightCamera",
                                               "GameMain.EnterGame"};
    // No frame has run yet, so all of these steps happen within the LoadScene call itself.
    EXPECT_EQ(LaunchSteps(), expected);
    EXPECT_EQ(engine::Application::targetFrameRate(), 120);
    // The ball pools are warm before anything else needs a ball.
    EXPECT_EQ(PoolManager::Instance().GetPool(BallType::BaseColor)->instances().size(), 202u);
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Loading);
    EXPECT_TRUE(LogContains("EnterGame"));
    EXPECT_FALSE(GameService::isDebug());  // the built-in configuration turns debug off
    ASSERT_TRUE(UILayers::GameFightCamera);
    ASSERT_TRUE(UILayers::ui_camera);
    EXPECT_NEAR(UILayers::GameFightCamera->orthographicSize(), 4.98667f, 1e-3f);  // the 720 x 1280 screen
    EXPECT_NEAR(UILayers::ui_camera->orthographicSize(), 4.98667f, 1e-3f);

    auto* loading = PanelMgr::Instance().GetPanel<LoadingUIPanel>();
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->transform()->parent(), UILayers::s_bgPanel.get());
    ASSERT_TRUE(loading->Img_loading);
    ASSERT_TRUE(loading->Txt_Loading);
    // The panel is destroyed while the frames run. The Ref turns false at that moment, whereas the
    // raw pointer would dangle and must not be used from here on.
    engine::Ref<LoadingUIPanel> loadingRef(loading);

    // Stays at -1 if the bar is never sampled, for example when the home scene comes up before
    // frame 50. The lower bound further down then fails.
    float half = -1;
    int frames = 0;
    while (Active() != "HomeScene" && frames < 300) {
        Frame(1.0f / 60.0f);
        ++frames;
        // Frame 50 is about 0.83 s into the loading, where the bar has to be between 0.3 and 0.6
        // full. A bar that stands still or jumps straight to the end falls outside that range.
        if (frames == 50 && loadingRef && loadingRef->Img_loading) half = loadingRef->Img_loading->fillAmount();
    }
    ASSERT_EQ(Active(), "HomeScene");
    EXPECT_GT(half, 0.3f);
    EXPECT_LT(half, 0.6f);
    // The panel has to be gone in both senses: the object is destroyed, and the manager no longer
    // returns it.
    EXPECT_FALSE(loadingRef);
    EXPECT_EQ(PanelMgr::Instance().GetPanel<LoadingUIPanel>(), nullptr);
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Home);
    EXPECT_NE(PanelMgr::Instance().GetPanelById("MainMenuUIPanel"), nullptr);
    // The music loops on the audio manager's own source; of the two panels only the menu plays the opening sound.
    ASSERT_TRUE(AudioMgr::bCheckExist());
    engine::AudioSource* music = AudioMgr::Instance().musicAudioSource.get();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    // This compares pointers, so it relies on Load returning the same clip object for the same
    // path each time.
    EXPECT_EQ(music->clip, engine::Resources::Load<engine::AudioClip>("Audios/Music/bgm"));
    EXPECT_EQ(audio.Count(BasePanel::szOpenSound), 1);
    EXPECT_EQ(audio.Count("Audios/Music/bgm"), 1);
    // The framework's own audio service was started, with nothing to index.
    ASSERT_TRUE(korve::AudioService::bCheckExist());
    EXPECT_TRUE(korve::AudioService::Instance().nameToSound.empty());

    // What the start made stays reachable in the home scene.
    ASSERT_TRUE(UILayers::s_bgPanel);
    EXPECT_TRUE(UILayers::GameFightLayer);
    // The fight layer outlives the scene change but stays hidden on the home page. Entering a
    // level is what shows it.
    EXPECT_FALSE(UILayers::GameFightLayer->gameObject()->activeSelf());
    EXPECT_NE(engine::GameObject::Find("GameUI"), nullptr);
    // The stack lists the scenes from the oldest to the newest, with the Launch scene still at the
    // bottom.
    EXPECT_EQ(SceneMgr::Instance().senceStack(), (std::vector<std::string>{"Launch", "HomeScene"}));
    EXPECT_NE(engine::GameObject::Find("Main Camera"), nullptr);

    // All UI input off and on again through the manager's "EventSystem" child.
    engine::Component* input = engine::GameObject::Find("GameUI/EventSystem")->GetComponentByName("EventSystem");
    ASSERT_NE(input, nullptr);
    PanelMgr::Instance().EnableUIEventSystem(false);
    EXPECT_FALSE(input->enabled());
    PanelMgr::Instance().EnableUIEventSystem(true);
    EXPECT_TRUE(input->enabled());
}

// Two starts share one save. The first finds nothing stored and opens level one, the second finds
// what the first left behind and stops at the home page.
TEST_F(GameLaunchTest, FirstRunGoesIntoLevelOneAndTheNextStartHome) {
    // The test keeps its own handle on the clock so that the second start can go on from the same
    // time line.
    auto clock = std::make_shared<engine::FakeWallClock>();
    engine::Clock::Set(clock);
    ASSERT_TRUE(engine::SceneManager::LoadScene("Launch"));
    RunToHomeScene();
    ASSERT_EQ(Active(), "HomeScene");
    // The active scene is HomeScene even during a level. Only the controller's state tells the two
    // apart, so code that needs to know must ask for CurScene and not for the scene name.
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Game);
    EXPECT_EQ(GameController::eGameMode, GameMode::MainLine);
    EXPECT_EQ(LevelManager::Instance().currentLevel, 1);
    // Level 1 stands on the shown fight layer.
    ASSERT_TRUE(GameLayer::Instance);
    EXPECT_TRUE(UILayers::GameFightLayer->gameObject()->activeSelf());
    ASSERT_NE(BoardState::Current(), nullptr);
    EXPECT_GT(GameLayer::Instance->tileNode->childCount(), 0);
    EXPECT_NE(PanelMgr::Instance().GetPanelById("GameUIPanel"), nullptr);  // the in-level display is open
    EXPECT_EQ(PanelMgr::Instance().GetPanelById("MainMenuUIPanel"), nullptr);
    // The flag is already false while level one is open, and this is what sends the next start
    // home.
    EXPECT_FALSE(PlayerDataHub::IsDirectEnterGame());
    EXPECT_TRUE(PlayerDataHub::m_bIsTodayFirstLogin);
    // The loading screen set up the live events; the activity refresh waits for the home page.
    EXPECT_EQ(PearlRushManager::Instance().packageName, "PearlRush");
    EXPECT_FALSE(RequestActivityManager::bCheckExist());

    Restart();
    // Time moves on but stays within the same day, so the second login must not count as the first
    // of the day. The clock is installed again after the restart, before the scene loads.
    clock->Advance(3600);
    engine::Clock::Set(clock);
    engine::Log::ClearCaptured();
    ASSERT_TRUE(engine::SceneManager::LoadScene("Launch"));
    RunToHomeScene();
    ASSERT_EQ(Active(), "HomeScene");
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Home);
    EXPECT_NE(PanelMgr::Instance().GetPanelById("MainMenuUIPanel"), nullptr);
    EXPECT_EQ(PanelMgr::Instance().GetPanelById("GameUIPanel"), nullptr);
    EXPECT_FALSE(PlayerDataHub::m_bIsTodayFirstLogin);  // the same day
    // The home page's start: the live events' set-up, then the activity refresh.
    EXPECT_EQ(PearlRushManager::Instance().packageName, "PearlRush");
    EXPECT_TRUE(RequestActivityManager::bCheckExist());
}

// Builds an asset root from links to three real folders and leaves App/ out, so the configuration
// cannot be found. The start has to log this, turn debug mode on and carry on to the home scene.
TEST_F(GameLaunchTest, WithoutTheConfigurationTheStartRunsInDebugMode) {
    // The game's assets without App/.
    const auto root = m_dataDir / "assets";
    // The folder has to exist before links can be made in it. The links lead to the real assets,
    // so nothing may be written through them.
    std::filesystem::create_directories(root);
    for (const char* folder : {"Scenes", "Prefabs", "Configs"})
        std::filesystem::create_directory_symlink(std::filesystem::path(BUBBLE_ASSETS_DIR) / folder, root / folder);
    UseRoots({root.string()});
    ASSERT_TRUE(engine::SceneManager::LoadScene("Launch"));
    EXPECT_TRUE(LogContains(" --GameServiceConfig-- 游戏配置初始化失败"));
    EXPECT_TRUE(GameService::isDebug());
    // 150 frames are 2.5 seconds of game time, a fixed run with no early end.
    Frames(150, 1.0f / 60.0f);
    EXPECT_EQ(Active(), "HomeScene");
}

// Text without a comma gives both bounds, so "100" becomes 100 to 100. A part that is no number
// counts as 0 and blanks around a number are ignored.
TEST_F(GameLaunchTest, VersionWindowParsesLikeTheTable) {
    struct Case {
        const char* text;
        int64_t min, max;
    };
    // "100,y" gives 100 to 0, a window no version can fall into, while "x,120" is open down to 0.
    for (const Case& c : {Case{"100,120", 100, 120}, Case{"100", 100, 100}, Case{"", 0, 0}, Case{"x,120", 0, 120},
                          Case{"100,y", 100, 0}, Case{" 7 , 9 ", 7, 9}}) {
        auto [min, max] = LoadingUIPanel::ParseVersionWindow(c.text);
        EXPECT_EQ(min, c.min) << c.text;
        EXPECT_EQ(max, c.max) << c.text;
    }
    // Both bounds belong to the window: 120 is inside "100,120" and 121 is not. Empty text means 0
    // to 0, so version 1 is outside.
    EXPECT_TRUE(LoadingUIPanel::IsVersionInWindow("100,120", 120));
    EXPECT_FALSE(LoadingUIPanel::IsVersionInWindow("100,120", 121));
    EXPECT_TRUE(LoadingUIPanel::IsVersionInWindow("100", 100));
    EXPECT_FALSE(LoadingUIPanel::IsVersionInWindow("100", 101));
    EXPECT_FALSE(LoadingUIPanel::IsVersionInWindow("", 1));
    EXPECT_FALSE(LoadingUIPanel::CheckDefaultPackageUpdate());  // the built-in configuration has no hot update
}

}  // namespace
