/*
 * Builds tweens that move a sprite's or text's alpha or colour from its current value to a target.
 * All four hand Tweens::ToMember a getter and a setter and keep no state here.
 */
#include "engine/render/RenderTweens.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextRenderer.h"
#include "engine/tween/Tweens.h"

namespace engine {

Tween DOFade(SpriteRenderer* r, float alpha, float duration) {
    return Tweens::ToMember(
        r, alpha, duration, [](SpriteRenderer* x) { return x->alpha(); },
        [](SpriteRenderer* x, float a) { x->SetAlpha(a); });
}

Tween DOColor(SpriteRenderer* r, Color to, float duration) {
    return Tweens::ToMember(
        r, to, duration, [](SpriteRenderer* x) { return x->color(); },
        [](SpriteRenderer* x, Color c) { x->SetColor(c); });
}

Tween DOFade(TextRenderer* r, float alpha, float duration) {
    return Tweens::ToMember(
        r, alpha, duration, [](TextRenderer* x) { return x->color().a; },
        [](TextRenderer* x, float a) { x->SetColor(x->color().WithAlpha(a)); });
}

Tween DOColor(TextRenderer* r, Color to, float duration) {
    return Tweens::ToMember(
        r, to, duration, [](TextRenderer* x) { return x->color(); }, [](TextRenderer* x, Color c) { x->SetColor(c); });
}

}  // namespace engine
