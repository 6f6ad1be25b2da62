// What the canvases hand to the renderer: order, colours, clips and culling.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastCatcher.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// Lists the graphics' names in draw order, so one comparison checks order, missing items and
// unwanted ones together. Every item must have a graphic, as it is read without a null check.
std::vector<std::string> Names(const UIDrawList& list) {
    std::vector<std::string> out;
    for (auto& i : list.items()) out.push_back(i.graphic->name());
    return out;
}
}  // namespace

class DrawList : public UiTest {};

TEST_F(DrawList, CanvasesDrawBottomToTopInHierarchyOrder) {
    // Top is created first but has the higher sorting order, so creation order alone would put T1
    // in front of the list.
    auto* top = MakeCanvas("Top");
    top->GetComponent<Canvas>()->SetSortingOrder(1);
    auto* bottom = MakeCanvas("Bottom");
    MakeImage("T1", top->transform(), {}, {10, 10});
    auto* b1 = MakeImage("B1", bottom->transform(), {}, {10, 10});
    MakeImage("B1child", b1->transform(), {}, {10, 10});
    MakeImage("B2", bottom->transform(), {}, {10, 10});
    // The catcher adds no item to the list.
    MakeRect("Catcher", bottom->transform(), {}, {10, 10})->gameObject()->AddComponent<RaycastCatcher>();
    UIDrawList list;
    UISystem::Get().BuildDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"B1", "B1child", "B2", "T1"}));
}

TEST_F(DrawList, GroupAlphaAndTintMultiplyTheColour) {
    auto* c = MakeCanvas();
    auto* panel = MakeImage("Panel", c->transform(), {}, {100, 100});
    panel->SetColor({1, 0.5f, 1, 0.8f});
    // The group scales alpha only: 0.8 * 0.5 = 0.4, while green stays at 0.5.
    panel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* hidden = MakeImage("Hidden", c->transform(), {}, {100, 100});
    hidden->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0);
    // This image has no group of its own; it is left out because of the zero alpha above it.
    MakeImage("UnderHidden", hidden->transform(), {}, {10, 10});
    UIDrawList list;
    UISystem::Get().BuildDrawList(list);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"Panel"}));
    EXPECT_NEAR(list.items()[0].color.a, 0.4f, 1e-5);
    EXPECT_NEAR(list.items()[0].color.g, 0.5f, 1e-5);
    EXPECT_FALSE(list.items()[0].clipped);
    // Screen placement: a 100 x 100 rect centred on the screen.
    Vector2 corner = list.items()[0].localToScreen.Apply({-50, -50});
    // At scale 1 on the 720 x 1280 screen the centre is (360, 640), so the corner is (360 - 50,
    // 640 - 50).
    EXPECT_NEAR(corner.x, 310, 1e-3);
    EXPECT_NEAR(corner.y, 590, 1e-3);
}

TEST_F(DrawList, MasksClipAndCullTheirChildren) {
    auto* c = MakeCanvas();
    auto* view = MakeRect("View", c->transform(), {}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    // Row i spans y 50 - 50i to 100 - 50i, against a view of -100..100. Row3 ends exactly at -100;
    // Row4 begins there, and touching the edge does not count as overlap.
    for (int i = 0; i < 10; ++i)
        MakeImage("Row" + std::to_string(i), view, {0, 75.0f - 50.0f * static_cast<float>(i)}, {200, 50});
    // With its graphic hidden the mask draws nothing itself but still clips Inside.
    auto* mview = MakeImage("MaskView", c->transform(), {0, 400}, {100, 100});
    mview->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Inside", mview->transform(), {}, {300, 300});
    UIDrawList list;
    UISystem::Get().BuildDrawList(list);
    // Rows 0..3 overlap the 200-high view; the rest are left out.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Row0", "Row1", "Row2", "Row3", "Inside"}));
    EXPECT_TRUE(list.items()[0].clipped);
    EXPECT_EQ(list.items()[0].clip, (Rect{260, 540, 200, 200}));
    // The clip is the mask's rect, not the 300 x 300 child's: 360 - 50 = 310 and 640 + 400 - 50 =
    // 990.
    EXPECT_EQ(list.items()[4].clip, (Rect{310, 990, 100, 100}));
}

TEST_F(DrawList, RaisedCanvasKeepsTheClipOfTheMaskAbove) {
    auto* c = MakeCanvas();
    auto* view = MakeRect("View", c->transform(), {}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    auto* raised = MakeImage("Raised", view, {}, {50, 50});
    auto* own = raised->gameObject()->AddComponent<Canvas>();
    // The override lets the nested canvas sort by its own order 3, so Raised moves behind Later in
    // the list though it comes earlier in the hierarchy.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(3);
    MakeImage("Later", c->transform(), {}, {50, 50});
    UIDrawList list;
    UISystem::Get().BuildDrawList(list);
    EXPECT_EQ(Names(list), (std::vector<std::string>{"Later", "Raised"}));
    // The flag is set even though the 50 x 50 image lies wholly inside the view and loses no
    // pixels.
    EXPECT_TRUE(list.items()[1].clipped);
}
