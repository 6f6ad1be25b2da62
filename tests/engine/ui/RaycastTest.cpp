// Which graphic a pointer hits: sorting, hierarchy, canvas groups, masks, holes.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/HoleMask.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RaycastCatcher.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

// Each test lays a few graphics around the screen centre and asks TopAt which one a pointer at
// that point would hit. Points are kCentre plus an offset, and because the scale is 1, offsets and
// sizes share one unit and can be compared directly. Within a test the steps build on each other:
// a component is switched, moved or destroyed and the same point is asked again, so reordering the
// steps changes what they prove.
class Raycast : public UiTest {
protected:
    // Screen centre in overlay space (720 x 1280 screen, scale 1).
    static constexpr Vector2 kCentre{360, 640};
};

TEST_F(Raycast, LaterSiblingsAndChildrenAreOnTop) {
    auto* c = MakeCanvas();
    auto* back = MakeImage("Back", c->transform(), {}, {400, 400});
    MakeImage("Front", c->transform(), {100, 0}, {200, 200});
    MakeImage("Child", back->transform(), {-100, 0}, {100, 100});
    // Front spans x 0 to 200 and y -100 to 100, so it overlaps Back here. The later points leave
    // it: x -100 meets only Child and Back, y 150 only Back, and y 300 lies beyond Back's edge at
    // 200.
    EXPECT_EQ(TopAt(kCentre + Vector2{100, 0}), "Front");
    EXPECT_EQ(TopAt(kCentre + Vector2{-100, 0}), "Child");
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 150}), "Back");
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 300}), "");
    back->transform()->SetAsLastSibling();
    EXPECT_EQ(TopAt(kCentre + Vector2{100, 0}), "Back");
    std::vector<RaycastResult> all;
    UISystem::Get().RaycastAll(kCentre + Vector2{-100, 0}, all);
    // Front is absent because its left edge is at x 0. The results come sorted front to back, and
    // moving Back last carried its child along.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "Child");
    EXPECT_EQ(all[1].gameObject->name(), "Back");
}

TEST_F(Raycast, SortingOrderAndOverrideSortingRaiseACanvas) {
    auto* low = MakeCanvas("Low");
    auto* high = MakeCanvas("High");
    MakeImage("LowPanel", low->transform(), {}, {300, 300});
    MakeImage("HighPanel", high->transform(), {}, {300, 300});
    EXPECT_EQ(TopAt(kCentre), "HighPanel");  // later in the hierarchy
    low->GetComponent<Canvas>()->SetSortingOrder(5);
    EXPECT_EQ(TopAt(kCentre), "LowPanel");
    // A button raised out of the low canvas by its own canvas with override sorting
    // (the tutorial's "UIEffect" layer, order 2) sits above both.
    low->GetComponent<Canvas>()->SetSortingOrder(0);
    auto* raised = MakeImage("Raised", low->transform(), {}, {50, 50});
    // Raised still sorts with Low, whose order is back to 0, so the later canvas wins again.
    EXPECT_EQ(TopAt(kCentre), "HighPanel");
    auto* own = raised->gameObject()->AddComponent<Canvas>();
    own->SetOverrideSorting(true);
    own->SetSortingLayerName("UIEffect");
    own->SetSortingOrder(2);
    EXPECT_EQ(TopAt(kCentre), "Raised");
    // Raised reaches only 25 from the centre, while both panels reach 150.
    EXPECT_EQ(TopAt(kCentre + Vector2{100, 0}), "HighPanel");
    Destroy(own);
    EXPECT_EQ(TopAt(kCentre), "HighPanel");
}

TEST_F(Raycast, TargetsOffInactiveAndRaycasterOffAreSkipped) {
    auto* c = MakeCanvas();
    auto* back = MakeImage("Back", c->transform(), {}, {300, 300});
    auto* front = MakeImage("Front", c->transform(), {}, {300, 300});
    front->SetRaycastTarget(false);
    EXPECT_EQ(TopAt(kCentre), "Back");
    front->SetRaycastTarget(true);
    front->gameObject()->SetActive(false);
    EXPECT_EQ(TopAt(kCentre), "Back");
    back->SetEnabled(false);
    EXPECT_EQ(TopAt(kCentre), "");
    back->SetEnabled(true);
    // Back is enabled again first, so the miss can only come from the disabled raycaster.
    c->AddComponent<GraphicRaycaster>()->SetEnabled(false);
    EXPECT_EQ(TopAt(kCentre), "");
}

TEST_F(Raycast, InvisibleCatchersStillTakeHits) {
    auto* c = MakeCanvas();
    MakeImage("Below", c->transform(), {}, {300, 300});
    auto* clear = MakeImage("Clear", c->transform(), {}, {720, 1280});
    clear->SetColor({1, 1, 1, 0});
    EXPECT_EQ(TopAt(kCentre), "Clear");
    // Clear would also cover the centre, so it goes before the catcher is tried.
    clear->gameObject()->SetActive(false);
    MakeRect("Catcher", c->transform(), {}, {720, 1280})->gameObject()->AddComponent<RaycastCatcher>();
    EXPECT_EQ(TopAt(kCentre), "Catcher");
}

TEST_F(Raycast, CanvasGroupsThatDoNotBlockLetHitsThrough) {
    auto* c = MakeCanvas();
    MakeImage("Below", c->transform(), {}, {300, 300});
    auto* popup = MakeImage("Popup", c->transform(), {}, {300, 300});
    MakeImage("PopupButton", popup->transform(), {}, {100, 100});
    auto* group = popup->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_EQ(TopAt(kCentre), "PopupButton");
    group->SetBlocksRaycasts(false);
    // The group on Popup also covers its child PopupButton, so both let the pointer through.
    EXPECT_EQ(TopAt(kCentre), "Below");
    // A group that ignores its parents blocks again below it.
    auto* inner = MakeImage("Inner", popup->transform(), {0, 120}, {50, 50});
    // Inner spans y 95 to 145: inside Popup, which ends at 150, and clear of PopupButton, which
    // ends at 50.
    auto* ig = inner->gameObject()->AddComponent<CanvasGroup>();
    ig->SetIgnoreParentGroups(true);
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 120}), "Inner");
    // A disabled group no longer counts, although its blocksRaycasts is still false.
    group->SetEnabled(false);
    EXPECT_EQ(TopAt(kCentre), "PopupButton");
}

TEST_F(Raycast, MasksCutOffHitsOutsideTheirRect) {
    auto* c = MakeCanvas();
    MakeImage("Below", c->transform(), {}, {720, 1280});
    auto* view = MakeImage("View", c->transform(), {}, {200, 200});
    view->gameObject()->AddComponent<Mask>()->SetShowMaskGraphic(false);
    MakeImage("Row", view->transform(), {0, 150}, {200, 200});  // half outside
    // Row spans y 50 to 250 and View ends at 100. So 90 lies in both, while 200 lies in Row but
    // outside the mask.
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 90}), "Row");
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 200}), "Below");  // the row's visible part ends at the mask
    Destroy(view->gameObject()->GetComponent<Mask>());
    EXPECT_EQ(TopAt(kCentre + Vector2{0, 200}), "Row");
    // A rect mask needs no graphic and may be padded.
    auto* clip = MakeRect("Clip", c->transform(), {0, -300}, {200, 200});
    auto* rm = clip->gameObject()->AddComponent<RectMask2D>();
    // The fourth value pads the top: Clip spans y -400 to -200, and 50 of padding lowers its upper
    // edge to -250. The points below are at -260, just inside, and -240, just outside.
    rm->SetPadding(0, 0, 0, 50);
    MakeImage("Item", clip, {0, 0}, {200, 200});
    EXPECT_EQ(TopAt(kCentre + Vector2{0, -300 + 40}), "Item");
    EXPECT_EQ(TopAt(kCentre + Vector2{0, -300 + 60}), "Below");
}

TEST_F(Raycast, HoleMaskBlocksAllButItsHole) {
    auto* c = MakeCanvas();
    int below = 0;
    // Target spans 60 to 140 on both axes and fits inside the hole, which spans 50 to 150. Both
    // buttons share one counter.
    MakeButton("Target", c->transform(), {100, 100}, {80, 80}, &below);
    MakeButton("Other", c->transform(), {-100, -100}, {80, 80}, &below);
    auto* guide = MakeRect("Guide", c->transform(), {}, {720, 1280});
    auto* hole = MakeRect("ImgLightMask", guide, {100, 100}, {100, 100});
    auto* mask = MakeRect("Mask", guide, {}, {720, 1280})->gameObject()->AddComponent<HoleMask>();
    mask->SetHolePath("ImgLightMask");  // a sibling, found through the parent
    EXPECT_EQ(mask->hole(), hole);
    EXPECT_EQ(TopAt(kCentre + Vector2{100, 100}), "Target");
    EXPECT_EQ(TopAt(kCentre + Vector2{-100, -100}), "Mask");
    Click(kCentre + Vector2{100, 100});
    Click(kCentre + Vector2{-100, -100});
    // One click of two arrived: Target's through the hole, while the mask took Other's.
    EXPECT_EQ(below, 1);
    std::array<Rect, 4> pieces;
    EXPECT_EQ(mask->CoverPieces(pieces), 4);
    float covered = 0;
    for (auto& p : pieces) covered += p.width * p.height;
    // The four pieces surround the hole without overlapping: 921600 less 10000 leaves 911600.
    EXPECT_NEAR(covered, 720 * 1280 - 100 * 100, 1);
    // A hole the size of the screen (the aim guide) darkens nothing and blocks nothing.
    hole->SetAnchoredPosition({});
    // Centred, this hole reaches 5400 each way, far past the screen's 360 and 640, so no cover
    // piece is left.
    hole->SetSizeDelta({10800, 10800});
    EXPECT_EQ(mask->CoverPieces(pieces), 0);
    EXPECT_EQ(TopAt(kCentre + Vector2{-100, -100}), "Other");
    // A missing hole covers everything and says so once.
    mask->SetHolePath("Nowhere");
    EXPECT_EQ(TopAt(kCentre + Vector2{100, 100}), "Mask");
    EXPECT_TRUE(LogContains("Guide/Mask: no hole at \"Nowhere\""));
}
