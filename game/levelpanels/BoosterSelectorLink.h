#pragma once
// The fail panel's way to the pre-level booster selector ("Select_Prop"),
// which is built with the level start preview. Until that selector is
// connected, a stand-in answers: nothing is chosen, every booster is left
// for the advertisement, and each call logs once.

#include <cstdint>
#include <functional>

#include "engine/core/Transform.h"

namespace game {

struct BoosterSelectorLink {
    // SelectSkillPanel.Init (level, win-streak progress).
    std::function<void(engine::Transform* selector, int32_t level, int32_t winInRowProgress)> init;
    // SelectSkillPanel.AddSelectedItemToFight.
    std::function<void(engine::Transform* selector)> addSelectedItemToFight;
    // SelectSkillPanel.WatchAdGetRandomSkill: a booster not chosen yet, 0 when none is left.
    std::function<int32_t(engine::Transform* selector)> watchAdGetRandomSkill;
    // How many of the four boosters are not chosen yet.
    std::function<int32_t(engine::Transform* selector)> boostersLeft;

    static BoosterSelectorLink& Get();
    // The stand-in answers (also what tests go back to).
    static void UseStandIn();
};

}  // namespace game
