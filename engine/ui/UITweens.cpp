/*
 * Builds tweens for UI components by handing Tweens::ToMember a target, an end value, a duration
 * and a getter and setter pair. The lambdas capture nothing and work on the object passed in as x,
 * and new values go through the component's own setters. Where a tween drives one part of a colour
 * or position, its setter reads the current value again and replaces just that part, so changes
 * made to the other parts in the meantime survive.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"

namespace engine {

// Interpolates alpha alone: with a red of (1, 0, 0, 1), a step value of 0.5 writes (1, 0, 0, 0.5).
Tween DOFade(Graphic* g, float alpha, float duration) {
    return Tweens::ToMember(
        g, alpha, duration, [](Graphic* x) { return x->color().a; },
        [](Graphic* x, float a) { x->SetColor(x->color().WithAlpha(a)); });
}

// Writes the whole colour, alpha included, so if a DOFade runs on the same graphic both set alpha
// and the later write stands.
Tween DOColor(Graphic* g, Color to, float duration) {
    return Tweens::ToMember(
        g, to, duration, [](Graphic* x) { return x->color(); }, [](Graphic* x, Color c) { x->SetColor(c); });
}

// Changes the group's own alpha and leaves the colours of the graphics alone.
Tween DOFade(CanvasGroup* g, float alpha, float duration) {
    return Tweens::ToMember(
        g, alpha, duration, [](CanvasGroup* x) { return x->alpha(); }, [](CanvasGroup* x, float a) { x->SetAlpha(a); });
}

Tween DOFade(Shadow* effect, float alpha, float duration) {
    return Tweens::ToMember(
        effect, alpha, duration, [](Shadow* x) { return x->effectColor().a; },
        [](Shadow* x, float a) {
            // Taken afresh on each call, so a colour set while the fade runs keeps its r, g and b.
            Color c = x->effectColor();
            c.a = a;
            x->SetEffectColor(c);
        });
}

Tween DOColor(Shadow* effect, Color to, float duration) {
    return Tweens::ToMember(
        effect, to, duration, [](Shadow* x) { return x->effectColor(); },
        [](Shadow* x, Color c) { x->SetEffectColor(c); });
}

Tween DOFillAmount(Image* img, float to, float duration) {
    return Tweens::ToMember(
        img, to, duration, [](Image* x) { return x->fillAmount(); }, [](Image* x, float a) { x->SetFillAmount(a); });
}

Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::ToMember(
        rt, to, duration, [](RectTransform* x) { return x->sizeDelta(); },
        [](RectTransform* x, Vector2 v) { x->SetSizeDelta(v); });
}

// Sets both axes at once; run beside DOAnchorPosX or DOAnchorPosY, it overwrites their axis too.
Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration) {
    return Tweens::ToMember(
        rt, to, duration, [](RectTransform* x) { return x->anchoredPosition(); },
        [](RectTransform* x, Vector2 v) { x->SetAnchoredPosition(v); });
}

Tween DOAnchorPosX(RectTransform* rt, float to, float duration) {
    return Tweens::ToMember(
        rt, to, duration, [](RectTransform* x) { return x->anchoredPosition().x; },
        [](RectTransform* x, float v) {
            // Keeps the current y, so an X and a Y tween can run together: from (10, 40), v = 25
            // gives (25, 40).
            x->SetAnchoredPosition({v, x->anchoredPosition().y});
        });
}

Tween DOAnchorPosY(RectTransform* rt, float to, float duration) {
    return Tweens::ToMember(
        rt, to, duration, [](RectTransform* x) { return x->anchoredPosition().y; },
        [](RectTransform* x, float v) {
            x->SetAnchoredPosition({x->anchoredPosition().x, v});
        });
}

// Each step goes through SetValue, so its effects come during the tween and not just at its end.
Tween DOValue(Slider* s, float to, float duration) {
    return Tweens::ToMember(
        s, to, duration, [](Slider* x) { return x->value(); }, [](Slider* x, float v) { x->SetValue(v); });
}

// Drives both scroll axes; the two functions below each drive one through its own accessors.
Tween DONormalizedPos(ScrollRect* s, Vector2 to, float duration) {
    return Tweens::ToMember(
        s, to, duration, [](ScrollRect* x) { return x->normalizedPosition(); },
        [](ScrollRect* x, Vector2 v) { x->SetNormalizedPosition(v); });
}

Tween DOHorizontalNormalizedPos(ScrollRect* s, float to, float duration) {
    return Tweens::ToMember(
        s, to, duration, [](ScrollRect* x) { return x->horizontalNormalizedPosition(); },
        [](ScrollRect* x, float v) { x->SetHorizontalNormalizedPosition(v); });
}

Tween DOVerticalNormalizedPos(ScrollRect* s, float to, float duration) {
    return Tweens::ToMember(
        s, to, duration, [](ScrollRect* x) { return x->verticalNormalizedPosition(); },
        [](ScrollRect* x, float v) { x->SetVerticalNormalizedPosition(v); });
}

}  // namespace engine
