#include "game/shop/ShopStandIns.h"

#include "engine/core/Format.h"
#include "game/framework/FrameworkStandIns.h"
#include "game/framework/PanelMgr.h"
#include "game/framework/ui/TransformUIHelper.h"
#include "game/rewards/ItemManager.h"

namespace game::standin {

RewardClaimPanel& RewardClaimPanel::Instance() {
    static auto* p = new RewardClaimPanel();
    return *p;
}

RewardClaimPanel& RewardClaimPanel::ShowRewardTipUIPanel(const std::vector<RewardItem>& rewards,
                                                         const std::string& title, const std::string&,
                                                         const std::string& source, std::function<void()> onClose) {
    NoteOnce("RewardClaimPanel is not built yet: rewards are booked and credited at once, without the popup");
    std::string line = title;
    for (const RewardItem& r : rewards) line += engine::Format(" {0}x{1}", r.ItemID, r.ItemValue);
    shown.push_back(line);
    if (!rewards.empty()) {
        ItemManager& items = ItemManager::Instance();
        items.AddCacheItemToMap(rewards);
        for (const RewardItem& r : rewards)
            items.GiveCacheItem(r.ItemID, ItemManager::kWholePending, source.empty() ? r.Source : source);
    }
    if (onClose) onClose();
    return *this;
}

RewardClaimPanel& RewardClaimPanel::SetCoinPos(engine::Vector3 position, bool show) {
    if (position.x != 0 || position.y != 0 || position.z != 0) coinPos = position;
    coinShown = show;
    return *this;
}

engine::Transform* GetSkillButByID(int32_t itemId) {
    BasePanel* panel = PanelMgr::Instance().GetPanelById("GameUIPanel");
    if (!panel) return nullptr;
    NoteOnce("GameUIPanel.GetSkillButByID is not built yet: its child \"SkillBut_<id>\" is used");
    return TransformUIHelper::FindChildDeep(panel->transform(), "SkillBut_" + std::to_string(itemId));
}

void ResetShopStandInsForTests() {
    RewardClaimPanel& p = RewardClaimPanel::Instance();
    p.shown.clear();
    p.coinPos = {};
    p.coinShown = true;
}

}  // namespace game::standin
