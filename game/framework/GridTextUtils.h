#pragma once
// Breadth-first path search over grid cells, and comma-separated table text
// with a header row naming the fields of the record type.
//
// A table record lists its fields the same way a saved record does:
//   struct TaskConfig {
//       int TaskType = 0;
//       std::string Award;
//       template <class V> void Fields(V& v) { v("TaskType", TaskType); v("Award", Award); }
//   };

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "game/framework/FormatUtils.h"

namespace game {

class GridTextUtils {
public:
    using Cell = engine::Vector2Int;
    using NeighbourFn = std::function<std::vector<Cell>(Cell)>;

    // Path from start to the reachable cell with the smallest y (start and target included).
    // With allowStay false the start is left for the first visited cell even when it is no higher.
    static std::vector<Cell> FindPath(Cell start, const NeighbourFn& neighbours, bool allowStay);

    // Cells of one line; "," separates, double quotes quote, "" inside quotes is one quote.
    static std::vector<std::string> SplitCsvLine(std::string_view line);

    // One record per non-blank line after the header line (counted among the non-empty lines).
    template <class T> static std::vector<T> ParseTable(std::string_view text, int headerRow) {
        std::vector<T> out;
        TableLayout layout;
        if (!ReadLayout(text, headerRow, layout)) return out;
        for (size_t li = static_cast<size_t>(headerRow) + 1; li < layout.lines.size(); ++li) {
            std::vector<std::string> cells;
            if (!RowCells(layout, li, cells)) continue;
            T record{};
            RowReader reader{layout, cells, li};
            record.Fields(reader);
            out.push_back(std::move(record));
        }
        return out;
    }

private:
    struct TableLayout {
        std::vector<std::string_view> lines;
        std::map<std::string, size_t, std::less<>> columns;  // header name -> column
    };
    static bool ReadLayout(std::string_view text, int headerRow, TableLayout& layout);
    // False for a blank line or one with fewer cells than the header names.
    static bool RowCells(const TableLayout& layout, size_t lineIndex, std::vector<std::string>& cells);
    static bool IsBlank(std::string_view s);
    static void LogBadCell(size_t lineIndex, std::string_view field, const std::string& cell);

    struct RowReader {
        const TableLayout& layout;
        const std::vector<std::string>& cells;
        size_t lineIndex;
        template <class F> void operator()(std::string_view name, F& field) {
            auto it = layout.columns.find(name);
            if (it == layout.columns.end() || it->second >= cells.size()) return;
            const std::string& cell = cells[it->second];
            if (IsBlank(cell)) return;
            F value{};
            if (FormatUtils::TryConvertText(cell, value)) field = std::move(value);
            else LogBadCell(lineIndex, name, cell);
        }
        template <class F> void WriteOnly(std::string_view, const F&) {}
    };
};

}  // namespace game
