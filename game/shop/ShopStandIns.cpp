#include "game/shop/ShopStandIns.h"

#include "engine/core/Format.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemManager.h"

namespace game::standin {

engine::Transform* GetSkillButByID(int32_t itemId) {
    BasePanel* panel = PanelMgr::Instance().GetPanelById("GameUIPanel");
    if (!panel) return nullptr;
    NoteOnce("GameUIPanel.GetSkillButByID is not built yet: its child \"SkillBut_<id>\" is used");
    return TransformUIHelper::FindChildDeep(panel->transform(), "SkillBut_" + std::to_string(itemId));
}

void ResetShopStandInsForTests() {}

}  // namespace game::standin
