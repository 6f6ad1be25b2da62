#pragma once
// The lucky wheel: a spin (free, or paid with a rewarded video) draws a slot by
// weight, the wheel turns ten turns and stops inside that slot, its rewards go
// through the claim popup, and every spin counts toward up to four boxes.
//
// Departures that keep the wheel sound: the stop angle stays inside the won
// slot; start and close wait until the payout is done; a box is marked claimed
// when its popup opens (the popup books its rewards, so a kill loses nothing
// and pays nothing twice), one box at a time; a new day during a turn or a
// payout refreshes the wheel after it, reusing the slot cells; the popup gets
// copies of the table's rewards. A wheel whose table it cannot spin (no slot
// children, fewer children than slots, no positive weight) keeps its button off.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/RewardItem.h"
#include "game/data/TurntableData.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/ui/rewards/PreviewReward.h"

namespace game {

class RewardItemCell;

class TurntableUIPanel : public BasePanel {
    ENGINE_COMPONENT(TurntableUIPanel)
public:
    static constexpr const char* szAdPlacement = "Turn table";
    static constexpr const char* szSlotSource = "TurnReward";
    static constexpr const char* szBoxSource = "TurnBoxReward";
    static constexpr int kMaxBoxes = 4;
    static constexpr float kSpinSeconds = 5.0f;
    static constexpr float kPopupDelay = 0.2f;

    TurntableUIPanel() = default;
    TurntableUIPanel(const TurntableUIPanel& o) : BasePanel(o) {}

    void RefreshPage() { RefreshWheel(); }
    void RefreshWheel();
    void RefreshSpinButton();
    void OnStartClick();
    void OnCloseClick();
    void OnOpenBoxClick();
    void SpinTo(int32_t slot);
    void ClaimReadyBoxes();
    void ShowBoxProgress();

    // The jitter range that keeps the wheel inside a slot of the given angle.
    static std::pair<int, int> JitterRange(float perAngle);
    // The turn (degrees, negative) that brings slot k under the pointer from the current angle.
    static float SpinAngle(float perAngle, int32_t slot, float curAngle, int jitter, float extraAngle);

    // State (tests).
    bool isTurning = false;
    bool isPlayGain = false;
    bool isPayingOut = false;  // from the spin until its popup closed and the box steps ran
    bool isWaitingAd = false;
    bool canSpin = false;  // the table and the asset allow a spin
    int32_t mAwardCount = 0;
    float mPerAngle = 0;
    float extraAngle = 3600;
    float mStartAngle = 0, mCurAngle = 0;
    int32_t mCurIndex = 1;
    int lastJitter = 0;
    std::function<void()> m_onCallBack;
    std::function<void()> OnBoxClick;
    std::vector<TurntableSlotConfig> m_BoxModels;
    std::vector<engine::Ref<RewardItemCell>> m_slotCells;
    std::vector<RewardBoxView> m_TurnTableBoxes;

    engine::Ref<engine::Transform> m_TurntableFg, m_RewardListFrame, m_ProRewardFrame, m_DisableBtnBg, m_RedPoint,
        m_adImg, m_TxtPlayT, m_TxtPlayFreeT, m_SkelAddNum, m_TurntableBg;
    engine::Ref<engine::Image> m_ImgBoxProgress, m_ImgLight1, m_ImgLight2, m_ImgPointerIcon;
    engine::Ref<engine::Text> m_TxtTurnNum, m_TxtTime, m_RedPointNum;
    engine::Ref<engine::Button> m_BtnStartSpine, m_BtnClose, m_BtnOpenBox;
    bool m_bClosed = false;

    void OnDestroy() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void FillSlots();
    void LayOutBoxes();
    bool CheckTable();
    void PlayIdleAnimations();
    void PlayLights(bool fast);
    void PlayPointer(bool fast);
    void ResetPointer(bool atOnce);
    void KillLights();
    void PlayAddNum();
    void TweenBoxProgress();
    void OnSpinDone(int32_t slot);
    void OnSlotPopupClosed();
    void EndPayout();
    void StartSpinDrawn();
    void OnNextDay(EventArgs& args);
    void OnTodayLeft(EventArgs& args);
    void After(float seconds, std::function<void()> fn);

    engine::Sequence seqLightAnim, seqPointerAnim;
    bool m_bInited = false;
    bool m_bRefreshAfterPayout = false;
};

// A small reward entry (icon and amount).
class TurnTableBoxItem : public engine::Component {
    ENGINE_COMPONENT(TurnTableBoxItem)
public:
    TurnTableBoxItem() = default;
    TurnTableBoxItem(const TurnTableBoxItem& o) : Component(o) {}

    void InitCellData(const RewardItem& reward, engine::Color textColor);
    void InitRewardItemCellData(const RewardItem& reward);

    engine::Ref<engine::Image> mItemIcon;
    engine::Ref<engine::Text> mItemNum;
    RewardItem mItemGroup;

private:
    void Bind();
};

}  // namespace game
