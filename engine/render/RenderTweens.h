#pragma once
// Fades and colours of world sprites and texts. Each takes the renderer as its
// target and ends, without callbacks, when the renderer is destroyed.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

class SpriteRenderer;
class TextRenderer;

Tween DOFade(SpriteRenderer* r, float alpha, float duration);
Tween DOColor(SpriteRenderer* r, Color to, float duration);
Tween DOFade(TextRenderer* r, float alpha, float duration);
Tween DOColor(TextRenderer* r, Color to, float duration);

}  // namespace engine
