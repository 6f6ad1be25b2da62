#pragma once
// The in-level panel's skill buttons, until it is built. Logs once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/data/RewardItem.h"

namespace game::standin {

// GameUIPanel.GetSkillButByID until the in-level panel is built: the descendant
// "SkillBut_<id>" of the open "GameUIPanel", or null.
engine::Transform* GetSkillButByID(int32_t itemId);

void ResetShopStandInsForTests();

}  // namespace game::standin
