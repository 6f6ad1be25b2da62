#pragma once
// The home page of the main menu ("Page3"): the level path (a recycling list
// of pages of level nodes, scrolled to the current level, with the marker
// over it and the cloud over the end of the path), four play buttons (normal,
// hard, super hard, golden league), the top bar with the energy and coin
// counters and the task banner. Created and destroyed with the menu; other
// screens reach the open page through Instance().

#include <cstdint>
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
    // The popup queue is waiting its delay or running.
    bool IsHomePopupRunPending() const { return m_popupWaiting || m_popupRunning; }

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

    static inline engine::Ref<MainHomeUIPanel> s_instance;
    bool m_popupWaiting = false;
    bool m_popupRunning = false;
};

}  // namespace game
