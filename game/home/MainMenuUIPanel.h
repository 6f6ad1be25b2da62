#pragma once
// The home shell: five pages side by side in one paged scroll view (0 shop,
// 1 events, 2 home, 3 ranking, 4 settings) and a bottom bar of five buttons
// with a sliding selector. It opens on the home page, or on the events page
// after an event level. The home page carries the coin and energy counters.

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class ScrollRect;
}

namespace game {

class PageView;

class MainMenuUIPanel : public BasePanel {
    ENGINE_COMPONENT(MainMenuUIPanel)
public:
    static constexpr int kPageCount = 5;
    static constexpr const char* kLabelTerm = "MainMenuUIPanel";
    static constexpr const char* kClaimEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";

    // Selects a page: scrolls to it, moves the selector and tells "OnChangeMainTab".
    void BottomBtnClickEvent(int page);
    void RefreshBottomButtons(int page);
    void OnPageViewChanged(int page);

    int _curPage = 2;
    float _moveDt = 0.3f;
    engine::Ref<engine::ScrollRect> Scroll_home;
    engine::Ref<engine::Transform> Trans_Pages;
    engine::Ref<engine::Transform> Trans_Menu_Select;
    engine::Ref<engine::Transform> Trans_shop, Trans_event, Trans_home, Trans_rank, Trans_setting;
    std::vector<engine::Ref<engine::Transform>> BottomBtnTfs;
    std::vector<engine::Ref<engine::Transform>> PageTfs;

    void Awake() override;
    void OnRectTransformDimensionsChange() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void InitUIComponents() override;
    void OnPanelDestroy() override;

private:
    void OnPropItemClaim(EventArgs& args);
    void OnChangeMainTabRequest(EventArgs& args);
    PageView* Pages() const;
    // Width W x 5 for the content, page i at W x (i - 2).
    void LayoutPages();
    void RefreshLabels();

    float m_laidOutWidth = -1;
};

}  // namespace game
