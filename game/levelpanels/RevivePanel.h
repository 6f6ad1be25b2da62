#pragma once
// The second chance of a lost level: a revive for coins (free on configured
// levels) or, up to a cap per level, for a rewarded video. A revive adds balls
// (and maybe a skill ball); in an auto-fall failure it pushes the board up
// instead. Declining walks through the loss warnings to the fail panel.
// args: [0] the revive count (int, 0 when missing).
//
// AdRebornTipUIPanel follows a video revive and offers to double it for a
// second video. args: [0] the balls of the revive (int).

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/data/ReviveConfig.h"
#include "game/framework/BasePanel.h"
#include "game/levelpanels/LevelPanelParts.h"

namespace game {

class AdButClick;

class RevivePanel : public BasePanel {
    ENGINE_COMPONENT(RevivePanel)
public:
    static constexpr const char* kAdPlacement = "Reborn To Add Ball";
    static constexpr float kRowHeight = 0.4488f;  // 0.51 × 0.88

    RevivePanel() = default;
    RevivePanel(const RevivePanel& o) : BasePanel(o) {}

    void OnCloseClick();
    void PayWithCoins();
    void BuySuccessCallBack();
    void OnWatchAdClick();
    void OnAdWatched();
    void Update() override;

    // 5 × (1 + min(max(failTime − threshold, 0), 4)) from the threshold on, else 0.
    static int32_t ExtraBallsFor(int failTime, int threshold);
    // The board slides by itself and has reached the warning line.
    static bool InAutoFallFailure();

    int m_nCurPageIndex() const { return m_pages.current(); }
    int m_nTotalPageIndex() const { return m_pages.total(); }
    bool m_bPageMoveing() const { return m_pages.moving(); }
    engine::Vector2 m_VecScale;
    const int32_t lookAdGiveActionNumber = 2;
    const int32_t lookAdUpLine = 3;
    const int32_t BuyUpLine = 6;
    ReviveConfig reviveConfig;
    int32_t m_nRebornCount = 0;
    int32_t ExtraBall = 0;
    engine::Ref<engine::Transform> m_Frame;
    engine::Ref<engine::Button> ExBtn_close, ExBtn_play, ExBtn_RebornFree;
    engine::Ref<AdButClick> m_AdBut;
    engine::Ref<engine::Transform> m_AdArea, m_FailTipArea;
    engine::Ref<engine::Text> m_DebugLabel;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void PlayExtraBallReveal(engine::Transform* itemRoot);
    void RefreshOfferPage();
    void RetryPayAfterShop();
    bool TryPay();
    void HideThen(Action action);
    // Auto-fall failure: the board goes up by rows, then slides again.
    static void PushBoardUp(int rows);
    static void ReportRevive(const char* suffix, int32_t count);
    friend class AdRebornTipUIPanel;

    levelpanels::PageStrip m_pages;
    bool m_inited = false;
    bool m_done = false;
};

class AdRebornTipUIPanel : public BasePanel {
    ENGINE_COMPONENT(AdRebornTipUIPanel)
public:
    static constexpr const char* kAdPlacement = "Double Reborn Ad Click ";

    AdRebornTipUIPanel() = default;
    AdRebornTipUIPanel(const AdRebornTipUIPanel& o) : BasePanel(o) {}

    int32_t nAddItemId() const { return 10001; }
    // RebornConfig.DoubleRebornAddMove, 3 when missing or below 1.
    static int32_t GetDoubleRebornAddMove();

    void HideAndRevive();
    void OnWatchAdClick();
    void OnAdWatched();

    int32_t m_nAddAction = 0;
    int32_t m_nAddItem = 0;
    engine::Ref<engine::Transform> ObjFrame, ImgOk_2;
    engine::Ref<AdButClick> m_AdBut;
    bool granted() const { return m_granted; }

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void GrantRevive();
    bool m_inited = false;
    bool m_granted = false;
};

}  // namespace game
