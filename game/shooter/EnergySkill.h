#pragma once
// The circular energy gauge beside the shooter. Eliminated balls fly into it
// as energy; full, a press (or the A/B switch AutoEnergyBall) sends a bomb
// ball from it to the front of the shooter queue with one extra move. A press
// on a gauge that is not full feeds the current ball into it for 5 energy at
// the cost of a move. Hidden below FeatureUnlockLevels::energy_unLock.
//
// Scene layout under the gauge's object: "EnergyProgressImage" (the picture and
// its press collider) with "Ef_SpecialObj_1", "ring_1" and "finger";
// "EnergyProgressImage/Fill" (the fill, lineController1: its material's "_mask"
// offset shows the level) and "EnergyProgressImage/Line" (the surface line,
// lineController2); "effect_idle1", "effect_idle2"; "EnergyBallAddGuide".
// Main thread only.

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/framework/BaseGameComponent.h"

namespace engine {
class CanvasGroup;
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class PlayerController;

class EnergySkill : public BaseGameComponent {
    ENGINE_COMPONENT(EnergySkill)
public:
    static constexpr int kMaxExpAtConstruction = 50;
    static constexpr int kMaxExpPerLevel = 40;
    static constexpr int kFeedEnergy = 5;
    static constexpr const char* kClickTimesKey = "EnergyBallClickTimes";
    static constexpr int kHintPresses = 3;
    static constexpr float kWallInset = 0.6f;
    static constexpr const char* kFlightEffect = "Effect/bubble_shooter/fx22_juneng_idle2";
    static constexpr const char* kFlightBoom = "Effect/bubble_shooter/fx22_juneng_idle2_boom";

    EnergySkill() = default;
    EnergySkill(const EnergySkill& o) : BaseGameComponent(o) {}

    // --- fields, in declaration order ------------------------------------------------
    static inline engine::Ref<EnergySkill> Instance;
    engine::Ref<PlayerController> playerController;
    engine::Ref<engine::Transform> EnergyProgressImage;
    int currentExp = 0;
    int maxExp = kMaxExpAtConstruction;
    bool isPlayBallAnimation = false;
    engine::Ref<engine::GameObject> effect_idle1;
    engine::Ref<engine::GameObject> effect_idle2;
    engine::Ref<engine::GameObject> lineController1;
    engine::Ref<engine::GameObject> lineController2;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Sequence guideSequence;
    bool unLock = false;

    // "RetryGame": the gauge for a new attempt at the level.
    void OnLevelStart(int levelNumber);
    void AddEnergy(int energy);
    // The picture from currentExp / maxExp: the surface line and the fill's "_mask" offset.
    void RefreshEnergyProgress();
    // Whether the gauge is full and usable; glow, ring and finger hint follow it.
    bool CheckEnergyExp();
    // A pointer press on the gauge.
    void OnPress();
    // The tutorial's feed ("GuideClickEnergySkill"): no input gate, no full test.
    void GuideFeed();
    void UseEnergyBall();
    // The level is won: the idle effects go and the gauge fades out.
    void PlayWinAnimation();
    // Whether the gauge picture is shown.
    bool IsShown() const;
    // Gauge alpha (what the canvas group fades).
    float Alpha() const { return m_alpha; }

    // The surface line's local y and x scale, and the fill's "_mask" y, for a fill fraction.
    static float SurfaceY(float fraction) { return fraction * 0.9f - 0.45f; }
    static float ChordScale(float y);
    static float MaskY(float fraction) { return fraction * -0.6f + 0.3f; }

    // Tests only: no gauge.
    static void ResetForTests() { Instance.reset(); }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

protected:
    void RegisterEvents() override;

private:
    PlayerController* Shooter();
    void FindChildren();
    void Feed();
    void StartBombFlight();
    void ShowGauge(bool on);
    void SetAlpha(float a);
    // Inside the left wall, whatever the board's width.
    void PlaceBesideWall();
    bool IsPressOnGauge() const;

    float m_alpha = 1;
    bool m_fingerShown = false;
    engine::Vector3 m_fingerHome;
    uint32_t m_attempt = 0;
};

}  // namespace game
