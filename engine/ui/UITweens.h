#pragma once
// Tweens of UI values: fades and colours of graphics and canvas groups, fill
// amounts, rect sizes and anchored positions, slider values and scroll
// positions. Each takes the widget as its target (Tweens::Kill(widget) reaches
// it) and ends, without callbacks, when the widget is destroyed.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class ScrollRect;
class Shadow;
class Slider;

Tween DOFade(Graphic* g, float alpha, float duration);
Tween DOColor(Graphic* g, Color to, float duration);
Tween DOFade(CanvasGroup* g, float alpha, float duration);
// Outline and shadow effects (their effect colour).
Tween DOFade(Shadow* effect, float alpha, float duration);
Tween DOColor(Shadow* effect, Color to, float duration);
Tween DOFillAmount(Image* img, float to, float duration);
Tween DOSizeDelta(RectTransform* rt, Vector2 to, float duration);
Tween DOAnchorPos(RectTransform* rt, Vector2 to, float duration);
Tween DOAnchorPosX(RectTransform* rt, float to, float duration);
Tween DOAnchorPosY(RectTransform* rt, float to, float duration);
Tween DOValue(Slider* s, float to, float duration);
Tween DONormalizedPos(ScrollRect* s, Vector2 to, float duration);
Tween DOHorizontalNormalizedPos(ScrollRect* s, float to, float duration);
Tween DOVerticalNormalizedPos(ScrollRect* s, float to, float duration);

}  // namespace engine
