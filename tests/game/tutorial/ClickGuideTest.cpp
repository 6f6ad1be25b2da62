// Click guides over the real level display, shooter and level preview, and the
// guide's course through the overlay.

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Text.h"
#include "game/GameLayerServices.h"
#include "game/board/GameLayerHost.h"
#include "game/data/ConfigRegistry.h"
#include "game/data/PlayerDataHub.h"
#include "game/fight/FightUIFixture.h"
#include "game/framework/GameEventBus.h"
#include "game/framework/LocalSaveStore.h"
#include "game/framework/ui/widgets/ButtonEx.h"
#include "game/shooter/EnergySkill.h"
#include "game/shooter/PlayerController.h"
#include "game/support/RecordingAudio.h"
#include "game/tutorial/GuidanceUIPanel.h"
#include "game/tutorial/GuideClickMask.h"

namespace game::testing {
namespace {

using engine::Transform;

// Records what the guides give and use; no guide runs at the level's start.
struct GuideHost : GameLayerHost {
    std::vector<std::pair<int32_t, int32_t>> given;
    std::vector<GuideGrant> GuidesOfLevel(int32_t level) override { return {{80, "GameUIPanel", 10002}}; }
    bool AddItem(int32_t itemId, int32_t amount, const std::string&) override {
        given.emplace_back(itemId, amount);
        return true;
    }
};

class ClickGuideTest : public FightUITest {
protected:
    void SetUp() override {
        FightUITest::SetUp();
        // As in the game: the UI drawn by its own camera over the same world units
        // as the fight, so a UI position is a world position the shooter can aim at.
        engine::GameObject* cameraObject = engine::GameObject::Find("UICamera");
        cameraObject->transform()->SetPosition({0, 0, -100});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(6.4f);
        camera->SetDepth(10);  // after the fight camera, over the board
        auto* canvas = engine::GameObject::Find("GameUI")->GetComponent<engine::Canvas>();
        canvas->SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
        canvas->SetWorldCamera(camera);
        Frames(1);
        GameLayerHost::Install(&host);
        LocalSaveStore::Instance().DeleteKey("GuidanceItemGiven_80");
        audio = &RecordingAudio::Install();
    }
    void TearDown() override {
        InstallGameLayerServices();
        PlayerDataHub::ResetForTests();
        FightUITest::TearDown();
    }
    // A guide of the given click steps on the level display of level 1.
    GuidanceUIPanel* Guide(std::vector<int> ids, int guideId = 80) {
        GuidanceConfigRow row;
        row.ID = guideId;
        row.PanelName = "GameUIPanel";
        row.Level = 1;
        row.TypeName = "";
        for (int id : ids) row.Detail.push_back({GuidanceConfigRow::kClickGuide, id, "Guide_Aim_1"});
        GuidanceUIPanel* overlay = GuidanceUIPanel::Instance();
        overlay->ShowGuidance(row, 1, [this] { ++done; });
        return overlay;
    }
    static GuidanceUIPanel* Overlay() { return PanelMgr::Instance().GetPanel<GuidanceUIPanel>(); }
    static GuideClickMask* View() { return Overlay() ? Overlay()->clickGuide() : nullptr; }
    static engine::Vector2 SizeOf(const engine::Ref<Transform>& t) { return t->AsRect()->sizeDelta(); }
    // The player's touch on the catcher, in a frame as input comes: pointer down
    // for the aim guides, a click for the others.
    static void Touch(int id) {
        ASSERT_NE(View(), nullptr);
        engine::Ref<ButtonEx> button(View()->ButClick->gameObject()->GetComponent<ButtonEx>());
        engine::Engine::Get().scheduler().NextFrame(Overlay(), [button, id] {
            if (ButtonEx* b = button.get()) (id <= 2 ? b->onDown() : b->onClick()).Invoke();
        });
        Frames(1);
    }
    PlayerController& Shooter() { return *layer->playerController->GetComponent<PlayerController>(); }
    std::vector<std::pair<std::string, int>> ShooterSprites() {
        std::vector<std::pair<std::string, int>> out;
        for (Transform* ball : Shooter().transform()->Find("Balls")->children())
            if (Transform* sprite = ball->Find("Ball_Sprite"))
                if (auto* r = sprite->gameObject()->GetComponent<engine::Renderer>())
                    out.emplace_back(r->sortingLayerName(), r->sortingOrder());
        return out;
    }

    GuideHost host;
    RecordingAudio* audio = nullptr;
    int done = 0;
};

TEST_F(ClickGuideTest, EachIdPlacesItsHoleAndCatcherOverItsControl) {
    GameUIPanel* ui = Enter(1);
    const engine::Vector2 thunder = ui->GetSkillButByID(10002)->AsRect()->size();
    struct Case {
        int id;
        engine::Vector2 hole, catcher;
    };
    for (const Case& c : {Case{1, {10800, 10800}, {10800, 10800}}, Case{2, {10800, 10800}, {10800, 10800}},
                          Case{3, {160, 160}, {165, 165}}, Case{10002, {0, 0}, thunder * 1.2f}}) {
        SCOPED_TRACE(c.id);
        done = 0;
        Guide({c.id});
        Frames(1);
        GuideClickMask* view = View();
        ASSERT_NE(view, nullptr);
        for (auto* part : {&view->Mask, &view->Finger, &view->ImgFrame, &view->ImgLightMask, &view->ButClick})
            EXPECT_TRUE((*part)->gameObject()->activeInHierarchy());
        EXPECT_EQ(SizeOf(view->ImgLightMask), c.hole);
        EXPECT_EQ(SizeOf(view->ButClick), c.catcher);
        EXPECT_EQ(view->ButClick->localPosition(), view->ImgLightMask->localPosition());
        EXPECT_EQ(view->Mask->gameObject()->GetComponent<engine::HoleMask>()->hole(), view->ImgLightMask->AsRect());
        EXPECT_TRUE(view->m_twSquence.IsActive());  // the finger pulses
        EXPECT_EQ(view->Seqence.IsActive(), c.id <= 2);
        if (c.id == 2) {
            EXPECT_FLOAT_EQ(view->Finger->localPosition().x, -242);
            EXPECT_NEAR(view->Finger->localPosition().y, -60, 5);  // one frame into the sweep up
        }
        // The tip: white without its frame below the shooter for the aim and swap, framed above the finger else.
        auto* tip = view->ImgFrame->Find("Text")->gameObject()->GetComponent<engine::Text>();
        EXPECT_FALSE(tip->text().empty());
        if (c.id <= 3) {
            EXPECT_EQ(view->ImgFrame->localPosition(), (engine::Vector3{0, -200, 0}));
        } else {
            EXPECT_FLOAT_EQ(view->ImgFrame->localPosition().y, view->Finger->localPosition().y + 260);
        }
        Touch(c.id);
        Frames(1);
        EXPECT_EQ(done, 1);
        EXPECT_EQ(Overlay(), nullptr);
    }
}

TEST_F(ClickGuideTest, TheAimSweepSteersTheShooterUntilTheFirstTouch) {
    Enter(1);
    Guide({1, 2});
    Run(0.75f);  // on the way from the centre to x 142
    GuideClickMask* view = View();
    EXPECT_GT(view->Finger->localPosition().x, 30);
    EXPECT_GT(Shooter().shooterDir.x, 0);  // the aim follows the finger
    Run(1.95f);                            // most of the way back to -142
    EXPECT_LT(view->Finger->localPosition().x, 0);
    EXPECT_LT(Shooter().shooterDir.x, 0);
    Touch(1);
    // The overlay stays for the second guide, which hides the first view.
    ASSERT_EQ(Overlay(), GuidanceUIPanel::Instance());
    EXPECT_EQ(Overlay()->step(), 2);
    EXPECT_FLOAT_EQ(View()->Finger->localPosition().x, -242);
    EXPECT_NEAR(View()->Finger->localPosition().y, -60, 5);
    Run(0.75f);
    EXPECT_GT(View()->Finger->localPosition().y, -40);  // sweeping up on the left
    EXPECT_EQ(done, 0);
    Touch(2);
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(View());
}

TEST_F(ClickGuideTest, TheSwapGuideRaisesTheShooterBallsAndItsTouchSwapsThem) {
    Enter(2);
    const BallColorType current = Shooter().currentBall()->ballColorType;
    const BallColorType next = Shooter().GetSecondBall()->ballColorType;
    Guide({3});
    for (const auto& [layerName, order] : ShooterSprites()) {
        EXPECT_EQ(layerName, "UIEffect");
        EXPECT_EQ(order, 2);
    }
    Touch(3);
    EXPECT_EQ(Shooter().currentBall()->ballColorType, next);
    EXPECT_EQ(Shooter().GetSecondBall()->ballColorType, current);
    for (const auto& [layerName, order] : ShooterSprites()) {
        EXPECT_EQ(layerName, "Default");
        EXPECT_EQ(order, 1);
    }
}

TEST_F(ClickGuideTest, ASkillGuideMarksItsButtonEndlessGivesTwoItemsOnceAndUsesTheSkill) {
    GameUIPanel* ui = Enter(1);
    std::vector<SkillType> used;
    GameEventBus::Instance().AddListener("UseSkill",
                                         GameEventHandler([&](EventArgs& a) { used.push_back(a.Get<SkillType>(0)); }));
    Transform* button = ui->GetSkillButByID(10002);
    Guide({10002});
    EXPECT_TRUE(button->Find("ImgEndless")->gameObject()->activeSelf());
    EXPECT_TRUE(PlayerDataHub::IsTempEndlessSkill(10002));
    EXPECT_EQ(host.given, (std::vector<std::pair<int32_t, int32_t>>{{10002, 2}}));
    auto* canvas = button->gameObject()->GetComponent<engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingLayerName(), "UIEffect");
    Touch(10002);
    EXPECT_EQ(used, (std::vector<SkillType>{SkillType::Thunderbolt}));
    EXPECT_EQ(audio->Count("Audios/Sound/skill"), 1);
    EXPECT_EQ(button->gameObject()->GetComponent<engine::Canvas>(), nullptr);  // lowered
    // Shown again, the guide gives nothing more.
    Frames(1);
    Guide({10002});
    EXPECT_EQ(host.given.size(), 1u);
}

TEST_F(ClickGuideTest, AGuideThatCannotShowSkipsItsStepAndTheGuideGoesOn) {
    Enter(1);
    EnergySkill::Instance.reset();
    struct Case {
        const char* what;
        std::vector<int> ids;
    };
    // A preview booster with the preview closed, an id outside the table, a gauge that is missing.
    for (const Case& c : {Case{"closed panel", {20001}}, Case{"unknown id", {7}}, Case{"no gauge", {10005}},
                          Case{"two skipped", {20002, 9}}}) {
        SCOPED_TRACE(c.what);
        done = 0;
        engine::Log::ClearCaptured();
        Guide(c.ids);
        EXPECT_EQ(done, 1);
        Frames(1);
        EXPECT_EQ(Overlay(), nullptr);
        bool logged = false;
        for (const std::string& line : engine::Log::Captured())
            logged |= line.find("guide 80 , id " + std::to_string(c.ids.back())) != std::string::npos;
        EXPECT_TRUE(logged);
    }
}

TEST_F(ClickGuideTest, AViewDroppedWithoutItsTouchLowersItsControlAndStopsItsTweens) {
    GameUIPanel* ui = Enter(2);
    Guide({3});
    engine::Ref<Transform> finger = View()->Finger;
    PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();  // the overlay goes (level left)
    Frames(1);
    for (const auto& [layerName, order] : ShooterSprites()) EXPECT_EQ(layerName, "Default");

    Guide({10001});
    Transform* button = ui->GetSkillButByID(10001);
    ASSERT_NE(button->gameObject()->GetComponent<engine::Canvas>(), nullptr);
    Frames(1);
    StartLevel(2);  // restarted: the view goes with the overlay
    Frames(2);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_EQ(button->gameObject()->GetComponent<engine::Canvas>(), nullptr);

    Guide({1});
    engine::Ref<Transform> sweeping = View()->Finger;
    PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
    Frames(1);
    EXPECT_FALSE(engine::Tweens::IsTweening(sweeping.get()));
    EXPECT_EQ(done, 0);
}

TEST_F(ClickGuideTest, LevelOneWaitsForItsGuideAndPlaysOnAfterTwoTouches) {
    InstallGameLayerServices();  // the level's start asks the player data hub for its guide
    PlayerDataHub::ResetForTests();
    ConfigRegistry::LoadGuidanceConfig();  // the game's own guides
    Enter(1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->row()->ID, 1);
    EXPECT_FALSE(Shooter().inputLockStatus);  // the level waits
    Touch(1);
    EXPECT_EQ(Overlay()->step(), 2);
    EXPECT_FALSE(Shooter().inputLockStatus);
    Touch(2);
    Frames(1);
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_TRUE(Shooter().inputLockStatus);  // input is back
    EXPECT_TRUE(PlayerDataHub::IsGuidanceDone(1));
}

// The mean brightness of the board's area (upper half of the screen).
double BoardBrightness(const engine::PixelImage& img) {
    double sum = 0;
    int n = 0;
    for (int y = img.height / 8; y < img.height / 2; y += 7)
        for (int x = 0; x < img.width; x += 7, ++n) {
            const auto c = img.Get(x, y);
            sum += c.r + c.g + c.b;
        }
    return n ? sum / n : 0;
}

TEST_F(ClickGuideTest, TheAimGuideLeavesTheBoardBrightWhileASkillGuideDarkensIt) {
    GameUIPanel* ui = Enter(1);
    (void)ui;
    const double bare = BoardBrightness(Render());
    Guide({1});
    Run(0.8f);  // mid-sweep
    const engine::PixelImage aim = Render();
    Save(aim, "guide-level1-aim.png");
    EXPECT_NEAR(BoardBrightness(aim), bare, bare * 0.05);
    Touch(1);
    Frames(1);
    Guide({10002});
    Frames(2);
    const engine::PixelImage skill = Render();
    Save(skill, "guide-level1-skill.png");
    EXPECT_LT(BoardBrightness(skill), bare * 0.6);
}

TEST_F(ClickGuideTest, TheGuidesOfTheFirstLevelsArePictured) {
    struct Case {
        int level;
        int id;  // 0: the bomb card
        bool dark;
        const char* file;
    };
    for (const Case& c :
         {Case{1, 2, false, "guide-level1-second.png"}, Case{2, 3, true, "guide-level2-swap.png"},
          Case{6, 10001, true, "guide-level6-javelin.png"}, Case{11, 0, false, "guide-level11-bomb.png"}}) {
        SCOPED_TRACE(c.file);
        Enter(c.level);
        const double bare = BoardBrightness(Render());
        if (c.id) {
            Guide({c.id});
        } else {
            GuidanceConfigRow row;
            row.ID = 7;
            row.Detail = {{"Anima_Bomb", 0, "Guide_Card_Bomb"}};
            GuidanceUIPanel::Instance()->ShowGuidance(row, 1, nullptr);
        }
        Run(c.id ? 0.8f : 1.7f);  // mid-sweep, or the bomb card's aim line
        const engine::PixelImage img = Render();
        Save(img, c.file);
        // The click guides' cover darkens the board but over the aim; the card is looked at, not measured.
        if (c.dark) {
            EXPECT_LT(BoardBrightness(img), bare * 0.6);
        } else if (c.id) {
            EXPECT_NEAR(BoardBrightness(img), bare, bare * 0.05);
        }
        PanelMgr::Instance().DestoryPanel<GuidanceUIPanel>();
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
