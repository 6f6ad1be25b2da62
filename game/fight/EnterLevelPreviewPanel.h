#pragma once
// The popup between the home screen and a level: the level's title, tag,
// background by difficulty, stars earned, goal and the booster row. It picks
// the level file to play, makes the level the current one, and then starts it
// (one heart needed), starts it with a free random booster for a rewarded
// video, sends the player to buy energy, or closes.
// Arguments: [0] the level number (int), [1] the action that starts the level.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "game/board/LevelInfo.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class LevelTitleManager;
class SelectSkillPanel;
class AdButClick;

class EnterLevelPreviewPanel : public BasePanel {
    ENGINE_COMPONENT(EnterLevelPreviewPanel)
public:
    static constexpr const char* kAdPlacement = "Enter Level Preview Watch Ad";
    static constexpr const char* kStarFormat = "Sprites/Atlas/Common/Common_star_{0}";
    static constexpr const char* kGoalPrefix = "LevelModeDesc_";
    static constexpr int32_t kGoldenDrawFrom = 100;
    static constexpr float kCarouselStep = 50;

    EnterLevelPreviewPanel() = default;
    EnterLevelPreviewPanel(const EnterLevelPreviewPanel& o) : BasePanel(o) {}

    // PanelMgr.ShowPop with [level, start]; nothing (logged) without a panel manager.
    static EnterLevelPreviewPanel* Open(int32_t level, std::function<void()> start);
    // The file played for a level shown as `level`: itself, or for a golden-league
    // level a random level from 100 below the last main-line level that loads.
    static int32_t ChoosePlayedLevel(int32_t level);

    void Awake() override;

    engine::Transform* GetSkillBut(int32_t itemId);
    void OnPlayClick();
    void OnWatchAdClick();
    void OnAdWatched();
    void OnCloseClick();
    void RefreshAdButton();

    // --- fields, in declaration order ------------------------------------------------
    int32_t _curLevel = 0;
    std::function<void()> m_onCallBack;
    std::function<void()> m_closeCallBack;
    std::shared_ptr<LevelInfo> levelInfo;
    engine::Ref<engine::GameObject> Obj_Panel;
    engine::Ref<engine::Image> Img_bg;
    engine::Ref<engine::Button> ExBtn_close;
    engine::Ref<LevelTitleManager> m_LevelTitleManager;
    engine::Ref<engine::Image> Img_star;
    engine::Ref<engine::Text> Txt_goal;
    engine::Ref<engine::Text> Txt_goalDes;
    engine::Ref<engine::Button> ExBtn_paly;  // "paly": the asset's spelling
    engine::Ref<engine::Text> Txt_Play;
    engine::Ref<AdButClick> m_AdBut;
    engine::Ref<engine::Text> Txt_Free;
    engine::Ref<engine::Image> Img_adIcon;
    engine::Ref<SelectSkillPanel> m_SelectSkillPanel;
    // The level tag widget; its component comes with the home screens' tags (none yet).
    engine::Ref<engine::Transform> m_LevelTagManager;
    int32_t m_nWinInRowProgress = 0;

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    void RefreshLevelHeader();
    void RefreshLevelInfo();
    void ShowGoalDescription();
    void ShowGuidance();
    void AniSkill();
    void OnCloudLevelUpdated(EventArgs& args);
    void OnHidden();
    // After the energy popup: with energy, a new preview of the player's current level.
    static void OnEnergyBought(std::function<void()> start);
    // Hands the boosters (and a free one from a video) over, marks the attempt open
    // and starts the level.
    void StartLevel(int32_t freeBooster = 0);
    bool m_listening = false;
    std::shared_ptr<std::function<void()>> m_carouselStep;
};

}  // namespace game
