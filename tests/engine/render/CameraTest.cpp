/*
 * Checks how cameras map between world, viewport, screen and output coordinates, how the screen is
 * letterboxed, which camera counts as main, and how screen points land in UI rectangles. Screen
 * points start at the bottom left of the letterboxed view, while output pixels start at the top
 * left of the whole output, so the two differ by the bars and a flipped y. Most conversions are
 * checked in both directions against numbers worked out from the camera size.
 */
#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/render/RenderFixture.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

class CameraTest : public RenderTest {};

// The z of a screen point is the depth in front of the camera, so world z 0 seen from -10 gives 10
// and ScreenToWorldPoint needs it to get back. Turned by 90 degrees, the camera's right is world
// up, so (0, 1) lands 128 px right of the centre at 488. Half the size doubles the scale: 360 +
// 256 = 616.
TEST_F(CameraTest, ConversionsFollowSizePositionRotationAndViewport) {
    struct Case {
        const char* what;
        float size;
        Vector3 camPos;
        float rotation;
        Rect viewport;
        Vector3 world;
        Vector3 screen;  // pixels from the bottom-left of 720 x 1280
    };
    // Half height 5 units over 640 px: 128 px per unit; half width 5 * 0.5625 units.
    const Case cases[] = {
        {"centre", 5, {0, 0, -10}, 0, {0, 0, 1, 1}, {0, 0, 0}, {360, 640, 10}},
        {"top right corner", 5, {0, 0, -10}, 0, {0, 0, 1, 1}, {2.8125f, 5, 0}, {720, 1280, 10}},
        {"bottom left corner", 5, {0, 0, -10}, 0, {0, 0, 1, 1}, {-2.8125f, -5, 0}, {0, 0, 10}},
        {"moved camera", 5, {1, 2, -10}, 0, {0, 0, 1, 1}, {1, 3, 0}, {360, 768, 10}},
        {"smaller size zooms in", 2.5f, {0, 0, -10}, 0, {0, 0, 1, 1}, {1, 0, 0}, {616, 640, 10}},
        {"depth in front of camera", 5, {0, 0, -10}, 0, {0, 0, 1, 1}, {0, 0, 5}, {360, 640, 15}},
        {"rotated camera", 5, {0, 0, -10}, 90, {0, 0, 1, 1}, {0, 1, 0}, {488, 640, 10}},
        {"right half viewport", 5, {0, 0, -10}, 0, {0.5f, 0, 0.5f, 1}, {0, 0, 0}, {540, 640, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Camera* cam = MakeCamera("Cam", c.size, 0, 0xffffffffu, c.camPos);
        cam->transform()->SetRotationZ(c.rotation);
        cam->SetRect(c.viewport);
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
        // The viewport point has no expected value of its own; it is checked by turning it back
        // into the known world and screen points.
        Vector3 vp = cam->WorldToViewportPoint(c.world);
        ExpectNear(cam->ViewportToWorldPoint(vp), c.world);
        ExpectNear(cam->ViewportToScreenPoint(vp), c.screen);
        // Removes the camera at once, so each row works with a single one.
        DestroyImmediate(cam->gameObject());
    }
}

TEST_F(CameraTest, ScreenIsLetterboxedToThePortraitDesignRatio) {
    struct Case {
        int outW, outH;
        IntRect view;
    };
    // The view keeps 720:1280 and is centred: 1440 wide leaves 720 px over, 360 on each side. An
    // output of 1 x 1 still gets a view of one pixel, not an empty one.
    const Case cases[] = {
        {720, 1280, {0, 0, 720, 1280}},   {1440, 1280, {360, 0, 720, 1280}},  // bars left and right
        {720, 2000, {0, 360, 720, 1280}},                                     // bars above and below
        {1080, 1920, {0, 0, 1080, 1920}}, {1, 1, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        Screen::ConfigureOutput(c.outW, c.outH);
        EXPECT_EQ(Screen::viewport(), c.view) << c.outW << "x" << c.outH;
        EXPECT_EQ(Screen::width(), c.view.w);
        EXPECT_EQ(Screen::height(), c.view.h);
    }
    // Output pixels (top-left origin) and screen points (bottom-left) map both ways.
    Screen::ConfigureOutput(1440, 1280);
    // 370 minus the 360 px bar is 10, and y flips to 1280 - 10 = 1270.
    Vector2 s = Screen::OutputToScreen({370, 10});
    EXPECT_FLOAT_EQ(s.x, 10);
    EXPECT_FLOAT_EQ(s.y, 1270);
    Vector2 o = Screen::ScreenToOutput(s);
    EXPECT_FLOAT_EQ(o.x, 370);
    EXPECT_FLOAT_EQ(o.y, 10);
}

TEST_F(CameraTest, WorldToOutputAgreesWithScreenPointsInsideTheLetterbox) {
    Screen::ConfigureOutput(1440, 1280);
    // Off centre and rotated, so an error in the order of moving, turning and flipping would show
    // up.
    Camera* cam = MakeCamera("Cam", 4, 0, 0xffffffffu, {0.5f, -1, -10});
    cam->transform()->SetRotationZ(30);
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{1.5f, 2, 0}, Vector3{-2, -3, 0}}) {
        Vector3 s = cam->WorldToScreenPoint(w);
        Vector2 expected = Screen::ScreenToOutput({s.x, s.y});
        Vector2 got = cam->WorldToOutput().Apply({w.x, w.y});
        EXPECT_NEAR(got.x, expected.x, 1e-2f);
        EXPECT_NEAR(got.y, expected.y, 1e-2f);
    }
    EXPECT_EQ(cam->OutputViewport(), (IntRect{360, 0, 720, 1280}));
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    Camera* ui = MakeCamera("UICamera", 5, 1);
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* game = MakeCamera("Main", 5, 0);
    game->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), game);
    EXPECT_EQ(Camera::allCamerasCount(), 2);
    // A disabled camera leaves both the main lookup and the list, so after the UI camera is
    // destroyed the count is 0 although this object still exists.
    game->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), std::vector<Camera*>{ui});
    DestroyImmediate(ui->gameObject());
    EXPECT_EQ(Camera::allCamerasCount(), 0);
}

TEST_F(CameraTest, ScreenPointsConvertIntoUiRectangles) {
    Camera* cam = MakeCamera("UICamera", 6.4f, 0);  // 100 px per unit
    auto* go = GameObject::CreateUI("Panel");
    auto* rt = go->rectTransform();
    // Scaled by 0.5 the panel covers x 0.5 to 1.5 and y 0.75 to 1.25 in the world. Local
    // coordinates undo the scale: (1.25 - 1) / 0.5 = 0.5.
    rt->SetSizeDelta({2, 1});
    go->transform()->SetPosition({1, 1, 0});
    go->transform()->SetLocalScale({0.5f, 0.5f, 1});
    Vector2 local;
    // World (1.25, 1.1) is local (0.5, 0.2) and screen (485, 750).
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {485, 750}, cam, local));
    EXPECT_NEAR(local.x, 0.5f, 1e-3f);
    EXPECT_NEAR(local.y, 0.2f, 1e-3f);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, {485, 750}, cam));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {200, 750}, cam));
    Vector2 s = RectTransformUtility::WorldToScreenPoint(cam, {1.25f, 1.1f, 0});
    EXPECT_NEAR(s.x, 485, 1e-2f);
    EXPECT_NEAR(s.y, 750, 1e-2f);
    // No camera: a screen-space overlay where screen pixels are world units.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, {1.5f, 1.0f}, nullptr, local));
    EXPECT_NEAR(local.x, 1.0f, 1e-3f);
    EXPECT_NEAR(local.y, 0.0f, 1e-3f);
}

TEST_F(CameraTest, DegenerateSizesAndViewportsStayFinite) {
    Camera* cam = MakeCamera("Cam", 0, 0);
    // Size 0 and an empty viewport are both divisors in a plain conversion, which would give
    // infinity or NaN.
    cam->SetRect({0.2f, 0.2f, 0, 0});
    Vector3 s = cam->WorldToScreenPoint({1, 1, 0});
    Vector3 w = cam->ScreenToWorldPoint({10, 10, 0});
    for (float f : {s.x, s.y, w.x, w.y}) EXPECT_TRUE(std::isfinite(f));
    // x runs from -1 to 2 and is cut to 0 to 1; y runs from 0.5 to 2.5 and is cut to 0.5 to 1,
    // leaving a height of 0.5.
    cam->SetRect({-1, 0.5f, 3, 2});  // clipped to the screen
    EXPECT_EQ(cam->rect(), (Rect{0, 0.5f, 1, 0.5f}));
}

}  // namespace
