#pragma once
// What balls call in the parts of the level that are built elsewhere: the
// board controller (GameLayer), the effect pools (EffectAnimation) and the
// shooter side (PlayerController, the energy rocket, the in-level display).
// Each is a small interface named after the calls the balls make. The real
// component implements it and plugs itself in while it lives:
//
//   class GameLayer : public BaseGameComponent, public BoardControllerLink { ... };
//   void GameLayer::Awake() { ...; BallLinks::SetBoard(this, this); }
//
// Until one is plugged in (or once its owner is destroyed) the balls talk to a
// stand-in that does nothing and logs one line the first time each call is made.
// HasBoard tells whether a real board controller is present. Main thread only.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "game/board/BallColorType.h"

namespace engine {
class GameObject;
class Object;
class Transform;
}  // namespace engine

namespace game {

class ColorBall;

// The board controller as the balls see it.
class BoardControllerLink {
public:
    virtual ~BoardControllerLink() = default;
    virtual void AddCombo() = 0;
    // The multiplier of the current shot.
    virtual int GetComboCount() = 0;
    // Shows the score at the world point and adds it to the level score.
    virtual void ShowEliminateScore(int score, float x, float y) = 0;
    virtual void CreateElfEffectBall(engine::Vector3 position) = 0;
    // Runs the action after the seconds on the controller's delayed calls (a restart kills them).
    virtual void DelayCall(float seconds, std::function<void()> action) = 0;
    virtual void AddAnmCount() = 0;
    virtual void SubAnmCount() = 0;
    virtual void AddBottomRow() = 0;
    // Parent of balls and cover copies in flight; nothing for the scene root.
    virtual engine::Transform* FlightParent() = 0;
    virtual const engine::GameObject* skillTemplate() = 0;
    virtual const engine::GameObject* coverTemplate() = 0;
    // The balloon sits on the tile or is moving to it.
    virtual bool IsBalloonTile(int row, int column) = 0;
    virtual int failTime() = 0;
    virtual int lastPlayedLevel() = 0;
    // A shot arrived next to its target ball (that ball's row and column).
    virtual void FireUpdateBallPosition(ColorBall* ball, int row, int column) = 0;
    // A shot arrived at the top line.
    virtual void BallCollisionTopLine(ColorBall* ball) = 0;
    // Starts the check for balls that no longer hang; the turn ends from it.
    virtual void CheckBallFall() = 0;
};

// The effect pools, as far as balls use them.
class BallEffectsLink {
public:
    virtual ~BallEffectsLink() = default;
    virtual void ShowColorBallEliminateEffect(float x, float y, BallColorType colour) = 0;
    virtual void ShowLeafCoverEffect(float x, float y) = 0;
    virtual void ShowNetCoverEffect(float x, float y) = 0;
    virtual void ShowSpiderWebCoverEffect(float x, float y) = 0;
    virtual void ShowDarkCloudCoverEffect(float x, float y) = 0;
    virtual void ShowChainCoverEffect(float x, float y) = 0;
    virtual void ShowRudderCoverEffect(float x, float y) = 0;
    // Energy-collect flight; onEnd runs on arrival.
    virtual void ShowEnergyBallEffectPool(engine::Vector2 from, engine::Vector2 to, std::function<void()> onEnd) = 0;
    // Coloured spark to the energy rocket; onEnd runs on arrival.
    virtual void ShowEnergyRocketBallEffectPool(engine::Vector2 from, engine::Vector2 to, std::function<void()> onEnd,
                                                engine::Color colour) = 0;
};

// The shooter, the energy rocket and the in-level display.
class ShooterLink {
public:
    virtual ~ShooterLink() = default;
    virtual bool hasEnergyBall() = 0;
    virtual bool isBombFull() = 0;
    // Where energy balls fly: the energy gauge.
    virtual engine::Vector3 EnergyGaugePosition() = 0;
    // The in-level display's bomb button "ExBtn_Skill_10001"; nothing while the display is closed.
    virtual std::optional<engine::Vector3> BombButtonPosition() = 0;
    // The energy rocket is unlocked and collecting (unLock and rocketFlag).
    virtual bool IsRocketCollecting() = 0;
    virtual int RocketUseSkin() = 0;
    // Where rocket points fly: the rocket's text.
    virtual engine::Vector3 RocketTextPosition() = 0;
    // A rocket point arrived: shown points - 1 (not below 0), progress picture refreshed.
    virtual void OnRocketPointArrived() = 0;
};

class BallLinks {
public:
    // `owner` is the component behind the link: once it is destroyed the stand-in answers again.
    static void SetBoard(BoardControllerLink* link, const engine::Object* owner);
    static void SetEffects(BallEffectsLink* link, const engine::Object* owner);
    static void SetShooter(ShooterLink* link, const engine::Object* owner);

    static BoardControllerLink& Board();
    static BallEffectsLink& Effects();
    static ShooterLink& Shooter();
    // A real board controller is plugged in.
    static bool HasBoard();

    // AudioMgr.PlaySound until the game's audio manager exists: an engine one-shot.
    static void PlaySound(const std::string& path);

    // Tests only: unplug everything and forget which stand-in calls were logged.
    static void ResetForTests();
};

}  // namespace game
