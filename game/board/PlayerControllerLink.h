#pragma once
// What the board controller asks of the shooter (PlayerController). The
// shooter's component sits on the fight layer's "Player" object and implements
// this; GameLayer finds it there. Until it exists GameLayer talks to a stand-in
// that does nothing (the rise reports done at once) and logs one line the first
// time each call is made. Main thread only.

#include <functional>
#include <optional>

#include "engine/core/Math.h"
#include "game/board/TilePosition.h"

namespace game {

class BaseBall;

class PlayerControllerLink {
public:
    virtual ~PlayerControllerLink() = default;
    // Level start: the queue, the target and the flags back to a new level's.
    virtual void ResetPlayer() = 0;
    // The shooter rises into place; done runs when it has (input is then open).
    virtual void PlayShooterAriseAnimation(std::function<void()> done) = 0;
    // The shooter's input flag: true, aiming and firing are accepted.
    virtual void InputLock(bool accepted) = 0;
    // A new level starts with no helmet opened by aiming.
    virtual void ClearOpenHelmetBallList() = 0;
    // The tile the shot aimed now would land in, if any.
    virtual std::optional<TilePosition> TargetTile() const = 0;
    // Closes the helmets that aiming opened.
    virtual void CleanHelmet() = 0;
    // The landed shot no longer aims at a tile.
    virtual void SetTargetTileInfoIsNull() = 0;
    // The end of a turn: the queue advances (or the revive is offered).
    virtual void GetNextBall() = 0;
    // Balls in the queue, and one more added behind them (from the add-ball kinds).
    virtual int ShooterBallCount() const = 0;
    virtual void AddShooterBall() = 0;
    // A board ball changed colour at the end of a turn: the queue's colours follow.
    virtual void SetNeedUpdateCurrentBallColor() = 0;
    // World y of the shooter's warning line "DownWarn"; nothing when it has none.
    virtual std::optional<float> DownWarnHeight() const = 0;
    // The win: the aim goes, the queue balls shrink away, the run starts at the current ball.
    virtual void CancelAim() {}
    virtual void ScaleQueueTo(float scale, float seconds) {}
    virtual std::optional<engine::Vector3> CurrentBallPosition() const { return std::nullopt; }
    // The skill previews: the ball in front of the queue and the aim direction.
    virtual BaseBall* CurrentBallObject() const { return nullptr; }
    virtual engine::Vector3 ShooterDirection() const { return {}; }

    // The stand-in used while no shooter is present.
    static PlayerControllerLink& None();
    // Tests only: the stand-in logs again.
    static void ResetForTests();
};

}  // namespace game
