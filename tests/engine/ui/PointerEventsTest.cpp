// Pointer events: click versus drag, enter and exit, drag bubbling, the UI switch.
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// The centre of the 720 x 1280 test screen, where a rect at canvas position {} lies. The scale is
// 1 there, so offsets from it are both pixels and canvas units.
constexpr Vector2 kCentre{360, 640};

// Drops every entry that contains the given part and keeps the rest in order. It works on its own
// copy; an empty part matches everything and would leave nothing.
std::vector<std::string> Without(std::vector<std::string> v, const std::string& part) {
    std::erase_if(v, [&](const std::string& s) { return s.find(part) != std::string::npos; });
    return v;
}
}  // namespace

// The tests send pointer input through the fixture's helpers and compare the log or click counts.
// Taking the log also empties it, so each comparison covers only the events since the last one.
class PointerEvents : public UiTest {};

TEST_F(PointerEvents, PressAndReleaseOnTheSameTargetClicks) {
    auto* c = MakeCanvas();
    MakeImage("A", c->transform(), {}, {100, 100})->gameObject()->AddComponent<EventLog>();
    // A covers x 310..410 and B 510..610, so a release 200 to the right lands on B.
    MakeImage("B", c->transform(), {200, 0}, {100, 100})->gameObject()->AddComponent<EventLog>();
    Move(kCentre);
    Press(kCentre);
    Release(kCentre + Vector2{3, 3});
    EXPECT_EQ(EventLog::Take(), (std::vector<std::string>{"A:Enter", "A:Down", "A:Up", "A:Click"}));
    // Released over another target: up on the pressed one, no click.
    Press(kCentre);
    Release(kCentre + Vector2{200, 0});
    // No second A:Enter, because the pointer never left A. The up event goes to the pressed A
    // before the hover moves on to B.
    EXPECT_EQ(EventLog::Take(), (std::vector<std::string>{"A:Down", "A:Up", "A:Exit", "B:Enter"}));
}

TEST_F(PointerEvents, MovingPastTheDragThresholdIsNoClick) {
    auto* c = MakeCanvas();
    int clicks = 0;
    MakeButton("Btn", c->transform(), {}, {300, 300}, &clicks);
    auto* es = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    ASSERT_EQ(es->pixelDragThreshold, 10);
    struct Case {
        float move;
        int threshold;
        bool clicks;
    };
    // The threshold itself already counts as a drag: 10 at 10 gives no click, 9 does. The cases
    // around 30 show that a changed setting takes effect. Every move stays within the button's 150
    // half-width, so leaving the target cannot be what cancels a click.
    for (Case k :
         {Case{9, 10, true}, Case{10, 10, false}, Case{40, 10, false}, Case{29, 30, true}, Case{31, 30, false}}) {
        es->pixelDragThreshold = k.threshold;
        clicks = 0;
        Press(kCentre);
        Move(kCentre + Vector2{k.move, 0});
        Release(kCentre + Vector2{k.move, 0});
        EXPECT_EQ(clicks, k.clicks ? 1 : 0) << "move " << k.move << " threshold " << k.threshold;
    }
    // Moving away and back still counts as a drag.
    clicks = 0;
    Press(kCentre);
    // Still inside the button, and the pointer is back at its start on release; the drag, once
    // begun, lasts until then.
    Move(kCentre + Vector2{0, 50});
    Move(kCentre);
    Release(kCentre);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerEvents, DragsGoToTheNearestHandlerAbove) {
    auto* c = MakeCanvas();
    auto* list = MakeImage("List", c->transform(), {}, {400, 400});
    list->gameObject()->AddComponent<EventLog>();
    int clicks = 0;
    // The row handles presses but not drags, so the drag climbs to List. At 60 up the pointer has
    // left the row, which reaches 50, but is still over the list.
    MakeButton("Row", list->transform(), {}, {400, 100}, &clicks);
    Press(kCentre);
    Move(kCentre + Vector2{0, 30});
    Move(kCentre + Vector2{0, 60});
    Release(kCentre + Vector2{0, 60});
    EXPECT_EQ(clicks, 0);
    auto events = Without(EventLog::Take(), "Enter");
    // The first move passes the threshold and gives both BeginDrag and a Drag; the second gives
    // the other Drag.
    EXPECT_EQ(events, (std::vector<std::string>{"List:BeginDrag", "List:Drag", "List:Drag", "List:EndDrag"}));
    // The pressed button is let go when the drag starts.
    auto* btn = c->transform()->Find("List/Row")->gameObject()->GetComponent<Button>();
    EXPECT_FALSE(btn->isPointerDown());
}

TEST_F(PointerEvents, EnterAndExitFollowThePointerAcrossNestedTargets) {
    auto* c = MakeCanvas();
    auto* outer = MakeImage("Outer", c->transform(), {}, {400, 400});
    outer->gameObject()->AddComponent<EventLog>();
    auto* inner = MakeImage("Inner", outer->transform(), {}, {100, 100});
    inner->gameObject()->AddComponent<EventLog>();
    // 150 to the right is over Outer only, as Inner reaches 50; 300 is outside both.
    Move(kCentre + Vector2{150, 0});
    Move(kCentre);
    Move(kCentre + Vector2{150, 0});
    Move(kCentre + Vector2{300, 0});
    // Outer stays entered while the pointer is over its child, so there is no Outer:Exit on the
    // way in and no second Outer:Enter on the way back.
    EXPECT_EQ(EventLog::Take(), (std::vector<std::string>{"Outer:Enter", "Inner:Enter", "Inner:Exit", "Outer:Exit"}));
}

TEST_F(PointerEvents, OnlyThePrimaryButtonClicksButtons) {
    auto* c = MakeCanvas();
    int clicks = 0;
    MakeButton("Btn", c->transform(), {}, {100, 100}, &clicks);
    // Button 1 is not the primary one. The plain click afterwards shows that the same target does
    // respond.
    Mouse(InputEvent::Kind::MouseDown, kCentre, 1);
    Mouse(InputEvent::Kind::MouseUp, kCentre, 1);
    EXPECT_EQ(clicks, 0);
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, PointerOverUiIsKnownForMouseAndTouches) {
    auto* c = MakeCanvas();
    // The bar is centred at screen y 640 - 600 = 40 and covers 0..80, well away from the centre.
    MakeImage("Bar", c->transform(), {0, -600}, {720, 80});
    Move(kCentre);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    Move({360, 40});
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());
    // A touch: over the bar while down and in the frame it lifts, then gone.
    InputEvent t;
    t.kind = InputEvent::Kind::TouchDown;
    t.fingerId = 0;
    t.position = {360, 40};
    Input::QueueEvent(t);
    Frames(1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    t.kind = InputEvent::Kind::TouchUp;
    // Only the kind was changed, so the lift has the same finger and position as the touch down.
    Input::QueueEvent(t);
    Frames(1);
    // The lifted touch is still listed for this one frame, which is why the query by finger id
    // still finds the bar.
    EXPECT_EQ(Input::touchCount(), 1);
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject(0));
    Frames(1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject(0));
}

TEST_F(PointerEvents, SwitchingUiInputOffReleasesWithoutClicking) {
    auto* c = MakeCanvas();
    int clicks = 0;
    auto* btn = MakeButton("Btn", c->transform(), {}, {100, 100}, &clicks);
    auto* holder = GameObject::Create("PanelMgr");
    auto* esGo = GameObject::Create("EventSystem");
    esGo->transform()->SetParent(holder->transform());
    auto* es = esGo->AddComponent<EventSystem>();
    EXPECT_EQ(EventSystem::current(), es);
    Press(kCentre);
    EXPECT_TRUE(btn->isPointerDown());
    es->SetEnabled(false);
    // The held press is let go during the frame after the switch, so the frame must run before the
    // check.
    Frames(1);
    EXPECT_FALSE(btn->isPointerDown());
    // Neither the end of the old press nor a complete new click may count while the event system
    // is off.
    Release(kCentre);
    Click(kCentre);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
    es->SetEnabled(true);
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, NonInteractableButtonsBlockButDoNotClick) {
    auto* c = MakeCanvas();
    int below = 0, clicks = 0;
    // Both buttons cover the same rect; Top is the later sibling and so receives the pointer.
    MakeButton("Below", c->transform(), {}, {200, 200}, &below);
    auto* btn = MakeButton("Top", c->transform(), {}, {200, 200}, &clicks);
    btn->SetInteractable(false);
    Click(kCentre);
    // The sum catches both mistakes: Top reacting, or the click falling through to Below.
    EXPECT_EQ(clicks + below, 0);
    btn->SetInteractable(true);
    auto* group = btn->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    // The button's own flag is on again, so this result comes from the group: both must allow
    // interaction.
    EXPECT_FALSE(btn->IsInteractable());
    Click(kCentre);
    EXPECT_EQ(clicks + below, 0);
    group->SetInteractable(true);
    Click(kCentre);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ClickTargetDestroyedMidPressIsSafe) {
    auto* c = MakeCanvas();
    int clicks = 0;
    auto* btn = MakeButton("Btn", c->transform(), {}, {100, 100}, &clicks);
    Press(kCentre);
    // The press is still held when its target is destroyed. The release comes before the next
    // frame, so the event code has to cope with a pressed object that is on its way out; btn must
    // not be used after this.
    Destroy(btn->gameObject());
    Release(kCentre);
    Frames(1);
    EXPECT_EQ(clicks, 0);
}
