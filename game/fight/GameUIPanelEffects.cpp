/*
 * Shows the two effects of the skill meters, a pop text parented to a skill button and an
 * energy-ball burst drawn in the board's world; both find the button by id and do nothing when it
 * is missing.
 */
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/i18n/Localization.h"
#include "game/balls/effects/pools/EffectAnimation.h"
#include "game/balls/effects/texts/PopTxtTip.h"
#include "game/fight/GameUIPanel.h"
#include "game/fight/GameUIPanelSpace.h"

namespace game {

void GameUIPanel::SkillBtnComboAni(int32_t id, int combo) {
    engine::Transform* button = GetSkillButByID(id);
    if (!button) return;
    engine::GameObject* go = engine::Resources::Instantiate(PopTxtTip::kPath, button);
    auto* tip = go ? go->GetComponent<PopTxtTip>() : nullptr;
    // Covers a prefab that did not load as well as one without the component; the useless instance
    // is destroyed so it does not stay on the button.
    if (!tip) {
        engine::Log::Error(std::string("GameUIPanel: no pop text at \"") + PopTxtTip::kPath + "\"");
        if (go) engine::Destroy(go);
        return;
    }
    go->transform()->SetLocalScale({1, 1, 1});
    go->transform()->SetLocalPosition({0, 64, 0});
    tip->SetTipTxt(engine::Localization::GetTranslation(kComboTerm) + engine::Format(" x{0}", combo));
    tip->SetTipContentSize({120, 120});
    tip->SetTipFontSize(30);
    tip->SetMoveY(100);
}

void GameUIPanel::PlayComboBurst(int32_t id) {
    engine::Transform* button = GetSkillButByID(id);
    EffectAnimation* fx = EffectAnimation::Instance.get();
    if (!button || !fx) return;
    // The burst is drawn in board space, so the button's canvas position goes through screen
    // pixels first.
    const engine::Vector3 at = fightui::BoardWorldOfScreen(fightui::ScreenOfCanvasWorld(button, button->position()));
    fx->ShowEnergyBallBoomEffectPool(at.x, at.y, {});
}

}  // namespace game
