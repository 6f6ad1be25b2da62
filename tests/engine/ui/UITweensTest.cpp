// Fades, fills, sizes and scroll positions as tweens tied to their widget.
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UITweens.h"
#include "engine/ui/UiFixture.h"

using namespace engine;

// Runs five kinds of check on one widget: four linear tweens are read halfway, then the widget is
// destroyed and the tweens must go with it.
class UITweens : public UiTest {};

TEST_F(UITweens, ValuesMoveOverTheDurationAndStopWithTheWidget) {
    auto* c = MakeCanvas();
    auto* img = MakeImage("Img_Bg", c->transform(), {}, {100, 100});
    img->SetType(Image::Type::Filled);
    auto* group = img->gameObject()->AddComponent<CanvasGroup>();
    DOFade(img, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFillAmount(img, 0.0f, 1.0f).SetEase(Ease::Linear);
    DOFade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
    DOSizeDelta(img->rectTransform(), {300, 100}, 1.0f).SetEase(Ease::Linear);
    // 25 frames of 0.02 s make half of the one-second duration, so the group's alpha is halfway
    // from 1 to 0.5, at 0.75, and the width halfway from 100 to 300.
    Frames(25, 0.02f);
    EXPECT_NEAR(img->color().a, 0.5f, 0.03f);
    EXPECT_NEAR(img->fillAmount(), 0.5f, 0.03f);
    EXPECT_NEAR(group->alpha(), 0.75f, 0.02f);
    EXPECT_NEAR(img->rectTransform()->sizeDelta().x, 200, 5);
    EXPECT_TRUE(Tweens::IsTweening(img));
    Destroy(img->gameObject());
    Frames(1, 0.02f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}
