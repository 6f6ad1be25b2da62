#pragma once
// The balloon of a GuideWayFinding level: a board object of its own, not a
// ball. It starts on the last row and, after each settled turn, flies through
// the free tiles to the highest one it can reach; reaching row 0 wins.
//
// A climb belongs to the attempt and the board it started on: a new set-up or
// a restart ends it, and a step of an old climb does nothing (no win, no turn
// call). Main thread only.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "game/framework/BaseGameComponent.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class BoardState;
class GameLayer;

class BalloonBall : public BaseGameComponent {
    ENGINE_COMPONENT(BalloonBall)
public:
    static constexpr float kStepSeconds = 0.1f;

    BalloonBall() = default;
    BalloonBall(const BalloonBall& o) : BaseGameComponent(o) {}

    // --- fields, in declaration order ---------------------------------------------
    engine::Ref<GameLayer> gameLayer;
    int row = -1;
    int column = -1;
    int currentMinRow = 0;
    bool hasUpMove = false;
    BoardState* levelData = nullptr;
    engine::Vector2Int targetMovePosition{-1, -1};  // (x = column, y = row)
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;
    engine::Sequence moveSequence;

    void SetInitRow(GameLayer* layer, int startRow);
    // Stores the tile; a higher row is the new currentMinRow; the display shows the rows still to climb.
    void SetRowColumn(int newRow, int newColumn);
    // Moves to the highest free tile it reaches; callback(true) once there, (false) at once when none.
    bool FindRoadAndMove(std::function<void(bool)> callback);
    void MoveAlongPath(const std::vector<engine::Vector2Int>& path, std::function<void()> done);
    // Seconds of the scroll a rising step makes on a tall board (dropping its lowest row); else 0.
    float ScrollWhenRising(int toRow, bool rising);
    void OnScrollMoveComplete();
    void PostBalloonWin();
    void PlayWinAnimation();
    float GetWinAnimationDt();

    // The path FindRoadAndMove takes: from the balloon's tile to the highest free tile it reaches.
    std::vector<engine::Vector2Int> FindRoad() const;
    // The balloon sits on the tile or is moving to it.
    bool IsOnTile(int tileRow, int tileColumn) const;
    bool IsMoving() const { return m_moving; }

    void Awake() override;
    void OnDisable() override;

protected:
    void RegisterEvents() override;

private:
    // The climb is still the one that started with this token on this board.
    bool Current(uint32_t climb, const BoardState* board) const;
    void EndClimb();

    uint32_t m_climb = 0;
    bool m_moving = false;
};

}  // namespace game
