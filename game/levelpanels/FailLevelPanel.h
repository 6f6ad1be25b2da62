#pragma once
// The popup of a lost level. On opening it books the loss (the failure
// counters, the heart, the win streak, the energy rocket, the race) and
// reports it once; it shows the level again with the booster selector and
// offers a retry (a heart needed), a retry with a free booster for a video
// (while a booster is left to give), or home. Opened with no arguments.

#include <array>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelInfo.h"
#include "game/framework/BasePanel.h"

namespace game {

class AdButClick;

class FailLevelPanel : public BasePanel {
    ENGINE_COMPONENT(FailLevelPanel)
public:
    static constexpr const char* kAdPlacement = "Enter Level Preview Watch Ad";

    FailLevelPanel() = default;
    FailLevelPanel(const FailLevelPanel& o) : BasePanel(o) {}

    // 1 − 2 × ((x − 50) / 100)²: the carousel scale an image reaches from x.
    static double MapValue(double x);

    void RecordLevelFail();
    void OnPlayClick() { TryRetry(); }
    void TryRetry();
    void OnWatchAdClick();
    void OnAdWatched();
    void OnCloseClick();
    void RefreshAdButton();
    // One carousel step at once (tests and the loop).
    void CarouselStep();

    std::shared_ptr<LevelInfo> levelInfo;
    engine::Ref<engine::GameObject> Obj_Panel;
    engine::Ref<engine::Image> Img_bg;
    engine::Ref<engine::Button> ExBtn_close;
    engine::Ref<engine::Transform> m_LevelTitleManager;
    engine::Ref<engine::Image> Img_star;
    engine::Ref<engine::Text> Txt_goal, Txt_goalDes;
    engine::Ref<engine::Button> ExBtn_paly;
    engine::Ref<AdButClick> m_AdBut;
    engine::Ref<engine::Transform> m_SelectSkillPanel;
    engine::Ref<engine::Transform> m_LevelTagManager;
    std::array<engine::Ref<engine::Transform>, 4> m_carousel;
    bool adOffered() const { return m_adOffered; }

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;

private:
    void AniSkill();
    void StartCarouselStep();
    void Retry();
    // The attempt is open: a heart is at stake until it ends (not with endless energy).
    static void MarkAttemptOpen();
    bool m_inited = false;
    bool m_left = false;
    bool m_adOffered = false;
};

}  // namespace game
