// Canvases drawn through the render layer: overlay canvases after the cameras,
// camera canvases by their camera, masks as clips, the hole mask's four pieces.
#include "engine/core/Layers.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

class Drawing : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        dev = dynamic_cast<NullRenderDevice*>(&RenderSystem::Get().device());
        ASSERT_TRUE(dev);
        dev->SetRecording(true);
        dev->ClearRecords();
    }
    void TearDown() override {
        if (dev) {
            dev->SetRecording(false);
            dev->ClearRecords();
        }
        UiTest::TearDown();
    }
    std::vector<NullRenderDevice::DrawRecord> Frame() {
        dev->ClearRecords();
        Frames(1);
        return dev->records();
    }
    NullRenderDevice* dev = nullptr;
};

TEST_F(Drawing, OverlayCanvasDrawsInOrderWithItsClips) {
    auto* c = MakeCanvas();
    auto* back = MakeImage("Back", c->transform(), {}, {200, 200});
    back->SetColor(Color::red());
    auto* view = MakeRect("View", c->transform(), {0, 300}, {100, 100});
    view->gameObject()->AddComponent<RectMask2D>();
    MakeImage("Clipped", view, {}, {300, 300})->SetColor(Color::blue());
    auto records = Frame();
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].firstColor, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(records[0].clip.w, 720);  // only the screen's own bounds
    EXPECT_EQ(records[0].clip.h, 1280);
    EXPECT_EQ(records[1].firstColor, (Color32{0, 0, 255, 255}));
    ASSERT_TRUE(records[1].clipped);
    // The view is 100 x 100 around (360, 940) on the screen; output rows count from the top.
    EXPECT_EQ(records[1].clip.x, 310);
    EXPECT_EQ(records[1].clip.y, 1280 - 990);
    EXPECT_EQ(records[1].clip.w, 100);
    EXPECT_EQ(records[1].clip.h, 100);
}

TEST_F(Drawing, HoleMaskDrawsFourPiecesAroundItsHole) {
    auto* c = MakeCanvas();
    auto* guide = MakeRect("Guide", c->transform(), {}, {720, 1280});
    MakeRect("Hole", guide, {0, 0}, {100, 100});
    auto* mask = MakeRect("Mask", guide, {}, {720, 1280})->gameObject()->AddComponent<HoleMask>();
    mask->SetHolePath("Hole");
    auto records = Frame();
    EXPECT_EQ(records.size(), 4u);
}

TEST_F(Drawing, CameraCanvasSitsInFrontOfItsCameraAndTakesHitsThroughIt) {
    auto* camGo = GameObject::Create("UICamera");
    camGo->SetLayer(Layers::UI);
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographicSize(6.4f);
    cam->SetCullingMask(1u << Layers::UI);
    camGo->transform()->SetPosition({10, 20, -10});
    auto* c = MakeCanvas();
    c->SetLayer(Layers::UI);
    auto* canvas = c->GetComponent<Canvas>();
    canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    canvas->SetWorldCamera(cam);
    UISystem::Get().UpdateCanvases();
    // 12.8 world units over 1280 pixels: a canvas unit is 0.01 world units, centred on the camera.
    EXPECT_NEAR(c->transform()->lossyScale().x, 0.01f, 1e-6);
    EXPECT_NEAR(c->transform()->position().x, 10, 1e-4);
    EXPECT_NEAR(c->transform()->position().y, 20, 1e-4);
    int clicks = 0;
    MakeButton("Btn", c->transform(), {100, 0}, {100, 100}, &clicks);
    Click({460, 640});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(TopAt({360, 640}), "");
    auto records = Frame();
    ASSERT_EQ(records.size(), 1u);
    // Drawn where the screen point is: the button's left edge at x 410 of the output.
    EXPECT_NEAR(records[0].placed[0].position.x, 410, 0.5);
    Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, c->transform()->Find("Btn")->position());
    EXPECT_NEAR(screen.x, 460, 1e-2);
    EXPECT_NEAR(screen.y, 640, 1e-2);
}
