/*
 * Press and release share one path: Tint replaces the whole colour, alpha included, of the
 * graphics under the button at that moment, so colours set by other code do not survive a press.
 */
#include "game/framework/ui/widgets/ButtonEffect.h"

#include "engine/core/GameObject.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

void ButtonEffect::Tint(float grey) {
    if (disable) return;
    const engine::Color c(grey, grey, grey, 1);
    for (auto* g : GetComponentsInChildren<engine::Image>()) g->SetColor(c);
    for (auto* g : GetComponentsInChildren<engine::Text>()) g->SetColor(c);
    for (auto* g : GetComponentsInChildren<engine::SkeletonGraphic>()) g->SetColor(c);
}

void ButtonEffect::OnPointerDown(engine::PointerEventData&) { Tint(0.5f); }
void ButtonEffect::OnPointerUp(engine::PointerEventData&) { Tint(1.0f); }

}  // namespace game
