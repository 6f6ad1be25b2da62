/*
 * Predicts on a copy of the grid what a shot would do, then turns the prediction into one score.
 * Simulate runs its stages in a fixed order, each reading the grid the one before left: set-off
 * neighbours go, then the colour group, then whatever has lost its link to row 0. BalloonTop
 * measures the balloon's way before and after, and Value weighs the counts. The stored cells are
 * not changed by Simulate, so a planner filled once can be asked about many shots.
 */
#include "tools/levelbot/ShotPlanner.h"

#include <algorithm>

namespace tools {

ShotPlanner::ShotPlanner(int rows, int columns, std::function<std::vector<engine::Vector2Int>(int, int)> neighbours)
    : m_rows(rows),
      m_columns(columns),
      m_cells(static_cast<std::size_t>(std::max(0, rows * columns))),
      m_neighbours(std::move(neighbours)) {}

ShotPlanner::Outcome ShotPlanner::Simulate(int row, int column, int colour) const {
    Outcome out;
    if (!Inside(row, column)) return out;
    std::vector<PlannedCell> cells = m_cells;
    cells[Index(row, column)] = {true, true, colour, false, false};
    // Neighbours come as (x = column, y = row) while Inside and Index take the row first, hence
    // n.y before n.x here and in the searches below.
    for (engine::Vector2Int n : m_neighbours(row, column)) {
        if (!Inside(n.y, n.x)) continue;
        PlannedCell& c = cells[Index(n.y, n.x)];
        if (!c.filled || !c.setOff) continue;
        c = {};
        ++out.setOff;
    }

    // The same-coloured group of the landed ball.
    std::vector<char> inGroup(cells.size(), 0);
    std::vector<engine::Vector2Int> queue{{column, row}};
    inGroup[Index(row, column)] = 1;
    for (std::size_t head = 0; head < queue.size(); ++head) {
        for (engine::Vector2Int n : m_neighbours(queue[head].y, queue[head].x)) {
            if (!Inside(n.y, n.x)) continue;
            const PlannedCell& c = cells[Index(n.y, n.x)];
            const int i = Index(n.y, n.x);
            if (inGroup[i] || !c.filled || !c.coloured || c.colour != colour) continue;
            inGroup[i] = 1;
            queue.push_back(n);
        }
    }
    // The shot counts itself, so a size of 2 is one match and no pop. If something was set off,
    // the fall check must still run, as the board has lost balls.
    if (queue.size() < 3) {
        out.sameNeighbours = static_cast<int>(queue.size()) - 1;
        if (out.setOff == 0) {
            // A shot that stays may block the balloon's way.
            if (m_balloon.y >= 0) out.balloonRise = BalloonTop(m_cells) - BalloonTop(cells);
            return out;
        }
    } else {
        for (engine::Vector2Int p : queue) {
            PlannedCell& c = cells[Index(p.y, p.x)];
            if (c.gem) ++out.gems;
            c = {};
        }
        out.popped = static_cast<int>(queue.size()) - 1;  // the shot itself is not a board ball
    }

    // What still hangs from the top row.
    std::vector<char> held(cells.size(), 0);
    std::vector<engine::Vector2Int> walk;
    for (int c = 0; c < m_columns; ++c) {
        if (cells[Index(0, c)].filled) {
            held[Index(0, c)] = 1;
            walk.push_back({c, 0});
        }
    }
    for (std::size_t head = 0; head < walk.size(); ++head) {
        for (engine::Vector2Int n : m_neighbours(walk[head].y, walk[head].x)) {
            if (!Inside(n.y, n.x)) continue;
            const int i = Index(n.y, n.x);
            if (held[i] || !cells[i].filled) continue;
            held[i] = 1;
            walk.push_back(n);
        }
    }
    // Popped and set-off cells are already empty here, so no gem or ball is counted twice.
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (!cells[i].filled || held[i]) continue;
        ++out.dropped;
        if (cells[i].gem) ++out.gems;
        if (cells[i].animal) ++out.animalsDropped;
        cells[i] = {};
    }
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (m_cells[i].support && !cells[i].filled) ++out.supportsCleared;
    // Row 0 is the top, so before minus after is positive when the way opens: from row 6 to row 4
    // gives 2.
    if (m_balloon.y >= 0) out.balloonRise = BalloonTop(m_cells) - BalloonTop(cells);
    return out;
}

int ShotPlanner::BalloonTop(const std::vector<PlannedCell>& cells) const {
    if (!Inside(m_balloon.y, m_balloon.x)) return m_balloon.y;
    std::vector<char> seen(cells.size(), 0);
    std::vector<engine::Vector2Int> walk{m_balloon};
    seen[Index(m_balloon.y, m_balloon.x)] = 1;
    int top = m_balloon.y;
    for (std::size_t head = 0; head < walk.size(); ++head) {
        top = std::min(top, walk[head].y);
        for (engine::Vector2Int n : m_neighbours(walk[head].y, walk[head].x)) {
            if (!Inside(n.y, n.x)) continue;
            const int i = Index(n.y, n.x);
            if (seen[i] || cells[i].filled) continue;
            seen[i] = 1;
            walk.push_back(n);
        }
    }
    return top;
}

// Popping 2 and dropping 3 gives 2 + 6 = 8, and landing in row 5 makes it 7.995.
double ShotPlanner::Value(const Outcome& o, bool gemsAreGoal, int row) {
    double v = o.popped + o.setOff + 2.0 * o.dropped + 5.0 * o.supportsCleared + 10.0 * o.animalsDropped +
               30.0 * o.balloonRise;
    if (gemsAreGoal) v += 100.0 * o.gems;
    // A shot that removes nothing is scored afresh: at most 0.3 for a match, plus the balloon
    // term, which is negative when the ball blocks the way.
    if (o.popped == 0 && o.setOff == 0) v = 0.3 * o.sameNeighbours + 30.0 * o.balloonRise;
    // On a tie the higher tile: the board stays shallow.
    return v - 0.001 * row;
}

}  // namespace tools
