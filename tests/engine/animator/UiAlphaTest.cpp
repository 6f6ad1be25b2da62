// Alpha keys on interface objects: a canvas group takes them when the object has
// one (its own graphic keeps its colour), otherwise the object's graphics do.

#include <nlohmann/json.hpp>

#include "engine/animator/AnimationBindings.h"
#include "engine/animator/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

using UiAlphaTest = UiTest;

TEST_F(UiAlphaTest, AlphaKeysFadeCanvasGroupsElseGraphicColours) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "length": 1, "curves": [
          {"path": "", "property": "alpha", "keys": [[0, 1], [1, 0]]},
          {"path": "Icon", "property": "alpha", "keys": [[0, 0], [1, 1]]} ] })"),
                                        "test/UiFade");
    ASSERT_TRUE(clip);
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Fade", clip, 1});

    Transform* canvas = MakeCanvas()->transform();
    Image* panel = MakeImage("Panel", canvas, {}, {300, 300});
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Image* icon = MakeImage("Icon", panel->transform(), {}, {100, 100});
    icon->SetColor(Color(1, 0.5f, 0, 1));
    auto* animator = panel->gameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play("Fade");

    Frames(13, 0.02f);  // 0.26 s
    EXPECT_NEAR(group->alpha(), 0.74f, 1e-4f);
    EXPECT_FLOAT_EQ(panel->color().a, 1.0f) << "the group takes the keys, not the panel's image";
    EXPECT_NEAR(icon->color().a, 0.26f, 1e-4f);
    EXPECT_FLOAT_EQ(icon->color().g, 0.5f);
    EXPECT_NEAR(icon->DrawColor().a, 0.26f * 0.74f, 1e-4f) << "the group's fade on top of the icon's own";

    // What the draw list carries: both faded by the group, the icon by its colour as well.
    UIDrawList list;
    UISystem::Get().BuildDrawList(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_NEAR(list.items()[0].color.a, 0.74f, 1e-4f);
    EXPECT_NEAR(list.items()[1].color.a, 0.26f * 0.74f, 1e-4f);
}

TEST_F(UiAlphaTest, AlphaReachesEveryGraphicAndSkipsObjectsWithout) {
    Transform* canvas = MakeCanvas()->transform();
    Image* image = MakeImage("Image", canvas, {}, {100, 100});
    Text* label = image->gameObject()->AddComponent<Text>();  // a second graphic on the object
    label->SetColor(Color(0, 0, 1, 1));
    EXPECT_TRUE(AnimationBindings::Apply(image->gameObject(), "alpha", 0.4f));
    EXPECT_FLOAT_EQ(image->color().a, 0.4f);
    EXPECT_EQ(label->color(), Color(0, 0, 1, 0.4f));

    // A group clamps what it is given; a rect with nothing to fade reports that.
    auto* group = MakeRect("Group", canvas, {}, {10, 10})->gameObject()->AddComponent<CanvasGroup>();
    EXPECT_TRUE(AnimationBindings::Apply(group->gameObject(), "alpha", 1.3f));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_FALSE(AnimationBindings::Apply(MakeRect("Empty", canvas, {}, {10, 10})->gameObject(), "alpha", 0.5f));
}
