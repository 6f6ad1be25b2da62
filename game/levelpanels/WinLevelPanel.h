#pragma once
// The popup of a won level: the stars one by one, the live score, the level
// chest (one step per first win of a main-line level, paid at its level), the
// win reports, the first-win event progress (pearl rush, energy rocket), and
// the way on: the next level, or home once the jump-home level is reached.
// args: [0] the win is a repeated one (bool); the opener then sets `useball`.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/run/Scheduler.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/board/LevelDataPair.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/levelpanels/LevelChestConfig.h"

namespace game {

class WinLevelPanel : public BasePanel {
    ENGINE_COMPONENT(WinLevelPanel)
public:
    static constexpr const char* kStarEffect = "Effect/perfab/bubble_shooter/Ef_jsStar_boom_Ui";
    static constexpr const char* kClaimEffect = "Effect/perfab/ParticleEffects/fx2_wpgx_UI";

    WinLevelPanel() = default;
    WinLevelPanel(const WinLevelPanel& o) : BasePanel(o) {}

    static LevelChestConfig GetLevelChestConfig(int32_t level) { return game::GetLevelChestConfig(level); }
    // The first-win steps of the pearl-rush event.
    static void PearlRushCheck();

    void OnNextClick();
    void OnCloseClick();
    void OnHomeClick();
    void OnLevelChestClick();
    void Update() override;

    int32_t useball = 0;
    bool m_bRepeatedWin = false;
    std::shared_ptr<LevelDataPair> level;
    engine::TimerHandle m_DelayTimer;
    engine::Tween m_ChestTween;
    float progiressFillAmount = 0;
    engine::Sequence m_StarAniSeq;
    engine::Ref<engine::GameObject> Obj_Panel;
    engine::Ref<engine::Image> Img_bg;
    engine::Ref<engine::Button> Btn_close;
    engine::Ref<engine::Transform> m_LevelTitleManager;
    engine::Ref<engine::Text> Txt_New_High_Score, Txt_Score, Txt_Score_Amount;
    engine::Ref<engine::Transform> m_LevelChestArea;
    engine::Ref<engine::Image> Img_Progiress;
    engine::Ref<engine::Text> Txt_Progiress;
    engine::Ref<engine::Transform> m_LevelBoxView;
    engine::Ref<engine::Button> Btn_Next, Btn_Home;
    std::vector<engine::Ref<engine::GameObject>> StarsBg, StarsImages;
    engine::Ref<engine::Transform> TransEnergyNode, TransCoinNode;
    int32_t m_nLevelChestGap = 0;
    int32_t m_nLevelId = 0;
    std::optional<LevelChestConfig> m_LevelChestModel;
    bool m_bCanSkipAnima = true;
    bool chestPaid() const { return m_chestPaid; }

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    int32_t LevelNumber() const;
    void InitWinInfo();
    void InitLevelChest();
    void PlayWinAnimation(std::function<void()> done);
    void DelayLevelChestProgress(float seconds);
    void PlayLevelChestProgress();
    void OnChestFilled();
    void StopAnimations();
    void Leave();
    void OnPropItemClaim(EventArgs& args);
    bool m_inited = false;
    bool m_left = false;
    bool m_chestPaid = false;
};

}  // namespace game
