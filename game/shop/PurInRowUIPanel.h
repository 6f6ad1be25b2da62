#pragma once
// The purchase streak: up to six step rows on a route, only the first one
// unlocked, each free or bought with its own product, and the campaign's
// countdown. A claim is granted with its record in one flush (free steps too);
// the open panel then shifts the rows up, adds the next step at the end and
// unlocks the new first row. Argument: the close callback (optional).

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/data/PurchaseInRowData.h"
#include "game/data/RewardItem.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Text;
}

namespace game {

class PurInRowUIPanel : public BasePanel {
    ENGINE_COMPONENT(PurInRowUIPanel)
public:
    static constexpr const char* kOffer = "PurchaseInRow";
    static constexpr const char* kSource = "PurchaseInRow";
    static constexpr const char* kBoxSprite = "Sprites/Atlas/Common/Common_box";
    static constexpr const char* kUnlockEffect = "Effect/perfab/ParticleEffects/SpineEffect/PurInRowUnlock";
    static constexpr int kSlots = 6;

    void Awake() override;

    void RefreshRewards();
    void InitRewardRow(engine::Transform* row, const PurchaseInRowStepConfig* step, bool unlocked);
    void ShowBoxTip(engine::Transform* row);
    void OnGetClick(engine::Transform* row);
    // After the grant's popup closed: the claimed first row leaves, the others move up.
    void PlayClaimShift(int32_t claimedId);
    void PlayUnlock(engine::Transform* row);
    void OnPurInRowMsg(EventArgs& args);
    void OnPurchaseCompleted(EventArgs& args);
    void OnCloseClick();

    // The step's rewards as shown and granted: bad entries logged and left out.
    static std::vector<RewardItem> StepRewards(const PurchaseInRowStepConfig& step);
    // Records the claim of the step (the offer's state change inside the grant's flush).
    static void OnStepClaimed(int32_t stepId);
    // The grant's close: a live panel shifts, else the hub re-evaluates the streak.
    static void AfterGrant(int32_t stepId);

    engine::Ref<engine::Text> m_TxtTime;
    engine::Ref<engine::Transform> m_ButClose;
    std::vector<engine::Vector3> m_listRewardItemPosDict;
    std::vector<engine::Ref<engine::Transform>> m_listRewardItem;
    std::function<void()> m_onCloseCallBack;
    int32_t m_nFirstStepId = 1;  // the step of the first row
    bool m_bShifting = false;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    int32_t StepOfRow(engine::Transform* row) const;
    void Close();
    bool m_bClosed = false;
};

}  // namespace game
