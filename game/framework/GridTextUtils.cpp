/*
 * Searches a grid for a path and turns comma-separated text into rows of cells. The search knows
 * nothing of the grid itself: the caller's neighbour function decides which cells connect. For
 * tables, ReadLayout must run first, because it cuts the lines and maps header names to columns;
 * RowCells then uses that layout to split and check one row at a time. Table problems are logged
 * and reported by a false result, not thrown.
 */
#include "game/framework/GridTextUtils.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace game {

namespace {
// Packs x into the high and y into the low 32 bits. The cast through uint32_t matters for negative
// y: (1, -1) gives 0x00000001FFFFFFFF, whereas sign extension would overwrite the x half.
uint64_t CellKey(engine::Vector2Int c) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(c.x)) << 32) | static_cast<uint32_t>(c.y);
}
}  // namespace

// parent doubles as the set of seen cells, so cycles end, but a grid without bounds would not. An
// empty neighbour function yields just the start.
std::vector<GridTextUtils::Cell> GridTextUtils::FindPath(Cell start, const NeighbourFn& neighbours, bool allowStay) {
    std::unordered_map<uint64_t, Cell> parent;
    std::deque<Cell> queue;
    std::vector<Cell> visited;
    parent.emplace(CellKey(start), start);
    queue.push_back(start);
    while (!queue.empty()) {
        Cell cell = queue.front();
        queue.pop_front();
        visited.push_back(cell);
        if (!neighbours) continue;
        for (const Cell& n : neighbours(cell)) {
            if (parent.count(CellKey(n))) continue;
            parent.emplace(CellKey(n), cell);
            queue.push_back(n);
        }
    }

    Cell best = start;
    for (const Cell& c : visited) {
        // visited is in order of distance and the comparison is strict, so among cells of equal y
        // the nearest wins. From (2,5) with neighbours (1,6) and (3,4) and allowStay false, best
        // becomes (1,6), then (3,4).
        if (c.y < best.y || (best == start && !allowStay && !(c == start))) best = c;
    }

    std::vector<Cell> path;
    for (Cell c = best; !(c == start); c = parent[CellKey(c)]) path.push_back(c);
    path.push_back(start);
    std::reverse(path.begin(), path.end());
    return path;
}

// The text a,"b,""c""" gives the cells a and b,"c". A trailing comma yields an empty last cell,
// and an empty line yields one empty cell.
std::vector<std::string> GridTextUtils::SplitCsvLine(std::string_view line) {
    std::vector<std::string> cells;
    std::string buf;
    bool quoted = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    buf.push_back('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                buf.push_back(c);
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.push_back(std::move(buf));
            buf.clear();
        } else {
            buf.push_back(c);
        }
    }
    cells.push_back(std::move(buf));
    return cells;
}

bool GridTextUtils::IsBlank(std::string_view s) { return engine::Trim(s).empty(); }

// The lines are views into text, which must outlive the layout. The pass at i == text.size()
// closes a last line without a line break, and the empty piece inside "\r\n" is dropped.
bool GridTextUtils::ReadLayout(std::string_view text, int headerRow, TableLayout& layout) {
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '\n' || text[i] == '\r') {
            if (i > start) layout.lines.push_back(text.substr(start, i - start));
            start = i + 1;
        }
    }
    if (headerRow < 0 || static_cast<size_t>(headerRow) >= layout.lines.size()) {
        if (!layout.lines.empty() || headerRow < 0)
            engine::Log::Warning(engine::Format("ParseTable: no header line {0} in a table of {1} lines", headerRow,
                                                layout.lines.size()));
        return false;
    }
    auto header = SplitCsvLine(layout.lines[static_cast<size_t>(headerRow)]);
    // A repeated header name keeps its last column and makes the map smaller than the header.
    for (size_t c = 0; c < header.size(); ++c) layout.columns[std::string(engine::Trim(header[c]))] = c;
    return true;
}

bool GridTextUtils::RowCells(const TableLayout& layout, size_t lineIndex, std::vector<std::string>& cells) {
    std::string_view line = layout.lines[lineIndex];
    if (IsBlank(line)) return false;
    cells = SplitCsvLine(line);
    if (cells.size() < layout.columns.size()) {
        engine::Log::Warning(engine::Format("ParseTable: line {0} has {1} cells for {2} columns; skipped",
                                            lineIndex + 1, cells.size(), layout.columns.size()));
        return false;
    }
    return true;
}

void GridTextUtils::LogBadCell(size_t lineIndex, std::string_view field, const std::string& cell) {
    engine::Log::Warning(engine::Format("ParseTable: line {0}, field {1}: cannot read \"{2}\"; default kept",
                                        lineIndex + 1, field, cell));
}

}  // namespace game
