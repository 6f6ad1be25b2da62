#pragma once
// The pass popup: the season's time left, the pass level and its experience
// bar, the recycling list of level rows and the buy button. On opening it
// shows the waiting experience one level a step, then moves the current-level
// line to the reached row; meanwhile scrolling, buying, closing, the tip and
// the claims are locked. The paid track is bought through the shop's purchase
// front; the order's grant marks the pass bought even when the panel has
// closed before the store answered.

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/data/ShopItemRow.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/framework/ui/views/RecyclingListView.h"

namespace game {

class PassCheckUIPanel : public BasePanel {
    ENGINE_COMPONENT(PassCheckUIPanel)
public:
    static constexpr const char* szTemplate = "ChildItem";
    static constexpr const char* szLevelUpEffect = "Effect/perfab/ParticleEffects/zljs_boom";
    static constexpr float fYOffset = 400;
    static constexpr float kSnapSpeed = 1000;
    static constexpr float kExpStepSeconds = 0.5f;

    PassCheckUIPanel() = default;
    PassCheckUIPanel(const PassCheckUIPanel& o) : BasePanel(o) {}

    void RefreshPassPanel();
    void RefreshPassHeader();
    void PlayPassExpAnimation();
    void ShowLineAnimation(int32_t target);
    void ScrollToLevel(int32_t level, bool snap, std::function<void()> done = nullptr);
    void RefreshBuyState();
    void OnBuyClick();
    void OnTipClick();
    void OnCloseClick();
    // The row that a purchase hands to the store.
    static ShopItemRow BuildShopRow();

    bool m_bIsExpAniPlaying() const { return bIsExpAniPlaying; }
    void SetExpAniPlaying(bool on);
    int32_t m_nCurrentLevel = 0;
    int32_t levelUps = 0;  // level-up effects played (tests)

    engine::Ref<engine::Transform> ImgBg, ChildPrefab;
    engine::Ref<engine::Text> TxtTitle, TxtFill, TxtLevel, TxtFree, TxtMoney, TxtTime;
    engine::Ref<engine::Button> BtnClose, BtnTip, ButBuy;
    engine::Ref<engine::Image> ImgFill;
    engine::Ref<engine::Transform> ImgGot;
    engine::Ref<RecyclingListView> m_LoopListView;
    engine::Ref<engine::ScrollRect> m_ScrollRect;
    bool m_bClosed = false;

    void OnDestroy() override;

protected:
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void OnPassCheckMsg(EventArgs& args);
    void Close();
    bool bIsExpAniPlaying = false;
    bool m_bInited = false;
};

}  // namespace game
