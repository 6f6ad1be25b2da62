#pragma once
// The level bot's look ahead: what one shot of a colour into a tile would pop
// and drop, on a copy of the board (colours, kinds and the hanging rule of the
// board search: a group of three or more same-coloured balls goes, a ball that a
// touching shot sets off goes, then every ball no longer joined to the top row falls).

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace tools {

struct PlannedCell {
    bool filled = false;
    bool coloured = false;  // matched in groups
    int colour = -1;
    bool gem = false;
    bool setOff = false;   // a touching shot sets it off (it leaves the board)
    bool animal = false;   // a tile of an animal
    bool support = false;  // a ball an animal rests on
};

class ShotPlanner {
public:
    struct Outcome {
        int popped = 0;
        int dropped = 0;
        int gems = 0;             // popped or dropped gems
        int sameNeighbours = 0;   // same-coloured balls next to the tile (no pop)
        int setOff = 0;           // balls next to the tile that the shot sets off
        int supportsCleared = 0;  // balls under an animal that go
        int animalsDropped = 0;   // animal tiles that drop (a caged animal freed)
        int balloonRise = 0;      // rows the balloon's highest reachable tile rises
    };

    // rows x columns cells; neighbours(row, column) lists the (column, row) tiles around a tile.
    ShotPlanner(int rows, int columns, std::function<std::vector<engine::Vector2Int>(int, int)> neighbours);

    PlannedCell& At(int row, int column) { return m_cells[Index(row, column)]; }
    const PlannedCell& At(int row, int column) const { return m_cells[Index(row, column)]; }
    int rows() const { return m_rows; }
    int columns() const { return m_columns; }

    Outcome Simulate(int row, int column, int colour) const;
    // The balloon's tile: the shots are also judged by how far up they open its way.
    void SetBalloon(int row, int column) { m_balloon = {column, row}; }
    // Higher is better: drops count more than pops, gems most when they are the goal.
    static double Value(const Outcome& o, bool gemsAreGoal, int row);

private:
    int Index(int row, int column) const { return row * m_columns + column; }
    bool Inside(int row, int column) const { return row >= 0 && column >= 0 && row < m_rows && column < m_columns; }

    // The smallest row reached from the balloon over empty cells (its own row without one).
    int BalloonTop(const std::vector<PlannedCell>& cells) const;

    engine::Vector2Int m_balloon{-1, -1};
    int m_rows;
    int m_columns;
    std::vector<PlannedCell> m_cells;
    std::function<std::vector<engine::Vector2Int>(int, int)> m_neighbours;
};

}  // namespace tools
