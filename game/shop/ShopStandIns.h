#pragma once
// The shared reward popup until it lands: RewardClaimPanel.ShowRewardTipUIPanel
// books the rewards with the item store and credits them at once (no flights),
// then runs the close action; SetCoinPos is only kept. The in-level panel's
// skill buttons, until it is built. Each logs once.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/data/RewardItem.h"

namespace game::standin {

struct RewardClaimPanel {
    static RewardClaimPanel& Instance();
    RewardClaimPanel& ShowRewardTipUIPanel(const std::vector<RewardItem>& rewards, const std::string& title,
                                           const std::string& spineBoxName, const std::string& source,
                                           std::function<void()> onClose);
    RewardClaimPanel& SetCoinPos(engine::Vector3 position, bool show);

    // What was shown, oldest first: "<title> <id>x<amount>,..." (tests).
    std::vector<std::string> shown;
    engine::Vector3 coinPos{};
    bool coinShown = true;
};

// GameUIPanel.GetSkillButByID until the in-level panel is built: the descendant
// "SkillBut_<id>" of the open "GameUIPanel", or null.
engine::Transform* GetSkillButByID(int32_t itemId);

void ResetShopStandInsForTests();

}  // namespace game::standin
