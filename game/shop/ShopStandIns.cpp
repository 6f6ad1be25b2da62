/*
 * Defines the reset hook with an empty body, as there is no state here to clear.
 */
#include "game/shop/ShopStandIns.h"

#include "engine/core/Format.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemManager.h"

namespace game::standin {

void ResetShopStandInsForTests() {}

}  // namespace game::standin
