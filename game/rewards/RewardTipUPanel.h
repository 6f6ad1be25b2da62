#pragma once
// The older reward popup: like RewardClaimPanel it books the list as pending,
// lays the rewards out (optionally out of a chest that jumps in and is opened
// by a tap) and credits each as it lands, but it works on copies, flies to the
// counters its caller hands over and dispatches no events. Its double by
// advertisement has no caller and stays off. As in the claim popup, ten coins
// credit shares that sum to the amount, entries of one id are merged, what was
// booked and did not fly is credited at the close, and the claim runs once.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/framework/BasePanel.h"

namespace game {

class ButtonEx;
class EnergyNode;
class ItemNode;
class RewardItemCell;

class RewardTipUPanel : public BasePanel {
    ENGINE_COMPONENT(RewardTipUPanel)
public:
    using Action = std::function<void()>;
    static constexpr int kMaxCells = 9;
    static constexpr float kCellScale = 0.4f;

    RewardTipUPanel() = default;
    RewardTipUPanel(const RewardTipUPanel& o) : BasePanel(o) {}

    static RewardTipUPanel* Instance();
    RewardTipUPanel* ShowRewardTipUIPanel(const std::vector<RewardItem>* rewards, const std::string& title,
                                          const std::string& spineBoxName, const std::string& adSource,
                                          ItemNode* coinNode, EnergyNode* energyNode, Action onClose);
    RewardTipUPanel* SetJumpAnm(engine::Vector3 startPos, float startScale);

    static bool ItemsIsPropItem(int32_t id) { return id != 88888 && id != 30001 && id != 99999; }
    bool mIsHasBox() const { return !m_SpineBoxName.empty(); }
    bool isClaimable() const { return m_claimable && !m_claimed && !m_closed; }
    bool isClosed() const { return m_closed; }
    const std::vector<RewardItem>& m_RewardList() const { return m_rewards; }
    const std::vector<engine::Ref<RewardItemCell>>& m_listRewardItemCell() const { return m_cells; }

    void Claim();

    engine::Ref<engine::Image> Img_Bg, Img_Title;
    engine::Ref<engine::Text> Txt_Title, Txt_Open, Txt_Claim;
    engine::Ref<engine::Transform> Obj_CoinStartFlyStart, Obj_ItemFlyEnd, Obj_CoinEndPos, Obj_EnergyEndPos, m_AdBut;
    engine::Ref<engine::SkeletonGraphic> m_SpineBox;
    engine::Ref<ButtonEx> ExBtn_Claim;
    engine::Ref<ItemNode> m_CoinNode;
    engine::Ref<EnergyNode> m_EnergyNode;
    bool m_bShowAdBut = false;  // no caller offers the double
    std::string m_strAdSource;
    bool m_bAdButClicked = false;

    void Awake() override;
    static void ResetForTests();

protected:
    void InitUIComponents() override;

private:
    void Start2();
    void WaitForOpen();
    void Open();
    void LayOut();
    void ShowCell(const engine::Ref<RewardItemCell>& cell);
    float FlyItems();
    float FlyEnergy();
    float FlyCoins();
    void Give(int32_t id, int32_t amount, const std::string& source);
    void CloseAndCallBack();
    void After(float seconds, std::function<void()> fn);
    void SetAction(void (RewardTipUPanel::*step)());
    void Forget(RewardItemCell* cell);

    std::vector<RewardItem> m_rewards;
    std::vector<RewardItem> m_owed;
    std::vector<engine::Ref<RewardItemCell>> m_cells;
    std::string m_TitleName, m_SpineBoxName;
    std::string m_DefaultTitle;  // the asset's title, shown when a caller gives none
    Action m_OnCallBack;
    engine::Vector3 jumpStartPos;
    float jumpStartScale = 0;
    bool m_bInited = false, m_claimable = false, m_claimed = false, m_closed = false;
};

}  // namespace game
