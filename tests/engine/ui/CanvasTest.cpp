// Canvas scaling to the design screen and root canvas placement.
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// One row of the scale table: a screen size, the scaler settings and the canvas scale they must
// give. The design screen is 720 x 1280, so each row compares width / 720 with height / 1280.
struct ScaleCase {
    Vector2 screen;
    CanvasScaler::ScreenMatchMode mode;
    float match;
    float expected;
};
// The last two rows share a screen whose ratios are 1536 / 720 = 2.133 and 2048 / 1280 = 1.6:
// Expand takes the smaller, so the whole design fits, and Shrink the larger.
const ScaleCase kScales[] = {
    {{720, 1280}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1},
    {{1080, 1920}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    {{1080, 2340}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},           // width decides
    {{1080, 2340}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 1.828125f},      // height decides
    {{1440, 1280}, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f, 1.4142135f},  // log-space blend of 2 and 1
    {{1536, 2048}, CanvasScaler::ScreenMatchMode::Expand, 0, 1.6f},
    {{1536, 2048}, CanvasScaler::ScreenMatchMode::Shrink, 0, 2.1333333f},
};
}  // namespace

class CanvasScaling : public UiTest {};

TEST_F(CanvasScaling, ScaleFactorForScreenAndMatch) {
    CanvasScaler scaler;
    for (const auto& c : kScales) {
        scaler.screenMatchMode = c.mode;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScale(c.screen), c.expected, 1e-4) << c.screen.x << "x" << c.screen.y;
    }
    // In this mode the screen plays no part: 100 x 100 would otherwise scale far below 1.
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 2;
    EXPECT_EQ(scaler.ComputeScale({100, 100}), 2);
}

TEST_F(CanvasScaling, RootCanvasCoversTheScreen) {
    UseScreen(1080, 1920);
    auto* go = MakeCanvas();
    auto* rt = go->rectTransform();
    EXPECT_FLOAT_EQ(go->GetComponent<Canvas>()->scaleFactor(), 1.5f);
    // Canvas units are pixels divided by the scale: 1080 / 1.5 = 720 and 1920 / 1.5 = 1280.
    EXPECT_NEAR(rt->rect().width, 720, 1e-3);
    EXPECT_NEAR(rt->rect().height, 1280, 1e-3);
    Vector3 c[4];
    rt->GetWorldCorners(c);
    EXPECT_NEAR(c[0].x, 0, 1e-2);
    EXPECT_NEAR(c[0].y, 0, 1e-2);
    EXPECT_NEAR(c[2].x, 1080, 1e-2);
    EXPECT_NEAR(c[2].y, 1920, 1e-2);
    // A stretched panel spans the whole screen; a nested canvas takes the root's scale.
    auto* panel = MakeRect("Panel", rt, {}, {});
    panel->StretchToParent();
    panel->gameObject()->AddComponent<Canvas>();
    EXPECT_FLOAT_EQ(panel->gameObject()->GetComponent<Canvas>()->scaleFactor(), 1.5f);
    EXPECT_FALSE(panel->gameObject()->GetComponent<Canvas>()->isRootCanvas());
    // A canvas without a graphic catches no hits; the same point finds the panel once it has an
    // Image.
    EXPECT_EQ(TopAt({5, 5}), "");
    panel->gameObject()->AddComponent<Image>();
    EXPECT_EQ(TopAt({5, 5}), "Panel");
    EXPECT_EQ(TopAt({1075, 1915}), "Panel");
}

TEST_F(CanvasScaling, BadReferenceResolutionFallsBackToOne) {
    auto* go = GameObject::CreateUI("Canvas");
    go->AddComponent<Canvas>();
    auto* s = go->AddComponent<CanvasScaler>();
    // Only the width is bad. The height alone would give 2560 / 1280 = 2, so a result of 1 shows
    // that one bad axis discards both.
    s->referenceResolution = {0, 1280};
    UseScreen(1440, 2560);
    Frames(1);
    EXPECT_EQ(go->GetComponent<Canvas>()->scaleFactor(), 1.0f);
    EXPECT_TRUE(LogContains("invalid reference resolution"));
}
