/*
 * Lays children out in equal cells. The horizontal input pass derives widths from the child count,
 * the vertical one derives the row count, and SetCellsAlongAxis first sizes the children and then,
 * in the vertical pass, places them on both axes. A flexible grid reads its current rect to count
 * columns, so its width must be settled before the vertical passes run.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

int GridLayoutGroup::CellsThatFit(int axis) const {
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width - static_cast<float>(m_padding.horizontal())
                                : r.height - static_cast<float>(m_padding.vertical());
    float step = axis == 0 ? m_cellSize.x + m_spacing.x : m_cellSize.y + m_spacing.y;
    float sp = axis == 0 ? m_spacing.x : m_spacing.y;
    if (step <= 0) return INT_MAX;  // cells of no size: all fit
    // n cells have only n - 1 gaps, so one spacing is added to the space before dividing. Width
    // 320, cell 100 and spacing 10 give 330 / 110 = 3 cells; the 0.001 keeps rounding errors from
    // turning that into 2.
    double n = std::floor((available + sp + 0.001) / step);
    // Also catches NaN, and keeps the result usable as a divisor when not even one cell fits.
    if (!(n >= 1)) return 1;
    return n > INT_MAX ? INT_MAX : static_cast<int>(n);
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The vertical pass has no such base call and works on the same m_rectChildren, so this pass
    // has to come first.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(m_rectChildren.size());
    int minColumns, preferredColumns;
    if (m_constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = m_constraintCount;
    } else if (m_constraint == Constraint::FixedRowCount) {
        // Rounds up to whole columns: 7 children in 3 rows need 3. The 0.001 keeps an exact
        // quotient from being rounded up by float error.
        minColumns = preferredColumns =
            static_cast<int>(std::ceil(count / static_cast<float>(m_constraintCount) - 0.001f));
    } else {
        minColumns = 1;
        // Aims at a roughly square grid: 10 children prefer 4 columns, as the root is about 3.16,
        // while the minimum stays at one column.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float pad = static_cast<float>(m_padding.horizontal());
    SetLayoutInputForAxis(pad + (m_cellSize.x + m_spacing.x) * static_cast<float>(minColumns) - m_spacing.x,
                          pad + (m_cellSize.x + m_spacing.x) * static_cast<float>(preferredColumns) - m_spacing.x, -1,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(m_rectChildren.size());
    int minRows;
    if (m_constraint == Constraint::FixedColumnCount) {
        minRows = static_cast<int>(std::ceil(count / static_cast<float>(m_constraintCount) - 0.001f));
    } else if (m_constraint == Constraint::FixedRowCount) {
        minRows = m_constraintCount;
    } else {
        int columns = CellsThatFit(0);
        // INT_MAX means cells without extent, which all go into one row.
        minRows = columns == INT_MAX ? 1 : static_cast<int>(std::ceil(count / static_cast<float>(columns)));
    }
    float space = static_cast<float>(m_padding.vertical()) +
                  (m_cellSize.y + m_spacing.y) * static_cast<float>(minRows) - m_spacing.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    int count = static_cast<int>(m_rectChildren.size());
    if (axis == 0) {
        // Sizes only; the positions follow with the vertical pass.
        for (RectTransform* c : m_rectChildren) {
            // With both anchors on the same point, the size delta is the cell's size whatever the
            // parent measures.
            c->SetAnchors({0, 1}, {0, 1});
            c->SetSizeDelta(m_cellSize);
        }
        return;
    }
    if (count == 0) return;
    int cellsX = 1, cellsY = 1;
    if (m_constraint == Constraint::FixedColumnCount) {
        cellsX = m_constraintCount;
        if (count > cellsX) cellsY = count / cellsX + (count % cellsX > 0 ? 1 : 0);
    } else if (m_constraint == Constraint::FixedRowCount) {
        cellsY = m_constraintCount;
        if (count > cellsY) cellsX = count / cellsY + (count % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = CellsThatFit(0);
        cellsY = CellsThatFit(1);
    }
    // The corner's value holds two flags: odd values start at the right, values from 2 up start at
    // the bottom. LowerLeft = 2 gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(m_startCorner) % 2;
    int cornerY = static_cast<int>(m_startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (m_startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Counts only cells in use, so that alignment and mirroring ignore empty columns: 2
        // children where 5 fit give actualX = 2. This also brings an INT_MAX from CellsThatFit
        // down to the child count.
        actualX = std::clamp(cellsX, 1, count);
        actualY = std::clamp(cellsY, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, count);
        actualX = std::clamp(cellsX, 1, static_cast<int>(std::ceil(count / static_cast<float>(perMainAxis))));
    }
    Vector2 required{static_cast<float>(actualX) * m_cellSize.x + static_cast<float>(actualX - 1) * m_spacing.x,
                     static_cast<float>(actualY) * m_cellSize.y + static_cast<float>(actualY - 1) * m_spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int px, py;
        // With 3 cells per row, child 4 lands at px = 1, py = 1; filling by columns swaps the two
        // roles.
        if (m_startAxis == Axis::Horizontal) {
            px = i % perMainAxis;
            py = i / perMainAxis;
        } else {
            px = i / perMainAxis;
            py = i % perMainAxis;
        }
        // Mirrors the index within the used cells: of 3 columns, 0 becomes 2.
        if (cornerX == 1) px = actualX - 1 - px;
        if (cornerY == 1) py = actualY - 1 - py;
        RectTransform* c = m_rectChildren[static_cast<size_t>(i)];
        SetChildAlongAxis(c, 0, start.x + (m_cellSize.x + m_spacing.x) * static_cast<float>(px), m_cellSize.x);
        SetChildAlongAxis(c, 1, start.y + (m_cellSize.y + m_spacing.y) * static_cast<float>(py), m_cellSize.y);
    }
}

void GridLayoutGroup::Serialize(PropertyVisitor& v) {
    LayoutGroup::Serialize(v);
    v.Field("cellSize", m_cellSize);
    v.Field("spacing", m_spacing);
    v.Field("startCorner", m_startCorner);
    v.Field("startAxis", m_startAxis);
    v.Field("constraint", m_constraint);
    v.Field("constraintCount", m_constraintCount);
    if (v.IsReading()) {
        // The count is used as a divisor in the passes above, so data must not bring in 0;
        // SetConstraintCount keeps the same lower limit.
        if (m_constraintCount < 1) {
            Log::Warning(Format("GridLayoutGroup {0}: constraint count {1} set to 1", name(), m_constraintCount));
            m_constraintCount = 1;
        }
        if (m_cellSize.x < 0 || m_cellSize.y < 0) {
            Log::Warning(Format("GridLayoutGroup {0}: negative cell size clamped to 0", name()));
            m_cellSize = {std::max(m_cellSize.x, 0.0f), std::max(m_cellSize.y, 0.0f)};
        }
    }
}

}  // namespace engine
