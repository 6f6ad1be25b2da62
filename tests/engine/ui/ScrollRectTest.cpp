// Scroll views: normalised position, drags with clamping, elasticity and inertia,
// and drags across a list handed to the pager around it.
#include <nlohmann/json.hpp>

#include "engine/core/Property.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// These tests build a 400 x 400 scroll view around the screen centre, drive it with pointer
// presses, moves and releases, and read the content's anchored position. Make builds the view and
// Drag plays a whole gesture. Most tests switch inertia off so that the content's final place
// follows from the drag alone. Expected distances are 20 short of the pointer's travel, because
// the first step of 20 only starts the drag.
constexpr Vector2 kCentre{360, 640};

// Plain pointers into the scene, owned by their game objects.
struct View {
    ScrollRect* scroll;
    RectTransform* content;
};
}  // namespace

class Scrolling : public UiTest {
protected:
    // Builds an image holding a Viewport that clips, which holds the Content. The length is the
    // content's size along the scrolling axis; on the other axis it stretches to the viewport.
    View Make(const std::string& name, Transform* parent, Vector2 pos, bool vertical, float length) {
        auto* img = MakeImage(name, parent, pos, {400, 400});
        auto* viewport = MakeRect("Viewport", img->transform(), {}, {});
        viewport->StretchToParent();
        viewport->gameObject()->AddComponent<RectMask2D>();
        auto* content = MakeRect("Content", viewport, {}, {});
        if (vertical) {
            // Hung from the viewport's top edge by its own top, the content sits at y 0 when
            // scrolled to the top, and y grows as it scrolls down.
            content->SetAnchors({0, 1}, {1, 1});
            content->SetPivot({0.5f, 1});
            content->SetSizeDelta({0, length});
        } else {
            // Fixed to the left edge by its own left side, so scrolling to the right makes x
            // negative.
            content->SetAnchors({0, 0}, {0, 1});
            content->SetPivot({0, 0.5f});
            content->SetSizeDelta({length, 0});
        }
        content->SetAnchoredPosition({});
        auto* s = img->gameObject()->AddComponent<ScrollRect>();
        s->SetContent(content);
        s->SetViewport(viewport);
        s->vertical = vertical;
        s->horizontal = !vertical;
        return {s, content};
    }
    // Moves in equal steps, the last of which lands exactly on the release point. The step size
    // matters, since the first step past the threshold is not passed on to the content.
    void Drag(Vector2 from, Vector2 by, int steps) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + by * (static_cast<float>(i) / static_cast<float>(steps)));
        Release(from + by);
    }
};

TEST_F(Scrolling, NormalisedPositionReadsAndMovesTheContent) {
    auto* c = MakeCanvas();
    View v = Make("List", c->transform(), {}, true, 1200);
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 1, 1e-4);  // top
    v.scroll->SetVerticalNormalizedPosition(0);
    // The content is 1200 long in a view of 400, which leaves 800 to scroll. Position 1 is the top
    // and 0 the bottom, so 0.25 stands for 0.75 * 800 = 600.
    EXPECT_NEAR(v.content->anchoredPosition().y, 800, 1e-3);
    v.scroll->SetVerticalNormalizedPosition(0.25f);
    EXPECT_NEAR(v.content->anchoredPosition().y, 600, 1e-3);
    EXPECT_NEAR(v.scroll->verticalNormalizedPosition(), 0.25f, 1e-4);
    // Content shorter than the view has nowhere to go.
    v.content->SetSizeDelta({0, 300});
    v.scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(v.content->anchoredPosition().y, 0, 1e-3);
    View h = Make("Pager", c->transform(), {}, false, 1200);
    h.scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_NEAR(h.content->anchoredPosition().x, -400, 1e-3);
    EXPECT_NEAR(h.scroll->normalizedPosition().x, 0.5f, 1e-4);
}

TEST_F(Scrolling, DragMovesTheContentAndReportsChanges) {
    auto* c = MakeCanvas();
    View v = Make("List", c->transform(), {}, true, 1200);
    v.scroll->inertia = false;
    int changes = 0;
    v.scroll->onValueChanged().AddListener([&](Vector2) { ++changes; });
    std::vector<std::string> drags;
    v.scroll->onBeginDrag().AddListener([&](PointerEventData&) { drags.push_back("begin"); });
    v.scroll->onEndDrag().AddListener([&](PointerEventData&) { drags.push_back("end"); });
    Frames(1);
    // Drops any changes reported while the view settled, so that only the drag is counted.
    changes = 0;
    // The drag starts 20 px in (past the threshold); the content follows from there.
    Drag(kCentre, {0, 120}, 6);
    EXPECT_NEAR(v.content->anchoredPosition().y, 100, 1e-3);
    EXPECT_GT(changes, 0);
    EXPECT_EQ(drags, (std::vector<std::string>{"begin", "end"}));
    Frames(5);
    EXPECT_NEAR(v.content->anchoredPosition().y, 100, 1e-3);
}

TEST_F(Scrolling, ClampedAndElasticEdges) {
    auto* c = MakeCanvas();
    View v = Make("List", c->transform(), {}, true, 1200);
    v.scroll->movementType = ScrollRect::MovementType::Clamped;
    v.scroll->inertia = false;
    Drag(kCentre, {0, -200}, 4);  // pulling down at the top
    EXPECT_NEAR(v.content->anchoredPosition().y, 0, 1e-3);
    v.scroll->movementType = ScrollRect::MovementType::Elastic;
    Press(kCentre);
    // This move only gets the drag past its threshold; the next one pulls 200 further.
    Move(kCentre + Vector2{0, -20});
    Move(kCentre + Vector2{0, -220});
    float stretched = v.content->anchoredPosition().y;
    EXPECT_LT(stretched, -20);
    EXPECT_GT(stretched, -200);  // rubber band: less than the pointer moved
    Release(kCentre + Vector2{0, -220});
    Frames(60);
    // The spring back works with inertia off, and 60 frames bring it within half a unit.
    EXPECT_NEAR(v.content->anchoredPosition().y, 0, 0.5);
}

TEST_F(Scrolling, InertiaGlidesAndSlowsDown) {
    auto* c = MakeCanvas();
    // A length of 4000 leaves 3600 to scroll, so the glide has plenty of room before the end.
    View v = Make("List", c->transform(), {}, true, 4000);
    Drag(kCentre, {0, 200}, 5);
    float released = v.content->anchoredPosition().y;
    EXPECT_GT(v.scroll->velocity().y, 100);
    Frames(10);
    float later = v.content->anchoredPosition().y;
    EXPECT_GT(later, released);
    float v1 = v.scroll->velocity().y;
    Frames(10);
    EXPECT_LT(v.scroll->velocity().y, v1);
    v.scroll->StopMovement();
    float stopped = v.content->anchoredPosition().y;
    Frames(5);
    EXPECT_NEAR(v.content->anchoredPosition().y, stopped, 1e-3);
}

TEST_F(Scrolling, CrossDragsGoToThePagerAround) {
    auto* c = MakeCanvas();
    View pager = Make("Pager", c->transform(), {}, false, 1200);
    pager.scroll->inertia = false;
    View list = Make("List", pager.content, {200, 0}, true, 2000);
    // Anchored to the left edge of the pager's content, the list's centre at x 200 falls on the
    // centre of the pager's view, right under kCentre.
    list.scroll->transform()->GetComponent<RectTransform>()->SetAnchors({0, 0.5f}, {0, 0.5f});
    list.scroll->inertia = false;
    list.scroll->forwardCrossDrags = true;
    Frames(1);
    // Mostly sideways: the pager moves, the list stays.
    Drag(kCentre, {-140, 30}, 7);
    // Seven steps of -20, less the first, move the pager by -120.
    EXPECT_NEAR(pager.content->anchoredPosition().x, -120, 1.0);
    EXPECT_NEAR(list.content->anchoredPosition().y, 0, 1e-3);
    EXPECT_FALSE(list.scroll->isDragging());
    // Mostly up and down: the list moves, the pager stays.
    Drag(kCentre, {20, 140}, 7);
    // The list has shifted by -120 with the pager but still reaches 80 past the centre, so this
    // drag starts on it too.
    EXPECT_NEAR(pager.content->anchoredPosition().x, -120, 1.0);
    EXPECT_GT(list.content->anchoredPosition().y, 100);
    // Without forwarding the list takes every drag that starts on it.
    list.scroll->forwardCrossDrags = false;
    Drag(kCentre, {-140, 30}, 7);
    EXPECT_NEAR(pager.content->anchoredPosition().x, -120, 1.0);
}

TEST_F(Scrolling, MissingContentIsLoggedOnce) {
    auto* c = MakeCanvas();
    auto* img = MakeImage("Broken", c->transform(), {}, {400, 400});
    auto* s = img->gameObject()->AddComponent<ScrollRect>();
    nlohmann::json j = {{"content", "Viewport/Content"}};
    JsonReadVisitor r(j, "test");
    // Sets the content by path, as loaded data would, and the path leads nowhere.
    s->Serialize(r);
    Drag(kCentre, {0, 100}, 3);
    Frames(3);
    EXPECT_EQ(s->normalizedPosition(), (Vector2{0, 0}));
    int lines = 0;
    for (auto& l : Log::Captured())
        lines += l.find("ScrollRect Canvas/Broken: no content at \"Viewport/Content\"") != std::string::npos;
    // The drag, the frames and the position read above may all look for the content, yet only one
    // line is logged.
    EXPECT_EQ(lines, 1);
}
