#pragma once
// Searches over the board of the level in play: the same-colour group of a
// landed ball and the balls that no longer hang from anything fixed; and the
// kind and cover classes they use. Main thread only; not re-entrant (the group
// search writes eliminateOrder and may recolour double-colour neighbours).

#include <vector>

#include "game/board/BallCoverType.h"
#include "game/board/BallType.h"
#include "game/board/LevelDataUtils.h"

namespace game {

class BaseBall;
class BoardState;

class BoardSearch {
public:
    // Kinds that carry a colour and can join a group.
    static bool IsColouredType(BallType kind);
    // Covers that keep a ball out of groups and special reactions.
    static bool IsCoverTypeInSet(BallCoverType cover);
    // Kinds whose kind or colour is settled at run time.
    static bool IsRandomColourType(BallType kind);

    // The group of `ball` (ball included), nearest first; empty for no ball.
    // Balls at the same distance come in no defined order.
    static std::vector<BaseBall*> GetSameColourGroup(BaseBall* ball);
    // Breadth-first walk from `start` adding the group to `group` (once each),
    // with each ball's distance in eliminateOrder.
    static void CollectSameColour(BaseBall* start, std::vector<BaseBall*>& group);

    // Balls joined to no fixed ball, in board order, each once.
    static std::vector<BaseBall*> FindUnsupportedBalls();
    // Marks every occupied tile reachable from `tile` (x = column, y = row).
    static void MarkSupported(LevelDataUtils::Marks& grid, engine::Vector2Int tile);
    // Every unsupported ball falls; returns how many.
    static int ForEachSearchedBall();

private:
    static void MarkSupported(const BoardState& board, LevelDataUtils::Marks& grid, engine::Vector2Int tile);
};

}  // namespace game
