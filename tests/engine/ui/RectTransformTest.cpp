// Anchors, pivots and offsets of rect transforms; screen <-> local conversions.
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/render/RectTransformUtility.h"
#include "engine/ui/UIGeometry.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {

// These tests place rect transforms under parents of known size and compare the resulting
// positions, rects and screen points with values worked out by hand. The first runs a table of
// anchor cases through one loop; the others change a parent, a sprite or a canvas scale and read
// the dependent rects back. Sizes are read straight after a change with no frame in between, so
// layout has to be up to date on every read. Several tests also look for log lines by object name,
// so those names matter.
struct AnchorCase {
    const char* name;
    // Where the two anchors meet on an axis, sizeDelta is the size itself; where they differ, it
    // is added to the span between them. In "stretched with margins" the width is 400 - 20 = 380
    // and the height 300 - 40 = 260.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    // This is where the child's pivot lands. For "top bar" the anchors sit on the parent's top
    // edge at y 150, and the offset of -10 gives 140.
    Vector2 localPosition;  // in the parent's space
    // The origin is the child's pivot, so a pivot at the top left with size 40 gives x 0 and y
    // -40.
    Rect rect;              // in the child's own space
};

// The parent is 400 x 300 with its pivot in the middle: its rect spans (-200..200, -150..150).
const AnchorCase kCases[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25, 100, 50}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -130}, {0, 0, 100, 50}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {190, 130}, {-100, -50, 100, 50}},
    {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0}, {-200, -150, 400, 300}},
    {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {5, 0}, {-20, -40}, {5, 0}, {-190, -130, 380, 260}},
    {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 80}, {0, 140}, {-200, -80, 400, 80}},
    {"pivot top-left at a quarter",
     {0.25f, 0.75f},
     {0.25f, 0.75f},
     {0, 1},
     {0, 0},
     {40, 40},
     {-100, 75},
     {0, -40, 40, 40}},
};

}  // namespace

class RectLayout : public UiTest {};

TEST_F(RectLayout, AnchorsPivotsAndOffsets) {
    auto* parent = GameObject::CreateUI("Parent")->rectTransform();
    parent->SetSizeDelta({400, 300});
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto* rt = GameObject::CreateUI(c.name)->rectTransform();
        // The false keeps the local values instead of preserving the place in the world.
        rt->SetParent(parent, false);
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        rt->SetAnchoredPosition(c.anchoredPosition);
        EXPECT_NEAR(rt->localPosition().x, c.localPosition.x, 1e-3);
        EXPECT_NEAR(rt->localPosition().y, c.localPosition.y, 1e-3);
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3);
        // Offsets are the rect's edges relative to its anchors.
        Vector2 offMin = rt->offsetMin(), offMax = rt->offsetMax();
        Rect pr = parent->rect();
        // Both sides give the same edge in the parent's space, once from anchor and offset, once
        // from pivot and rect. For "top bar" the upper edge is -150 + 300 - 10 = 140, which equals
        // the pivot's 140 plus a yMax of 0.
        float left = pr.x + c.anchorMin.x * pr.width + offMin.x;
        float top = pr.y + c.anchorMax.y * pr.height + offMax.y;
        EXPECT_NEAR(left, c.localPosition.x + r.xMin(), 1e-3);
        EXPECT_NEAR(top, c.localPosition.y + r.yMax(), 1e-3);
    }
}

TEST_F(RectLayout, StretchedChildrenFollowTheirParentsSize) {
    auto* parent = GameObject::CreateUI("Parent")->rectTransform();
    parent->SetSizeDelta({400, 300});
    auto* child = MakeRect("Child", parent, {}, {});
    child->StretchToParent();
    auto* grand = MakeRect("Grand", child, {}, {});
    grand->SetAnchors({0, 0}, {1, 1});
    grand->SetSizeDelta({-10, -10});
    parent->SetSizeDelta({200, 100});
    // The new size passes through two levels: Child becomes 200 x 100 and Grand 10 less on each
    // axis.
    EXPECT_EQ(child->rect().size(), (Vector2{200, 100}));
    EXPECT_EQ(grand->rect().size(), (Vector2{190, 90}));
    // A corner-anchored child keeps its size but moves with the corner.
    auto* corner = MakeRect("Corner", parent, {0, 0}, {20, 20}, {1, 1});
    parent->SetSizeDelta({300, 100});
    // The parent's pivot is in its middle, so its right edge moves from 100 to 150 and takes the
    // corner with it.
    EXPECT_NEAR(corner->localPosition().x, 150, 1e-3);
    EXPECT_EQ(corner->rect().size(), (Vector2{20, 20}));
}

namespace {
class SizeWatcher : public Component {
    ENGINE_COMPONENT(SizeWatcher)
public:
    // Plain call counts, never reset, so each expected value in the test includes the calls before
    // it.
    int dims = 0, children = 0;
    void OnRectTransformDimensionsChange() override { ++dims; }
    void OnTransformChildrenChanged() override { ++children; }
};
}  // namespace

TEST_F(RectLayout, ComponentsHearOfSizeAndChildChangesOnly) {
    auto* parent = GameObject::CreateUI("Parent")->rectTransform();
    auto* w = parent->gameObject()->AddComponent<SizeWatcher>();
    parent->SetAnchoredPosition({30, 40});  // a move is not a size change
    EXPECT_EQ(w->dims, 0);
    parent->SetSizeDelta({10, 10});
    parent->SetSizeDelta({10, 10});  // unchanged: no second call
    EXPECT_EQ(w->dims, 1);
    auto* child = MakeRect("Child", parent, {}, {5, 5});
    EXPECT_EQ(w->children, 1);
    child->gameObject()->SetActive(false);
    // Switching a child on or off counts as a change of the children, although the child stays in
    // place.
    EXPECT_EQ(w->children, 2);
    child->SetAsFirstSibling();
    // The call counts even though this only child was already first.
    EXPECT_EQ(w->children, 3);
    Destroy(child->gameObject());
    EXPECT_EQ(w->children, 4);
}

TEST_F(RectLayout, BadValuesAreClampedAndLogged) {
    auto* rt = GameObject::CreateUI("Bad")->rectTransform();
    rt->SetAnchorMin({-1, 2});
    // Each component is clamped on its own: -1 becomes 0 and 2 becomes 1.
    EXPECT_EQ(rt->anchorMin(), (Vector2{0, 1}));
    EXPECT_TRUE(LogContains("anchor (-1, 2) outside 0..1"));
    rt->SetSizeDelta({NAN, 50});
    // Only the NaN component is replaced by 0; the valid 50 is kept.
    EXPECT_EQ(rt->sizeDelta(), (Vector2{0, 50}));
    EXPECT_TRUE(LogContains("invalid size"));
    // A negative size is an empty rect, logged when the rect's own size says so...
    auto* parent = GameObject::CreateUI("P")->rectTransform();
    parent->SetSizeDelta({100, 100});
    auto* fixed = MakeRect("Fixed", parent, {}, {-20, 10});
    // Reading the rect is what matters here: the width comes out as 0, not -20.
    EXPECT_EQ(fixed->rect().width, 0);
    EXPECT_TRUE(LogContains("RectTransform Fixed: negative size"));
    // ...but not when a stretched rect's parent is (for now) smaller than its margins.
    auto* child = MakeRect("Shrunk", parent, {}, {});
    child->SetAnchors({0, 0}, {1, 1});
    child->SetSizeDelta({-150, 0});
    // 100 - 150 would be -50, which is also cut to 0.
    EXPECT_EQ(child->rect().width, 0);
    EXPECT_FALSE(LogContains("RectTransform Shrunk: negative size"));
}

TEST_F(RectLayout, PrefabRectWithInvertedAnchorsIsRepaired) {
    auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({"name": "Inverted", "rect": true,
        "transform": {"anchorMin": [0.8, 0.2], "anchorMax": [0.2, 0.9], "sizeDelta": [10, "x"]}})"),
                                   "Prefabs/Inverted");
    // Neither the inverted x anchors nor the string in sizeDelta may make the whole prefab fail to
    // load.
    ASSERT_TRUE(prefab);
    GameObject* go = prefab->Instantiate();
    auto* rt = go->rectTransform();
    // Only the order of the anchors is checked, not which values the repair picks.
    EXPECT_LE(rt->anchorMin().x, rt->anchorMax().x);
    EXPECT_TRUE(LogContains("anchorMin above anchorMax"));
}

TEST_F(RectLayout, ScreenWorldAndLocalPointsThroughAScaledCanvas) {
    UseScreen(1080, 1920);  // 1.5 times the design screen
    auto* canvas = MakeCanvas();
    EXPECT_FLOAT_EQ(canvas->GetComponent<Canvas>()->scaleFactor(), 1.5f);
    // The canvas keeps its size in design units; the scale factor carries the difference to 1080 x
    // 1920 pixels.
    EXPECT_EQ(canvas->rectTransform()->rect().size(), (Vector2{720, 1280}));
    // The last argument anchors the button to the canvas's bottom-left corner. With the pivot also
    // at its bottom left, the button spans x 100 to 300 and y 200 to 300 from there.
    auto* rt = MakeRect("Button", canvas->transform(), {100, 200}, {200, 100}, {0, 0});
    rt->SetPivot({0, 0});
    // The button's middle: canvas space (-360 + 200, -640 + 250) scaled by 1.5 around the screen centre.
    Vector2 screen{540 + 1.5f * (-160), 960 + 1.5f * (-390)};
    Vector2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, screen, nullptr, local));
    EXPECT_NEAR(local.x, 100, 1e-3);
    EXPECT_NEAR(local.y, 50, 1e-3);
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rt, screen, nullptr));
    // Half the button is 100 units or 150 pixels wide, so 160 pixels to the right is just outside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rt, {screen.x + 160, screen.y}, nullptr));
    Vector2 back = RectTransformUtility::WorldToScreenPoint(nullptr, rt->TransformPoint({100, 50, 0}));
    EXPECT_NEAR(back.x, screen.x, 1e-3);
    EXPECT_NEAR(back.y, screen.y, 1e-3);
    Rect box = UIGeometry::ScreenBounds(rt, nullptr);
    EXPECT_NEAR(box.width, 300, 1e-3);
    EXPECT_NEAR(box.height, 150, 1e-3);
}

TEST_F(RectLayout, NativeSizeComesFromTheSprite) {
    Image::SetSpriteInfoProvider([](const std::string& path, SpriteInfo& out) {
        // Returning false tells the image that the path has no sprite, which the Missing case
        // below needs.
        if (path != "Sprites/Btn") return false;
        out.size = {120, 48};
        return true;
    });
    auto* canvas = MakeCanvas();
    auto* img = MakeImage("Img", canvas->transform(), {}, {10, 10});
    img->SetSprite("Sprites/Btn");
    img->rectTransform()->SetAnchors({0, 0}, {1, 1});
    img->SetNativeSize();
    EXPECT_EQ(img->rectTransform()->rect().size(), (Vector2{120, 48}));
    // The stretched anchors must collapse to a point, or the parent's size would be added to the
    // sprite's.
    EXPECT_EQ(img->rectTransform()->anchorMin(), img->rectTransform()->anchorMax());
    img->SetSprite("Sprites/Missing");
    img->SetNativeSize();
    // The second call checks that the same complaint is not logged again.
    img->SetNativeSize();
    int lines = 0;
    for (auto& l : Log::Captured()) lines += l.find("no sprite to take the native size") != std::string::npos;
    EXPECT_EQ(lines, 1);
    // Preserving the aspect narrows the drawn rect to the sprite's shape.
    img->SetSprite("Sprites/Btn");
    img->SetPreserveAspect(true);
    img->rectTransform()->SetSizeDelta({240, 240});
    Rect d = img->DrawRect();
    EXPECT_NEAR(d.width, 240, 1e-3);
    // The sprite is 120 x 48, a ratio of 2.5, so a width of 240 allows a height of 96, centred in
    // the square.
    EXPECT_NEAR(d.height, 96, 1e-3);
    EXPECT_NEAR(d.center().y, 0, 1e-3);
}

TEST_F(RectLayout, CopiesAndMovesTakeTheSizeOfTheirNewParent) {
    auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({"name": "Panel", "rect": true,
        "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
        "children": [{"name": "Inner", "rect": true,
            "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-20, -20]},
            "children": [{"name": "Bar", "rect": true,
                "transform": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 30]}}]}]})"),
                                   "Prefabs/Panel");
    ASSERT_TRUE(prefab);
    auto* small = GameObject::CreateUI("Small")->rectTransform();
    small->SetSizeDelta({300, 200});
    auto* big = GameObject::CreateUI("Big")->rectTransform();
    big->SetSizeDelta({700, 900});
    GameObject* copy = prefab->Instantiate(small);
    auto* bar = copy->transform()->Find("Inner/Bar")->gameObject()->rectTransform();
    // Panel fills Small at 300 wide, Inner takes off 20, and Bar stretches across the remaining
    // 280 with a fixed height of 30.
    EXPECT_EQ(bar->rect().size(), (Vector2{280, 30}));
    copy->transform()->SetParent(big, false);
    EXPECT_EQ(bar->rect().size(), (Vector2{680, 30}));
    // Inner is 900 - 20 = 880 high with its pivot in the middle, so its top edge is at 440.
    EXPECT_NEAR(bar->localPosition().y, 440, 1e-3);  // the top of the 880-high inner rect
    GameObject* again = Instantiate(copy, small);
    // The source now hangs under Big with a 680 wide bar; the copy must measure itself against
    // Small instead of keeping that.
    EXPECT_EQ(again->transform()->Find("Inner/Bar")->gameObject()->rectTransform()->rect().size(), (Vector2{280, 30}));
    small->SetSizeDelta({100, 100});
    EXPECT_EQ(again->transform()->Find("Inner/Bar")->gameObject()->rectTransform()->rect().size(), (Vector2{80, 30}));
}
