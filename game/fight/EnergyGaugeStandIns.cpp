/*
 * Answers for the energy gauge with a fixed result, a borrowed position or no action, and passes a
 * note to NoteOnce each time.
 */
#include "game/fight/EnergyGaugeStandIns.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/board/GameLayer.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/shooter/PlayerController.h"

namespace game::standin {

bool EnergyGaugeUnlocked() {
    NoteOnce("EnergySkill is not built yet: the energy gauge counts as locked");
    return false;
}

// Tries the controller's shooter, then the controller itself, then the origin, so callers get a
// usable point even without a game layer.
engine::Vector3 EnergyGaugeImagePosition() {
    NoteOnce("EnergySkill is not built yet: the shooter's position stands for the energy gauge's");
    GameLayer* layer = GameLayer::Instance.get();
    auto* pc = layer ? dynamic_cast<PlayerController*>(&layer->Shooter()) : nullptr;
    if (pc && pc->shooter) return pc->shooter->transform()->position();
    if (pc) return pc->transform()->position();
    return {0, 0, 0};
}

void EnergyGaugePlayWinAnimation() { NoteOnce("EnergySkill is not built yet: no gauge to fade at the win"); }

}  // namespace game::standin
