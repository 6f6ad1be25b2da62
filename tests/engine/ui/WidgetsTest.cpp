// Buttons, toggles, sliders and input fields.
#include <nlohmann/json.hpp>

#include "engine/assets/Prefab.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

namespace {
// The middle of the 720 x 1280 screen, where a rect with no offset from its canvas sits.
constexpr Vector2 kCentre{360, 640};
}

class Widgets : public UiTest {};

TEST_F(Widgets, ButtonListenersCanBeAddedRemovedAndInvokedFromCode) {
    auto* c = MakeCanvas();
    auto* btn = MakeButton("Btn", c->transform(), {}, {100, 100});
    std::vector<std::string> calls;
    // Declared ahead of the first listener, which captures it by reference; the real id is stored
    // only when the second listener is added below.
    int second = 0;
    int first = btn->onClick().AddListener([&] {
        calls.push_back("first");
        // Changing the listeners while the click runs: the removed one is skipped, the new one waits.
        btn->onClick().RemoveListener(second);
        btn->onClick().AddListener([&] { calls.push_back("late"); });
    });
    second = btn->onClick().AddListener([&] { calls.push_back("second"); });
    // An exception from one listener is logged and the listeners after it still run.
    btn->onClick().AddListener([&] { throw std::runtime_error("boom"); });
    btn->onClick().AddListener([&] { calls.push_back("after throw"); });
    btn->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "after throw"}));
    EXPECT_TRUE(LogContains("boom"));
    calls.clear();
    // With the first listener gone, the second press cannot add another "late", so the one added
    // during the first press shows up exactly once.
    btn->onClick().RemoveListener(first);
    btn->Press();
    EXPECT_EQ(calls, (std::vector<std::string>{"after throw", "late"}));
    btn->onClick().RemoveAllListeners();
    EXPECT_EQ(btn->onClick().GetListenerCount(), 0);
    // A copy of the button starts with no listeners.
    int copied = 0;
    btn->onClick().AddListener([&] { ++copied; });
    auto* clone = Instantiate(btn, c->transform());
    clone->Press();
    EXPECT_EQ(copied, 0);
    // The copy must tint its own Image, not the one on the button it was cloned from.
    EXPECT_EQ(clone->targetGraphic(), clone->gameObject()->GetComponent<Image>());
}

TEST_F(Widgets, ColourTransitionsTintTheTargetGraphic) {
    auto* c = MakeCanvas();
    auto* btn = MakeButton("Btn", c->transform(), {}, {100, 100});
    Graphic* g = btn->targetGraphic();
    ASSERT_TRUE(g);
    ColorBlock cb = btn->colors();
    // Without a fade each state change sets the tint at once, so the checks need no extra frames.
    cb.fadeDuration = 0;
    btn->SetColors(cb);
    EXPECT_EQ(g->tint(), cb.normalColor);
    Move(kCentre);
    EXPECT_EQ(g->tint(), cb.highlightedColor);
    Press(kCentre);
    EXPECT_EQ(g->tint(), cb.pressedColor);
    Release(kCentre);
    EXPECT_EQ(g->tint(), cb.selectedColor);  // a clicked button stays selected
    btn->SetInteractable(false);
    EXPECT_EQ(g->tint(), cb.disabledColor);
    btn->SetInteractable(true);
    // A group that is not interactable disables the button below it just as the button's own flag
    // does.
    auto* group = btn->gameObject()->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_EQ(g->tint(), cb.disabledColor);
    // With a fade the tint gets there over the fade time, in unscaled time.
    group->SetInteractable(true);
    // The pointer has not left the button since the release, so it comes back highlighted; the
    // selected state did not survive being disabled.
    EXPECT_EQ(g->tint(), cb.highlightedColor);
    cb.fadeDuration = 0.1f;
    btn->SetColors(cb);
    // With scaled time stopped, only a fade that runs on unscaled time can make progress.
    Time::SetTimeScale(0);
    Move({10, 10});
    Color mid = g->tint();
    // One frame after the pointer leaves, the tint is on its way from highlighted to normal and
    // has reached neither.
    EXPECT_GT(mid.r, cb.highlightedColor.r);
    EXPECT_LT(mid.r, 1.0f);
    // Five frames of 0.05 s make 0.25 s, well past the 0.1 s fade.
    Frames(5, 0.05f);
    EXPECT_EQ(g->tint(), cb.normalColor);
    // The time scale is global, so it is put back before the test ends.
    Time::SetTimeScale(1);
}

TEST_F(Widgets, ScaleTransitionShrinksWhilePressed) {
    auto* c = MakeCanvas();
    auto* btn = MakeButton("Btn", c->transform(), {}, {100, 100});
    // In this mode a press shows as a local scale of 0.9 instead of a tint, and the release brings
    // it back to 1.
    btn->SetTransition(Selectable::Transition::Scale);
    Press(kCentre);
    EXPECT_NEAR(btn->transform()->localScale().x, 0.9f, 1e-5);
    Release(kCentre);
    EXPECT_NEAR(btn->transform()->localScale().x, 1.0f, 1e-5);
}

TEST_F(Widgets, TogglesInAGroupAreExclusive) {
    auto* c = MakeCanvas();
    auto* groupGo = MakeRect("Tabs", c->transform(), {}, {600, 100});
    auto* group = groupGo->gameObject()->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> changes;
    // The tabs are centred 200 apart, at x 160, 360 and 560 on screen, and are 150 wide, so a
    // click 200 right of the centre hits only the third.
    for (int i = 0; i < 3; ++i) {
        auto* img =
            MakeImage("Tab" + std::to_string(i), groupGo, {-200.0f + 200.0f * static_cast<float>(i), 0}, {150, 100});
        auto* check = MakeImage("Check", img->transform(), {}, {50, 50});
        auto* t = img->gameObject()->AddComponent<Toggle>();
        t->SetGraphic(check);
        t->SetGroup(group);
        // The index is captured by value because the loop variable is gone by the time the
        // listener runs.
        t->onValueChanged().AddListener(
            [&changes, i](bool on) { changes.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(t);
    }
    Frames(1);  // the group switches its first toggle on when it starts
    EXPECT_TRUE(toggles[0]->isOn());
    // Drops whatever was recorded while the group started, leaving only the changes of the click.
    changes.clear();
    Click(kCentre + Vector2{200, 0});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[2]->isOn());
    // The toggle that loses its place reports first, then the one that was clicked.
    EXPECT_EQ(changes, (std::vector<std::string>{"0-", "2+"}));
    Frames(10);  // the checkmark fades out
    EXPECT_NEAR(toggles[0]->graphic()->tint().a, 0, 1e-5);
    // The only one on cannot be switched off unless the group allows it.
    Click(kCentre + Vector2{200, 0});
    EXPECT_TRUE(toggles[2]->isOn());
    group->SetAllowSwitchOff(true);
    // The same click that was refused above now leaves the group with no toggle on.
    Click(kCentre + Vector2{200, 0});
    EXPECT_FALSE(group->AnyTogglesOn());
    // Skipping the listeners does not hide the change from the group, which finds this toggle as
    // its active one.
    toggles[1]->SetIsOnWithoutNotify(true);
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[1]);
}

TEST_F(Widgets, SliderValueFillAndDrag) {
    auto* c = MakeCanvas();
    auto* root = MakeRect("Slider", c->transform(), {}, {400, 40});
    // The slider moves fill and handle through their anchors, which are fractions of the parent,
    // so each needs an area stretched over the bar.
    auto* area = MakeRect("Fill Area", root, {}, {});
    area->StretchToParent();
    auto* fill = MakeRect("Fill", area, {}, {});
    auto* handleArea = MakeRect("Handle Slide Area", root, {}, {});
    handleArea->StretchToParent();
    auto* handle = MakeRect("Handle", handleArea, {}, {20, 40});
    // Gives the bar a graphic for the pointer to hit; the rects alone have none.
    root->gameObject()->AddComponent<Image>();
    auto* s = root->gameObject()->AddComponent<Slider>();
    s->SetFillRect(fill);
    s->SetHandleRect(handle);
    s->SetMinValue(0);
    s->SetMaxValue(10);
    std::vector<float> seen;
    s->onValueChanged().AddListener([&](float v) { seen.push_back(v); });
    s->SetValue(2.5f);
    // 2.5 in a range of 0 to 10 is a quarter, and both the fill's right edge and the handle sit at
    // that fraction.
    EXPECT_FLOAT_EQ(s->normalizedValue(), 0.25f);
    EXPECT_EQ(fill->anchorMax(), (Vector2{0.25f, 1}));
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.25f);
    // Values outside the range are clamped, and listeners get the clamped 10, not 99.
    s->SetValue(99);
    EXPECT_EQ(s->value(), 10);
    s->SetWholeNumbers(true);
    s->SetValue(3.4f);
    EXPECT_EQ(s->value(), 3);
    s->SetValueWithoutNotify(7);
    // The 7 is absent because it was set without notifying, and 3.4 arrives already rounded to 3.
    EXPECT_EQ(seen, (std::vector<float>{2.5f, 10, 3}));
    // Pressing at three quarters of the bar jumps there; dragging follows the pointer.
    s->SetWholeNumbers(false);
    // The bar spans x 160 to 560, so pressing at 460 gives 300 / 400 = 0.75, or 7.5. Whole numbers
    // had to be off for that value to survive.
    Press(kCentre + Vector2{100, 0});
    EXPECT_NEAR(s->value(), 7.5f, 1e-3);
    // x 160 is the left end of the bar, hence the minimum.
    Move(kCentre + Vector2{-200, 0});
    EXPECT_NEAR(s->value(), 0, 1e-3);
    Release(kCentre + Vector2{-200, 0});
}

TEST_F(Widgets, InputFieldTypingLimitsAndSubmit) {
    auto* c = MakeCanvas();
    auto* root = MakeImage("InputName", c->transform(), {}, {400, 60});
    auto* label = MakeRect("Text", root->transform(), {}, {380, 50})->gameObject()->AddComponent<Text>();
    auto* hint = MakeRect("Placeholder", root->transform(), {}, {380, 50})->gameObject()->AddComponent<Text>();
    hint->SetText("Your name");
    auto* field = root->gameObject()->AddComponent<InputField>();
    field->SetTextComponent(label);
    field->SetPlaceholder(hint);
    field->SetCharacterLimit(5);
    std::vector<std::string> changed, submitted, ended;
    field->onValueChanged().AddListener([&](const std::string& t) { changed.push_back(t); });
    field->onSubmit().AddListener([&](const std::string& t) { submitted.push_back(t); });
    field->onEndEdit().AddListener([&](const std::string& t) { ended.push_back(t); });
    EXPECT_TRUE(hint->enabled());
    Click(kCentre);
    // The rest of the test types into the field, which means nothing unless it has the focus.
    ASSERT_TRUE(field->isFocused());
    EXPECT_TRUE(Input::textInputActive());
    auto type = [](const std::string& s) {
        InputEvent e;
        e.kind = InputEvent::Kind::Text;
        e.text = s;
        Input::QueueEvent(e);
        Frames(1);
    };
    // Down and up are queued together, so the key is not left held for the next step.
    auto key = [](KeyCode k) {
        InputEvent e;
        e.kind = InputEvent::Kind::KeyDown;
        e.key = k;
        Input::QueueEvent(e);
        e.kind = InputEvent::Kind::KeyUp;
        Input::QueueEvent(e);
        Frames(2);
    };
    // Three characters but four bytes in UTF-8, which is what makes the limit check below
    // meaningful.
    type("Zoë");
    EXPECT_EQ(label->text(), "Zoë");
    EXPECT_FALSE(hint->enabled());
    type("Ann");  // five characters at most, counted as characters, not bytes
    EXPECT_EQ(field->text(), "ZoëAn");
    key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "ZoëA");
    // Return both submits and ends the edit, so each listener gets the text once.
    key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(submitted, (std::vector<std::string>{"ZoëA"}));
    EXPECT_EQ(ended, (std::vector<std::string>{"ZoëA"}));
    EXPECT_EQ(changed.back(), "ZoëA");
    // Escape restores what the field held when it was focused.
    Click(kCentre);
    // Four characters plus this one still fit the limit of five, so it is Escape that removes the
    // "x", not the limit.
    type("x");
    key(KeyCode::Escape);
    EXPECT_EQ(field->text(), "ZoëA");
    // Numbers only; a click elsewhere ends the edit.
    field->SetText("");
    field->SetContentType(InputField::ContentType::IntegerNumber);
    Click(kCentre);
    // Characters are filtered one by one: the "a" is dropped while the minus sign and both digits
    // stay.
    type("-1a2");
    EXPECT_EQ(field->text(), "-12");
    // This point is outside the field, which spans x 160 to 560 and y 610 to 670.
    Click({10, 10});
    EXPECT_FALSE(field->isFocused());
    EXPECT_FALSE(Input::textInputActive());
    EXPECT_EQ(ended.back(), "-12");
}

TEST_F(Widgets, MissingChildrenAreLoggedOnceWithTheirPath) {
    auto* c = MakeCanvas();
    // The prefab has no children, so neither path in the Slider can be found.
    auto prefab = Prefab::FromJson(nlohmann::json::parse(R"({"name": "Volume", "rect": true,
        "components": [{"type": "Slider", "fillRect": "Fill Area/Fill", "handleRect": "Handle"}]})"),
                                   "Prefabs/Volume");
    ASSERT_TRUE(prefab);
    auto* go = prefab->Instantiate(c->transform());
    auto* s = go->GetComponent<Slider>();
    ASSERT_TRUE(s);
    // Two changes of value give the slider two chances to complain about the same missing rect.
    s->SetValue(0.5f);
    s->SetValue(0.7f);
    int lines = 0;
    // Counts only the line for the fill rect; the handle is missing as well and is left out of the
    // count. The path starts at the canvas in the scene, not at the prefab's asset path. The
    // fixture's warn-once reset lets the line appear even if an earlier test logged it.
    for (auto& l : Log::Captured())
        lines += l.find("Canvas/Volume: no fill rect at \"Fill Area/Fill\"") != std::string::npos;
    EXPECT_EQ(lines, 1);
}
