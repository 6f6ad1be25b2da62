#pragma once
// What the effects reach of the board controller (GameLayer): its effect and
// score nodes, its own node, the level state, the add-ball counters and the
// moves of the board in play. The board controller installs itself; while none
// is installed every call does nothing (nodes read as none, the state as Play,
// no flight as under way) and the first call logs one line.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/framework/GameState.h"

namespace game {

class IEffectBoard {
public:
    virtual ~IEffectBoard() = default;
    virtual engine::Transform* TempEffect() = 0;      // parent of temporary effects
    virtual engine::Transform* ScoreLayer() = 0;      // parent of floating scores
    virtual engine::Transform* LayerTransform() = 0;  // the board controller's own node
    virtual GameState GetGameState() = 0;
    // An add-ball flight landed: AddBall − 1; returns the flights still under way.
    virtual int LandAddBall() = 0;
    virtual int GetAddBallTime() = 0;
    virtual void SetAddBallTime(int moves) = 0;
    // The level restarted with flights under way: AddBall and AddBallTime back to 0.
    virtual void ClearAddBall() = 0;
    // BoardState.AddActionNum(moves, false) on the level in play.
    virtual void AddActionNum(int moves) = 0;
};

class EffectBoard {
public:
    // `owner` is the board controller's component: the link reads as absent once it is gone.
    static void Install(engine::Component* owner, IEffectBoard* board);
    static void Uninstall(const IEffectBoard* board);
    static bool HasBoard();
    // The installed board, or the stand-in that does nothing.
    static IEffectBoard& Get();

    // Tests only: no board, and the stand-in logs again.
    static void ResetForTests();
};

}  // namespace game
