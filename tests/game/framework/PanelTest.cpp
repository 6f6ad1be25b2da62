// The panel manager with its layers, the panel base class and the wait overlay.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/AssetPackages.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/board/LevelManager.h"
#include "game/framework/BasePanel.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/PoolRegistry.h"
#include "game/framework/ResMgr.h"
#include "game/framework/UILayers.h"
#include "game/framework/WaitingUIPanel.h"
#include "game/startup/GameController.h"
#include "game/startup/LaunchStandIns.h"
#include "game/startup/LaunchTestFixture.h"
#include "game/support/RecordingAudio.h"

using namespace game;
using engine::GameObject;
using engine::Transform;

namespace {

struct HookCounts {
    int init = 0, start = 0, hide = 0, destroy = 0;
};

// Counts the hook calls of one panel, so a rebuilt panel starts again from 0. The using lines make
// DoShow and DoHide callable from the tests.
class TestPanelBase : public BasePanel {
public:
    HookCounts hooks;
    engine::Ref<Transform> frame;
    using BasePanel::DoHide;
    using BasePanel::DoShow;

protected:
    // Runs inside the show call, before any frame. The tests that scale the frame rely on the
    // TestPopA asset having a child named Frame.
    void OnPanelInit() override {
        ++hooks.init;
        frame = transform()->Find("Frame");
    }
    void OnPanelStart(Transform*) override { ++hooks.start; }
    void OnPanelHide() override { ++hooks.hide; }
    // Counts outside the panel, because the panel's own members are gone by the time a test can
    // look.
    void OnPanelDestroy() override { ++*destroyed; }

public:
    // Points at a shared sink by default, so a panel whose test sets no counter can still be
    // destroyed without a null dereference.
    int* destroyed = &s_sink;
    static inline int s_sink = 0;
};

class TestPopA : public TestPanelBase {
    ENGINE_COMPONENT(TestPopA)
};
class TestPopB : public TestPanelBase {
    ENGINE_COMPONENT(TestPopB)
};
// Has an asset that does not carry this component, and is left out of the registry. The typed show
// can therefore build it, while the show by name must refuse it.
class TestBare : public TestPanelBase {
    ENGINE_COMPONENT(TestBare)
};
// Has no asset, so each attempt to show it must fail.
class TestMissing : public TestPanelBase {
    ENGINE_COMPONENT(TestMissing)
};

// Every test starts in PanelScene with a manager on its GameUI object and a recorder for the
// sounds.
class PanelTest : public game::testing::LaunchTest {
protected:
    void SetUp() override {
        LaunchTest::SetUp();
        // Showing by name looks the class up in this registry, so the two popups must be entered
        // before a test asks for them.
        engine::ComponentRegistry::Register<TestPopA>();
        engine::ComponentRegistry::Register<TestPopB>();
        ASSERT_TRUE(engine::SceneManager::LoadScene("PanelScene"));
        // Comes after the scene load because GameUI and the layers belong to that scene.
        mgr = GameObject::Find("GameUI")->AddComponent<PanelMgr>();
    }
    int Played(const std::string& path) const { return audio->Count(path); }
    PanelMgr* mgr = nullptr;
    // The initializer runs when the fixture is constructed, before SetUp, so sounds played during
    // set-up are recorded too. The pointer does not own the recorder.
    game::testing::RecordingAudio* audio = &game::testing::RecordingAudio::Install();
};

TEST_F(PanelTest, ManagerFindsItsLayersAndKeepsThemAcrossScenes) {
    ASSERT_TRUE(UILayers::s_bgPanel);
    EXPECT_EQ(UILayers::s_bgPanel->name(), "BgPnl");
    EXPECT_EQ(UILayers::s_bgPanel2->name(), "BgPnl2");
    EXPECT_EQ(UILayers::s_popPanel->name(), "PopPnl");
    ASSERT_TRUE(UILayers::s_topPanel);  // inactive, still found
    ASSERT_TRUE(UILayers::ui_camera);
    EXPECT_EQ(UILayers::ui_camera->name(), "UICamera");
    ASSERT_TRUE(UILayers::GameFightLayer);
    EXPECT_EQ(UILayers::GameFightLayer->name(), "Board");
    ASSERT_TRUE(UILayers::GameFightCamera);
    EXPECT_EQ(UILayers::GameFightCamera->name(), "FightCamera");

    // The static references must still point at live objects once PanelScene has been replaced;
    // otherwise the next panel would have no layer to go to.
    ASSERT_TRUE(engine::SceneManager::LoadScene("HomeScene"));
    EXPECT_TRUE(UILayers::s_popPanel);
    EXPECT_TRUE(UILayers::GameFightLayer);
    EXPECT_TRUE(PanelMgr::bCheckExist());
}

TEST_F(PanelTest, ShowBuildsFromTheAssetAndStretchesOverTheParent) {
    TestPopA* a = mgr->ShowPanel<TestPopA>(UILayers::s_bgPanel.get(), {std::any(7)});
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->gameObject()->name(), "TestPopA");
    EXPECT_EQ(a->transform()->parent(), UILayers::s_bgPanel.get());
    auto* rt = a->gameObject()->rectTransform();
    // Anchors from (0,0) to (1,1) with zero offsets make the panel's rectangle equal to its
    // parent's, whatever size the parent has.
    EXPECT_EQ(rt->anchorMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(rt->offsetMin(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->offsetMax(), (engine::Vector2{0, 0}));
    EXPECT_EQ(rt->localScale(), (engine::Vector3{1, 1, 1}));
    EXPECT_EQ(mgr->GetPanelById("TestPopA"), a);
    EXPECT_EQ(a->PanelName(), "TestPopA");
    EXPECT_TRUE(a->isShown());
    EXPECT_EQ(std::any_cast<int>(a->args().at(0)), 7);
    EXPECT_EQ(a->hooks.init, 1);
    // OnPanelInit belongs to the show call itself, but OnPanelStart waits for the first frame.
    EXPECT_EQ(a->hooks.start, 0);

    Frame();
    EXPECT_EQ(a->hooks.start, 1);
    EXPECT_EQ(Played(BasePanel::szOpenSound), 1);

    // A panel class the asset does not carry is added to the object.
    TestBare* bare = mgr->ShowPop<TestBare>();
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->gameObject()->GetComponent<TestBare>(), bare);
}

TEST_F(PanelTest, ShowByNameUsesTheRegisteredComponentTypeAndRefusesOthers) {
    BasePanel* a = mgr->ShowPanel("TestPopA", UILayers::s_popPanel.get(), {std::any(3)});
    ASSERT_NE(dynamic_cast<TestPopA*>(a), nullptr);
    EXPECT_EQ(mgr->GetPanel<TestPopA>(), a);
    // The second call finds the panel already shown and returns it. It passes no arguments, and
    // the 3 from the first call stays.
    EXPECT_EQ(mgr->ShowPanel("TestPopA", UILayers::s_popPanel.get()), a);
    EXPECT_EQ(std::any_cast<int>(a->args().at(0)), 3);

    // TestBare is no registered component type: nothing is registered or left behind.
    EXPECT_EQ(mgr->ShowPanel("TestBare", UILayers::s_popPanel.get()), nullptr);
    EXPECT_EQ(mgr->GetPanelById("TestBare"), nullptr);
    // The frame gives an object that is only marked for destruction time to go before the children
    // are counted.
    Frame();
    EXPECT_EQ(mgr->GetPopChildCount(), 1);
}

TEST_F(PanelTest, ShowingAShownPanelKeepsEverything) {
    TestPopA* a = mgr->ShowPop<TestPopA>({std::any(1)});
    mgr->ShowPop<TestPopB>();
    Frame();
    // A is still shown, so the new argument 2 is dropped and A is not raised above B: it keeps
    // argument 1 and sibling index 0.
    TestPopA* again = mgr->ShowPop<TestPopA>({std::any(2)});
    EXPECT_EQ(again, a);
    EXPECT_EQ(std::any_cast<int>(a->args().at(0)), 1);
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);
    EXPECT_EQ(mgr->GetPopChildCount(), 2);
}

TEST_F(PanelTest, HiddenPanelComesBackWithNewArgumentsButNoSecondStart) {
    TestPopA* a = mgr->ShowPop<TestPopA>({std::any(1)});
    mgr->ShowPop<TestPopB>();
    Frame();
    mgr->HidePanel<TestPopA>();
    // The second hide finds the panel already hidden and must not call OnPanelHide again.
    mgr->HidePanel<TestPopA>();
    EXPECT_EQ(a->hooks.hide, 1);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_FALSE(a->isShown());
    // Hiding keeps the registration, which is how the next show finds this same object instead of
    // building another.
    EXPECT_EQ(mgr->GetPanelById("TestPopA"), a);
    EXPECT_EQ(std::any_cast<int>(a->args().at(0)), 1);  // kept while hidden

    EXPECT_EQ(mgr->ShowPop<TestPopA>({std::any(2)}), a);
    Frames(2);
    EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(std::any_cast<int>(a->args().at(0)), 2);
    // Start belongs to the object's first showing. The open sound follows the same rule: three
    // shows that took effect give two plays.
    EXPECT_EQ(a->hooks.start, 1);
    EXPECT_EQ(Played(BasePanel::szOpenSound), 2);     // A and B once each
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 0);  // its place among the children is kept
    EXPECT_EQ(Played(BasePanel::szCloseSound), 0);
}

TEST_F(PanelTest, DestroyedPanelIsRebuiltAsANewLastChild) {
    int destroyed = 0;
    TestPopA* a = mgr->ShowPop<TestPopA>();
    // The counter is a local of the test and must outlive the panel, which DestoryPanel ends a few
    // lines below.
    a->destroyed = &destroyed;
    mgr->ShowPop<TestPopB>();
    // The reference turns false once its target is destroyed. It does so without a frame in
    // between, so `a` must not be used after DestoryPanel.
    engine::Ref<TestPopA> old(a);
    mgr->DestoryPanel<TestPopA>();
    EXPECT_FALSE(old);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(mgr->GetPanelById("TestPopA"), nullptr);
    mgr->DestoryPanel<TestPopA>();  // not registered: nothing

    TestPopA* fresh = mgr->ShowPanel<TestPopA>(UILayers::s_popPanel.get(), {std::any(5)});
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->hooks.init, 1);
    // B moved down to index 0 when A went, so the rebuilt panel is added behind it at 1.
    EXPECT_EQ(fresh->transform()->GetSiblingIndex(), 1);
    EXPECT_EQ(std::any_cast<int>(fresh->args().at(0)), 5);
}

TEST_F(PanelTest, PopupsStackInOrderAndModulePanelsCount) {
    EXPECT_EQ(mgr->GetPopChildCount(), 0);
    TestPopA* a = mgr->ShowPop<TestPopA>();
    TestPopB* b = mgr->ShowPop<TestPopB>();
    EXPECT_LT(a->transform()->GetSiblingIndex(), b->transform()->GetSiblingIndex());
    EXPECT_EQ(mgr->GetPopChildCount(), 2);

    // Without the package nothing loads, even an asset the app has.
    EXPECT_EQ(mgr->ShowPanelPsdModules("VenomRace", UILayers::s_popPanel.get(), "Modules/RacePanel"), nullptr);
    EXPECT_TRUE(LogContains("GetAssetsPackage:VenomRace is null,loadPath:Modules/RacePanel"));
    // A package that lacks the asset falls back to the built-in one.
    ASSERT_TRUE(engine::AssetPackages::CreatePackage("VenomRace"));
    GameObject* m1 = mgr->ShowPanelPsdModules("VenomRace", UILayers::s_popPanel.get(), "Modules/RacePanel");
    GameObject* m2 = mgr->ShowPanelPsdModules("VenomRace", UILayers::s_popPanel.get(), "Modules/RacePanel");
    ASSERT_NE(m1, nullptr);
    ASSERT_NE(m2, nullptr);
    EXPECT_NE(m1, m2);
    // A and B hold 0 and 1, and the first module panel 2. Each call builds a new object, so the
    // second one lands at 3.
    EXPECT_EQ(m2->transform()->GetSiblingIndex(), 3);
    EXPECT_EQ(m1->rectTransform()->anchorMax(), (engine::Vector2{1, 1}));
    EXPECT_EQ(mgr->GetPopChildCount(), 4);
    // Module panels count as children of the layer but are not registered: four children, two
    // names.
    EXPECT_EQ(mgr->RegisteredNames().size(), 2u);
    // Neither the package nor the built-in assets have this path, so the fallback fails too and
    // the child count stays at 4.
    EXPECT_EQ(mgr->ShowPanelPsdModules("VenomRace", UILayers::s_popPanel.get(), "Modules/Nothing"), nullptr);
    EXPECT_EQ(mgr->GetPopChildCount(), 4);
}

TEST_F(PanelTest, MissingPanelAssetRegistersAndBuildsNothing) {
    // Brings the resource manager into being before the count is taken, so that an object of its
    // own is not mistaken for a leftover of the failed show.
    ResMgr::Instance();
    const size_t objects = engine::Engine::Get().LiveObjectCount();
    EXPECT_EQ(mgr->ShowPop<TestMissing>(), nullptr);
    EXPECT_TRUE(LogContains("Prefabs/Panel/TestMissing"));
    EXPECT_EQ(mgr->GetPanelById("TestMissing"), nullptr);
    EXPECT_EQ(mgr->GetPopChildCount(), 0);
    EXPECT_EQ(engine::Engine::Get().LiveObjectCount(), objects);
}

TEST_F(PanelTest, HideAllAndDestroyAll) {
    TestPopA* a = mgr->ShowPop<TestPopA>();
    // Uses another layer than A, to show that both calls reach panels wherever they were placed.
    TestPopB* b = mgr->ShowPanel<TestPopB>(UILayers::s_bgPanel.get());
    mgr->HideAllPanels();
    EXPECT_FALSE(a->isShown());
    EXPECT_FALSE(b->isShown());
    mgr->DestoryAllPanel();
    EXPECT_TRUE(mgr->RegisteredNames().empty());
    EXPECT_EQ(mgr->GetPopChildCount(), 0);
}

TEST_F(PanelTest, CloseDestroysThroughTheManagerAndPlaysTheCloseSound) {
    TestPopA* a = mgr->ShowPop<TestPopA>();
    engine::Ref<TestPopA> ref(a);
    // Ends the panel within the call, so only the reference may be looked at afterwards.
    a->ClosePanel();
    EXPECT_FALSE(ref);
    EXPECT_EQ(mgr->GetPanelById("TestPopA"), nullptr);
    EXPECT_EQ(Played(BasePanel::szCloseSound), 1);

    // A panel placed by hand is not the manager's: only the sound plays.
    GameObject* loose = GameObject::CreateUI("Loose");
    auto* panel = loose->AddComponent<TestPopB>();
    // The manager has no entry for this panel and therefore destroys nothing, yet the close sound
    // count still rises from 1 to 2.
    panel->ClosePanel();
    EXPECT_TRUE(engine::IsAlive(engine::Ref<GameObject>(loose)));
    EXPECT_EQ(Played(BasePanel::szCloseSound), 2);
}

TEST_F(PanelTest, OpenPunchAndCloseScaleRunTheirActionsAsDescribed) {
    TestPopA* a = mgr->ShowPop<TestPopA>();
    int shown = 0, hidden = 0;
    // Without a target nothing is played, and DoHide runs its action at once. The total of `shown`
    // is 1 after both DoShow calls, so just one of them ran its action.
    a->DoShow(nullptr, [&] { ++shown; });
    EXPECT_FALSE(a->isPlaying());
    a->DoHide(nullptr, [&] { ++hidden; });
    EXPECT_EQ(hidden, 1);

    a->DoShow(a->frame.get(), [&] { ++shown; });
    EXPECT_TRUE(a->isPlaying());
    // Five frames of 0.02 s make 0.1 s, with the punch still running; ten more make 0.3 s, by
    // which time it must have ended with the scale back at 1.
    Frames(5, 0.02f);
    EXPECT_TRUE(a->isPlaying());
    Frames(10, 0.02f);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(shown, 1);
    EXPECT_NEAR(a->frame->localScale().x, 1.0f, 1e-4f);

    // Starts away from full size, so that the return to 1 after closing can be told from a scale
    // nobody touched.
    a->frame->SetLocalScale({0.5f, 0.5f, 1});
    a->DoHide(a->frame.get(), [&] { ++hidden; });
    EXPECT_TRUE(a->isPlaying());
    Frame();
    EXPECT_EQ(hidden, 2);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_NEAR(a->frame->localScale().x, 1.0f, 1e-4f);
}

TEST_F(PanelTest, PanelDestroyedDuringItsOpenPunchNeverRunsTheAction) {
    TestPopA* a = mgr->ShowPop<TestPopA>();
    int shown = 0;
    a->DoShow(a->frame.get(), [&] { ++shown; });
    Frame();
    mgr->DestoryPanel<TestPopA>();
    // Gives a tween that outlived its panel the chance to call the action. `shown` is still in
    // scope, so such a call would be counted.
    Frames(20);
    EXPECT_EQ(shown, 0);
}

TEST_F(PanelTest, EventSystemSwitchWithoutTheChildDoesNothing) {
    // The scene has no such child, so the test passes when both calls simply return.
    mgr->EnableUIEventSystem(false);
    mgr->EnableUIEventSystem(true);
    SUCCEED();
}

TEST_F(PanelTest, WaitOverlayTurnsClockwiseAndClosesAfterFiveSeconds) {
    WaitingUIPanel* w = mgr->ShowPop<WaitingUIPanel>();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->m_ImgCircle);
    // The overlay destroys itself, so its end can only be seen through a reference, not through
    // `w`.
    engine::Ref<WaitingUIPanel> ref(w);
    engine::Ref<Transform> circle = w->m_ImgCircle;
    Frame(0.1f);  // first frame: the life time starts
    // The life time starts at 5 and the first frame already takes its own 0.1 off.
    EXPECT_FLOAT_EQ(w->m_fLifeTime, 4.9f);
    Frames(10, 0.1f);
    // Eleven frames of 0.1 s have passed. At 100 degrees a second that is 110, negative because
    // the turn is clockwise.
    EXPECT_NEAR(circle->localRotationZ(), -110.0f, 0.5f);
    // Brings the total to 49 frames, or 4.9 s, just short of the end. Two more reach 5.1 s, which
    // leaves a frame to spare for rounding in the repeated subtraction.
    Frames(38, 0.1f);
    EXPECT_TRUE(ref);
    Frames(2, 0.1f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(mgr->GetPanelById("WaitingUIPanel"), nullptr);
    EXPECT_EQ(Played(BasePanel::szCloseSound), 1);
}

// --- into a level and back home ----------------------------------------------

TEST_F(PanelTest, LevelEntryShowsTheBoardSendsRetryGameAndMarksTheScene) {
    // The number that RetryGame must carry as its first argument.
    LevelManager::Instance().currentLevel = 12;
    std::vector<int32_t> retried;
    GameEventBus::Instance().AddListener("RetryGame", [&](EventArgs& a) { retried.push_back(a.Get<int32_t>(0)); });
    // Puts a pool in place first; without it the later IsEmpty check would pass even if entering a
    // level cleared nothing.
    PoolRegistry::CreatePool<Transform>("Cell", 1, 2);

    mgr->ShowFightScene(GameMode::MainLine, nullptr);
    EXPECT_TRUE(UILayers::GameFightLayer->gameObject()->activeSelf());
    EXPECT_EQ(retried, std::vector<int32_t>{12});
    EXPECT_EQ(GameController::eGameMode, GameMode::MainLine);
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Game);
    EXPECT_TRUE(PoolRegistry::IsEmpty());

    // The argument tells whether the level was won and ends up in bHomeFromWin. The board is
    // switched off again, not destroyed.
    mgr->ShowMainScene(true);
    EXPECT_FALSE(UILayers::GameFightLayer->gameObject()->activeSelf());
    EXPECT_TRUE(GameController::bHomeFromWin);
    EXPECT_EQ(GameController::Instance().CurScene(), GameSceneKind::Home);
    EXPECT_TRUE(LogContains("MainMenuUIPanel is not built yet"));
}

TEST_F(PanelTest, ExitActionRunsOnReturnFromAnEventLevelOnly) {
    int exits = 0;
    // The action is handed over on entry and runs only when ShowMainScene leaves the level.
    mgr->ShowFightScene(GameMode::Event, [&] { ++exits; });
    EXPECT_EQ(GameController::eGameMode, GameMode::Event);
    mgr->ShowMainScene(false);
    EXPECT_EQ(exits, 1);
    EXPECT_FALSE(GameController::bHomeFromWin);

    mgr->ShowFightScene(GameMode::MainLine, nullptr);
    // The action of the earlier event level must not run a second time, so the count stays at 1.
    mgr->ShowMainScene(false);
    EXPECT_EQ(exits, 1);
}

}  // namespace
