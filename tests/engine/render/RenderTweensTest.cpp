// Fades of world sprites and texts, and of outline effects, end with their owner.
#include "engine/core/GameObject.h"
#include "engine/render/RenderTweens.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Outline.h"
#include "engine/ui/UITweens.h"
#include "support/EngineFixture.h"

using namespace engine;

using RenderTweens = EngineTest;

TEST_F(RenderTweens, RendererAndEffectColoursMoveAndStopWithTheirOwner) {
    auto* sprite = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    auto* text = GameObject::Create("t")->AddComponent<TextRenderer>();
    auto* outline = GameObject::CreateUI("o")->AddComponent<Outline>();
    // The fade starts from the current alpha, so it is set to 1 to make the halfway value 0.5.
    outline->SetEffectColor(Color(0, 0, 0, 1));
    DOFade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOColor(text, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    DOFade(outline, 0.0f, 1.0f).SetEase(Ease::Linear);
    // 25 frames of 0.02 s make 0.5 s, half of each linear one-second tween.
    Frames(25, 0.02f);
    EXPECT_NEAR(sprite->alpha(), 0.5f, 0.03f);
    EXPECT_NEAR(text->color().g, 0.5f, 0.03f);
    EXPECT_NEAR(outline->effectColor().a, 0.5f, 0.03f);
    // The owner goes in mid-fade, while its tween still has half a second to run.
    Destroy(sprite->gameObject());
    // Another 0.6 s brings the total to 1.1 s, past the end of the remaining tweens.
    Frames(30, 0.02f);
    EXPECT_FLOAT_EQ(text->color().g, 0.0f);
    EXPECT_FLOAT_EQ(outline->effectColor().a, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
