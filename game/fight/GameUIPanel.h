#pragma once
// The in-level display over the board: score with its bar and three star
// markers, the goal icon and counter, the skill buttons with their counts and
// the bomb and combo meters, the moves tip, the cancel/pause buttons, the
// advertisement buttons and the skip control of the win run. Driven by the
// event bus; opened under the name "GameUIPanel" when a level is entered.
//
// A widget path missing from the panel asset is logged once and that widget's
// updates are skipped; two skill buttons of one id are logged, the first kept.

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/board/GameUIPanelLink.h"
#include "game/board/LevelDataPair.h"
#include "game/framework/BasePanel.h"
#include "game/framework/EventArgs.h"
#include "game/framework/SkillType.h"

namespace engine {
class GameObject;
class Image;
class Text;
class CanvasGroup;
class RectTransform;
}  // namespace engine

namespace game {

class GameUIPanel : public BasePanel, public GameUIPanelLink {
    ENGINE_COMPONENT(GameUIPanel)
public:
    static constexpr int32_t kBombItem = 10001;
    static constexpr int32_t kComboItem = 10003;
    static constexpr int32_t kBombUnlock = 11;   // the bomb meter works above this level
    static constexpr int32_t kComboUnlock = 29;  // the combo meter works above this level

    void Awake() override;
    void Update() override;

    // GameUIPanelLink
    void PlayDownMenuAnimation() override;
    void SkipPanelEnable(bool on) override;
    engine::RectTransform* GetImgTargetCollectionIcon() override;
    engine::RectTransform* GetImgTargetPolygonRotateIcon() { return GetImgTargetCollectionIcon(); }

    engine::Transform* GetSkillButByID(int32_t id) const override;
    void SetAniNode() override;
    void UsedSkill(SkillType skill) override;
    bool CheckExpSkill(int32_t id, int32_t exp) const;
    bool CheckExpSkill(int32_t id) const;

    void ResetLevelDisplay();
    void UpdateStarLayout();
    void AddScore(int delta);
    void UpdateTargetAmount(int n);
    void UpdateBallCountUI(EventArgs& args);
    void EventAddBombSkill(EventArgs& args);
    void EventAddCombSkill(EventArgs& args);
    float SkillBtnProgressAni(int32_t id, int value, int max);
    void SkillBtnAni(int32_t id, int exp);
    void SetSkillAreaVisible(bool visible);
    void OnSkillButtonClick(int32_t id);
    void OnCancelSkillClick();
    void UpdateTopBackgroundSize();
    void UpdateDownBackgroundSize() {}

    // --- placement of the top bar, the banner strip and the left column (GameUIPanelPlacement.cpp)
    // The top bar below the banner and the banner strip above it; run every frame.
    void PlaceTopBar();
    // World x of the advertisement buttons: 50 canvas units in from the screen's left
    // edge, or as far outside it when moved out.
    float LeftEdgeX(bool movedOut) const;

    // --- the three rewarded advertisements (GameUIPanelAds.cpp)
    static constexpr const char* kAddBallPlacement = "AddBall3";
    static constexpr const char* kBombPlacement = "FightLookAdGetBombBall";
    static constexpr const char* kEnergyPlacement = "FightLookAdGetEnergyBall";
    static constexpr const char* kAddBallTrail = "Effect/perfab/bubble_shooter/Ef_fuHuo_trail";
    static constexpr const char* kAddBallBoom = "Effect/perfab/bubble_shooter/Ef_fuHuo_boom";
    static constexpr int kAdAddedMoves = 3;
    void OnAddBallAdClick();
    void OnAddBallAdRewarded();
    // The trail from the add-balls button to the shooter; 3 moves and balls on arrival.
    void AdAddBall();
    void OnBombAdClick();
    void OnBombAdRewarded();
    void OnEnergyAdClick();
    void WatchAdForEnergyBall();
    void OnEnergyAdRewarded();
    void RefreshAdButtons();

    // --- the meters' effects (GameUIPanelEffects.cpp)
    static constexpr const char* kComboTerm = "GameCombo";
    // The pop text "<GameCombo> x<combo>" rising over the button.
    void SkillBtnComboAni(int32_t id, int combo);
    // The energy-ball burst at the button's place on screen.
    void PlayComboBurst(int32_t id);

    // The bar's target fill for a score: full when the third star needs nothing.
    static float ProgressOf(int score, int star3);
    // A marker's x on the 270-wide bar: at its end when the third star needs nothing.
    static float MarkerX(int starScore, int star3);
    // The meter fill for value / max (0.05 + 0.9 t inside, 0 and 1 kept).
    static float MeterFill(int value, int max);

    int currentScore = 0;
    std::shared_ptr<LevelDataPair> level;  // the level in play, taken at every reset
    int star3Score = 0, star2Score = 0, star1Score = 0;
    bool star1State = false, star2State = false, star3State = false;
    float currentTimer = 0;
    // What the top bar was last placed for.
    struct TopBarPlacement {
        engine::Vector2 top;
        int width = 0, height = 0;
        uint64_t transforms = 0;
        bool operator==(const TopBarPlacement& o) const {
            return top.x == o.top.x && top.y == o.top.y && width == o.width && height == o.height &&
                   transforms == o.transforms;
        }
    };
    TopBarPlacement m_topBarPlaced;
    int BombmaxExp = 30;
    int BombcurrentExp = 0;
    int CombmaxExp = 7;
    int CombcurrentExp = 0;

    engine::Ref<engine::CanvasGroup> headNodeCanvasGroup, bottomCanvasGroup, leftCanvasGroup;
    engine::Ref<engine::Image> Img_TopBg;
    engine::Ref<engine::Transform> Obj_Head_Node;
    engine::Ref<engine::Image> Img_ScoreBackground, Img_ProgressBarBackground, Img_ProgressBar;
    engine::Ref<engine::Transform> Img_line_1, Img_line_2, Img_line_3;
    engine::Ref<engine::Text> Txt_Score;
    engine::Ref<engine::Image> Img_TargetBg, Img_Icon;
    engine::Ref<engine::Text> Txt_TargetAmount;
    engine::Ref<engine::Transform> Obj_Bottom, Obj_Skip, Obj_Tips, Obj_Left;
    engine::Ref<engine::Transform> ExBtn_CancelSkill;
    engine::Ref<engine::Text> Txt_Cannel;
    engine::Ref<engine::Transform> ExBtn_Pause, ExBtn_EnergyAd, ExBtn_AddAd, ExBtn_BombAd;
    engine::Ref<engine::Transform> m_SkillArea;
    std::map<int32_t, engine::Ref<engine::Transform>> m_mapSkillButDict;

    static constexpr const char* kPrefab = "Prefabs/Panel/GameUIPanel";

protected:
    void InitUIComponents() override;
    void OnPanelInit() override;
    void OnPanelStart(engine::Transform* self) override;
    void OnPanelDestroy() override;

private:
    template <class T> T* Widget(const std::string& path);
    void RegisterListeners(bool add);
    void OnScoreChange(EventArgs& args);
    void OnUpdateTargetCount(EventArgs& args);
    void OnSetBottomSkillUI(EventArgs& args);
    void OnUpdateHeadAlpha(EventArgs& args);
    void OnRetryGameUIPanel(EventArgs& args);
    void OnItemChange(EventArgs& args);
    void OnUpdateBallCount(EventArgs& args) { UpdateBallCountUI(args); }
    void OnAddBombSkill(EventArgs& args) { EventAddBombSkill(args); }
    void OnAddCombSkill(EventArgs& args) { EventAddCombSkill(args); }
    void SetDifficultySkin();
    void UpdateTargetIcon();
    void InitSkillButtons();
    void RefreshBadge(int32_t id);
    void HideAddBallAdButton();
    void ShowAddBallAdButton();
    void SetAddBallAdAnimator(bool on);
    void MoveAdButtonsSideways(float alpha, float duration);
    void OnAddBallTrailArrived(engine::GameObject* trail, engine::Vector3 at);
    void BindAdButtons();
    bool CurrentBallHasSkill() const;
    void LightStar(int k);
    bool BombUnlocked() const;
    bool ComboUnlocked() const;
    int LevelNumber() const;
};

}  // namespace game
