#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animator/Animator.h"
#include "engine/particles/FxDrawFixture.h"

using namespace engine;

// Alpha keys reach the sprite renderers of the curve's object, colour kept, and show on screen.
TEST_F(FxDrawTest, AlphaKeysFadeSpriteRenderers) {
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "length": 1, "curves": [
          {"path": "", "property": "alpha", "keys": [[0, 1], [1, 0]]},
          {"path": "Icon", "property": "alpha", "keys": [[0, 0], [1, 1]]},
          {"path": "Plain", "property": "alpha", "keys": [[0, 0], [1, 1]]} ] })"),
                                        "test/Fade");
    ASSERT_TRUE(clip);
    auto controller = std::make_shared<AnimatorController>();
    controller->states.push_back({"Fade", clip, 1});

    SpriteRenderer* coin = MakeSprite("Coin", Solid(50, {255, 255, 255, 255}), {-1, 0, 0});
    coin->SetColor(Color(1, 0.5f, 0, 1));
    SpriteRenderer* icon =
        MakeSprite("Icon", Solid(50, {255, 255, 255, 255}), {2, 0, 0}, 0, "Default", coin->transform());
    GameObject::Create("Plain")->transform()->SetParent(coin->transform(), false);  // nothing to fade: skipped
    auto* animator = coin->gameObject()->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Play("Fade");

    Frames(13, 0.02f);  // 0.26 s
    EXPECT_NEAR(coin->alpha(), 0.74f, 1e-4f);
    EXPECT_NEAR(icon->alpha(), 0.26f, 1e-4f);
    EXPECT_FLOAT_EQ(coin->color().g, 0.5f);
    PixelImage img = Render();
    Color32 c = At(img, {-1, 0}), i = At(img, {1, 0});
    EXPECT_TRUE(Near(c, {189, 94, 0}, 6)) << c;
    EXPECT_TRUE(Near(i, {66, 66, 66}, 6)) << i;
}
