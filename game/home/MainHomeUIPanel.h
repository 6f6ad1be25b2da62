#pragma once
// The home page of the main menu ("Page3"): the level path (a recycling list
// of pages of level nodes, scrolled to the current level, with the marker
// over it and the cloud over the end of the path), four play buttons (normal,
// hard, super hard, golden league), the top bar with the energy and coin
// counters and the task banner. Created and destroyed with the menu; other
// screens reach the open page through Instance().

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/framework/UIEventArgs.h"

namespace engine {
class SkeletonGraphic;
class Text;
}  // namespace engine

namespace game {

class ButtonEx;
class EnergyNode;
class HomeSiderList;
class ItemNode;
class RecyclingListView;
class TaskBanner;

class MainHomeUIPanel : public BasePanel {
    ENGINE_COMPONENT(MainHomeUIPanel)
public:
    static constexpr const char* kTipPath = "Prefabs/Item/CurrentLevelTip";
    static constexpr const char* kTipSkin = "biao1";
    static constexpr const char* kTipAnimation = "idle";
    static constexpr const char* kPlayEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";
    static constexpr float kPopupDelay = 0.5f;

    // The page that started last; null once it is destroyed.
    static MainHomeUIPanel* Instance() { return s_instance.get(); }

    void BtnPlayClickEvent();
    void RefreshCurLevel();
    void RefreshPlayButtons();
    void RefreshHome();
    void BuildLevelList();
    void ShowCurrentLevelTip();
    void MoveCurrentLevelTip();
    void StartHomePopups();
    std::pair<ItemNode*, EnergyNode*> GetItemAndEnergyNode() const;
    // The popup queue is waiting its delay before a run.
    bool IsHomePopupRunPending() const;

    // ---- side buttons ----
    // Shows the rocket button from the saved last rank.
    void InitEnergyRrocket();
    // Tweens the rocket bar from the rank on the button to the current rank, then runs done.
    void AnimationEnergyRrocket(std::function<void()> done);
    engine::Transform* getEnergyRocketBtn() const;
    engine::Transform* getPearlRushButton() const;
    void ShowOrHideDailyAdBut(EventArgs& args);
    void OnScrollBegin(EventArgs& args);
    void OnScrollOver(EventArgs& args);
    void RefreshNoAdButton();
    void RefreshFeatureStates();
    void RefreshGmButton();
    void LayoutSideLists();
    void OnPiggyBankUpdated(EventArgs& args);
    void RefreshModuleButtons();
    // numerator / denominator for a fill, 0 (logged once) when the denominator is 0 or less.
    static float SafeFill(double numerator, double denominator, const char* what);

    static inline bool ExBtn_DailyAd_RedDot = false;
    static inline bool ExBtn_Coin_RedDot = false;
    static constexpr float kSideUpY = -155, kSideDownY = -285, kSlideTime = 0.2f;

    float Trans_leftNodeStartPos = 0, Trans_rightNodeStartPos = 0;
    engine::Ref<engine::GameObject> pearlRushButton, VenomRaceButton;
    bool isBothSideUp = false;
    engine::Ref<engine::Transform> Trans_BothNode, Trans_leftNode, Trans_rightNode;
    engine::Ref<engine::Transform> Trans_leftNode_End, Trans_rightNode_End;
    engine::Ref<engine::Transform> Trans_task_End, Trans_task_Start, Trans_Top_End, Trans_Top_Start;
    engine::Ref<engine::Transform> Tran_LeftContent, Tran_RightContent;
    engine::Ref<ButtonEx> ExBtn_Coin, ExBtn_dial, ExBtn_DailyAd, ExBtn_PurInRow, ExBtn_PassCheck, ExBtn_Piggybank;
    engine::Ref<ButtonEx> ExBtn_EnergyRocket, ExBtn_NoAd, ExBtn_Rank, ExBtn_Gm;
    engine::Ref<engine::Text> m_TxtMegaSaleTime, m_TxtDialTxtTime, m_TxtDailyAdTxtTime, m_TxtPurInRowTime;
    engine::Ref<engine::Text> m_TxtPassCheckTime, Txt_PiggyBankTime, Txt_PiggyBankCoin;
    engine::Ref<engine::GameObject> Obj_PiggyBankTimeArea;

    engine::Ref<engine::GameObject> pageLevelItem, levelItem1;  // set in the asset, not read
    engine::Ref<engine::Transform> headTask;
    engine::Ref<RecyclingListView> recyclingListView;
    int32_t totalPage = 0;
    engine::Ref<engine::Transform> m_CurrentLevelTip;
    engine::Ref<engine::ScrollRect> Scroll_Level;
    engine::Ref<engine::Transform> Trans_Level;
    engine::Ref<engine::Transform> TransEnergyNodel, TransItemNode;  // "Nodel" spelled as the asset names it
    engine::Ref<engine::Transform> TransTopNode;
    engine::Ref<engine::Transform> TransStarNode;
    engine::Ref<EnergyNode> m_EnergyNode;
    engine::Ref<ItemNode> m_ItemNode;
    engine::Ref<ButtonEx> ExBtn_Play, ExBtn_Play_1, ExBtn_Play_2, ExBtn_Play_3;
    engine::Ref<engine::Text> Txt_Play, Txt_Play_1, Txt_Play_2, Txt_Play_3;
    engine::Ref<TaskBanner> m_TaskBanner;
    engine::Ref<engine::SkeletonGraphic> CloudSpine;

    void Awake() override;
    void Start() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void InitUIComponents() override;
    void OnPanelDestroy() override;

private:
    void OnCurLevelChanged(EventArgs& args);
    void OnUnlockLevelUpdated(EventArgs& args);
    void OnUpdateLevelBtn(EventArgs& args);
    void OnRefreshMainActivity(UIEventArgs& args);
    void RefreshEnergyNode();
    void PlaceTipAtCurrentNode();
    void FindSideButtons();
    void BindSideButtons();
    void SetSideListeners(bool add);
    void OnTodayLeft(EventArgs& args);
    void OnShopListChanged(EventArgs& args);
    void OnMegaSaleMsg(EventArgs& args);
    void OnOpenDebugMode(EventArgs& args);
    void OnPurInRowMsg(EventArgs& args);
    void OnPassCheckMsg(EventArgs& args);
    void OnRefreshAfterTaskUI(EventArgs& args);

    static inline engine::Ref<MainHomeUIPanel> s_instance;
    bool m_popupWaiting = false;
};

}  // namespace game
