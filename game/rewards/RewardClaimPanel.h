#pragma once
// The one popup through which features hand rewards to the player: the list is
// booked as pending in the item store at the show, cells pop out of a chest or
// present box (or appear in place), an advertisement may double them, and the
// claim flies each reward to its counter, crediting it as it lands. The popup
// closes after the last landing and runs the caller's close action.
//
// Departures that keep the player's rewards whole: the popup works on merged,
// sorted copies of the caller's list; ten coins credit shares that sum to the
// amount; what was booked and did not fly (past the ninth, the jump path
// without a box) is credited at the close; a claim runs once and a double
// applies only before it; a show while a list is on show waits for its close.

#include <cstdint>
#include <deque>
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
class AdButClick;

class RewardClaimPanel : public BasePanel {
    ENGINE_COMPONENT(RewardClaimPanel)
public:
    using Action = std::function<void()>;
    static constexpr const char* szCellEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";
    static constexpr const char* szRewardExIcon = "Sprites/Atlas/EnergyRocketUI/iconbig";
    static constexpr const char* szRewardExTerm = "EnergyRocketPanel5";
    static constexpr const char* szDoublePlacement = "Double Reward";
    static constexpr int kMaxCells = 9;

    RewardClaimPanel() = default;
    RewardClaimPanel(const RewardClaimPanel& o) : BasePanel(o) {}

    // The open popup; a fresh one when none is open or the last one has closed.
    static RewardClaimPanel* Instance();
    // The popup on show, or null; opens nothing.
    static RewardClaimPanel* Current();

    RewardClaimPanel* ShowRewardTipUIPanel(const std::vector<RewardItem>* rewards, const std::string& title,
                                           const std::string& spineBoxName, const std::string& source, Action onClose);
    RewardClaimPanel* ShowRewardTipUIPanel(const std::vector<RewardItem>& rewards, const std::string& title,
                                           const std::string& spineBoxName, const std::string& source, Action onClose) {
        return ShowRewardTipUIPanel(&rewards, title, spineBoxName, source, std::move(onClose));
    }
    // Pairs "id,amount" separated by ";".
    RewardClaimPanel* ShowRewardTipUIPanel(const std::string& rewards, const std::string& title,
                                           const std::string& spineBoxName, const std::string& source, Action onClose);
    // One extra reward that is not an item (the energy rocket); credits nothing.
    RewardClaimPanel* ShowRewardExTipUIPanel(const std::string& rewardName, const std::string& title, Action onClose);

    // Setters for the show just called, in the same frame.
    RewardClaimPanel* SetJumpAnm(engine::Vector3 startPos, float startScale);
    RewardClaimPanel* SetCoinPos(engine::Vector3 pos, bool isShow);
    RewardClaimPanel* SetEnergyPos(engine::Vector3 pos, bool isShow);
    RewardClaimPanel* SetPropPos(engine::Vector3 pos);
    RewardClaimPanel* SetRewardExPos(engine::Vector3 pos);
    RewardClaimPanel* SetBoxPath(const std::string& skeletonDataPath, const std::string& skinName);

    static bool ItemsIsGoldItem(int32_t id) { return id == 88888; }
    static bool ItemsIsEnergyItem(int32_t id) { return id == 30001 || id == 99999; }
    static bool ItemsIsPropItem(int32_t id) { return !ItemsIsGoldItem(id) && !ItemsIsEnergyItem(id); }
    bool IsHasChest() const;
    bool IsHasLiHe() const;
    bool IsHasBox() const { return IsHasChest() || IsHasLiHe(); }
    bool IsHasJump() const { return m_live.jumpStartScale > 0; }
    bool IsTaskAward() const { return m_Source == "TaskBanner"; }
    bool IsPopADBtn() const;

    // The steps, public for the callers' tests.
    void SortRewardList();
    void StartShow();
    void PlayJumpIn();
    void WaitForBoxOpen();
    void OnBoxOpenClick();
    void LayOutRewardCells();
    RewardItemCell* CreateRewardCell(const RewardItem& reward, float scale);
    void ShowRewardCell(RewardItemCell* cell);
    void ShowButtons(float t);
    void OnAdButClick();
    void OnDoubleRewardGranted();
    void ClaimRewards();
    void FlyAllRewards();
    float FlyPropItems();
    float FlyEnergyItems();
    float FlyCoins();
    float FlyRewardEx();
    void StartRewardExShow();

    // State (tests).
    const std::vector<RewardItem>& m_RewardList() const { return m_rewards; }
    const std::vector<engine::Ref<RewardItemCell>>& m_ListRewardItemCell() const { return m_cells; }
    bool isClaimable() const;
    bool isClaimed() const { return m_bClaimed; }
    bool isClosed() const { return m_bClosed; }
    bool m_bAdButClicked = false;
    // Shows waiting for this popup to close.
    static size_t HeldShows();

    engine::Ref<engine::Image> Img_Bg, Img_Title, ImgIcon;
    engine::Ref<engine::Text> Txt_Title, Txt_Open, Txt_Claim, Txt_Des;
    engine::Ref<engine::Transform> Tran_Energy, Tran_EnergyEnd, Tran_Item, Tran_CoinEnd, Tran_CoinStartFlyStart,
        Tran_ItemFlyEnd, Tran_ItemShowCenter, Tran_RewardExFlyEnd, Tran_SkeletonRoot, Tran_SkeletonRoot_LiHe,
        Tran_RewardEx, Tran_Ef_backGlow_Ui, Tran_BoxFollower;
    engine::Ref<EnergyNode> m_EnergyNode;
    engine::Ref<ItemNode> m_ItemNode;
    engine::Ref<engine::SkeletonGraphic> m_SpineBox, m_SpineLiHe;
    engine::Ref<ButtonEx> ExBtn_Claim;
    engine::Ref<AdButClick> m_AdBut;

    void Awake() override;
    void OnDestroy() override;

    static void ResetForTests();

    struct Placement {
        engine::Vector3 jumpStartPos;
        float jumpStartScale = 0;
        bool moveCoin = false, moveEnergy = false, moveProp = false, moveRewardEx = false;
        engine::Vector3 coinPos, energyPos, propPos, rewardExPos;
        bool showCoin = false, showEnergy = false;
    };
    // A show that waits for the popup on show to close.
    struct HeldShow {
        bool extra = false;
        std::vector<RewardItem> rewards;
        std::string title, boxName, source, rewardName;
        Action onClose;
        Placement placement;
        std::string skeletonPath, skinName;
        // Booked with the item store when it was held, so a kill meanwhile loses nothing.
        bool booked = false;
    };

protected:
    void InitUIComponents() override;

private:
    // What a landing still owes per reward: booked minus credited.
    struct Owed {
        int32_t id;
        int64_t amount;
        std::string source;
    };

    void BindChildren();
    void StartList(std::vector<RewardItem> rewards, const std::string& title, const std::string& boxName,
                   const std::string& source, Action onClose, bool booked = false);
    void StartExtra(const std::string& rewardName, const std::string& title, Action onClose);
    void ApplyPlacement();
    void After(float seconds, std::function<void()> fn);
    void SetClaimAction(void (RewardClaimPanel::*step)());
    void PrepareBox(engine::SkeletonGraphic* box);
    engine::SkeletonGraphic* Box() const;
    std::string CreditSource(const RewardItem& reward) const;
    void Credit(int32_t id, int32_t amount, const std::string& source);
    void CloseAndCallBack();
    float FlyCells(bool energy);
    std::vector<engine::Ref<RewardItemCell>> CellsOf(int kind) const;
    void Land(RewardItemCell* cell, const char* eventName);

    static void HoldOrRun(HeldShow show);
    static void RunNextHeld();

    std::vector<RewardItem> m_rewards;
    std::string m_TitleName, m_SpineBoxName, m_Source, m_RewardName;
    std::string m_DefaultTitle;  // the asset's title, shown when a caller gives none
    Action m_OnCallBack;
    std::vector<engine::Ref<RewardItemCell>> m_cells;
    std::vector<Owed> m_owed;
    Placement m_live;
    Placement* m_setterTarget = &m_live;
    HeldShow* m_heldTarget = nullptr;
    bool m_bInited = false;
    bool m_bOnShow = false;
    bool m_bClaimed = false;
    bool m_bClosed = false;
    bool m_bClaimable = false;
};

}  // namespace game
